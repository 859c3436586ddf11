// One headless frame of the shipped mission scene at the street fight with the fight at its
// heaviest: ten gangsters round the hero (every one in reach, punching him and hit by him), the
// hero's punch kept up, and two chasers re-planning their walk on the navigation mesh every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "HeadlessGame.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "missions/intro/MissionStartAnimation.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/physics/NavMeshAgent.h"
#include "player/combat/EnemyHealthManager.h"
#include "player/combat/NavMeshController.h"
#include "player/combat/PlayerHandler.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFightLevel = 7;
constexpr int kGangsters = 10;

void BM_StreetFightFrame(benchmark::State& state) {
    Engine engine;
    bench::setUpHeadlessGame(engine);
    PlayerPositionManager::currentLevel = kFightLevel;
    engine.scenes().loadScene("Missions");
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    if (auto* intro = engine.findObjectOfType<MissionStartAnimation>()) intro->BackToNormalAfterMissionStartAnim();
    ThirdPersonCharacter* hero = engine.findObjectOfType<ThirdPersonCharacter>();
    SceneObject* heroBar = engine.find("MissionLevel7/Fight/FightCanvas/Controls/HeroBar/Frame/Damage");
    if (!hero || !heroBar) {
        state.SkipWithError("no street fight in the mission scene");
        return;
    }
    const Vec3 at{-15.5f, 0, 9.2f};
    hero->object().transform().setPosition(at);
    // The level's three and seven more in a ring round the hero, all within reach.
    std::vector<PlayerHandler*> gangsters = engine.findObjectsOfType<PlayerHandler>();
    SceneObject& prefab = engine.loader().prefab("Gangster");
    for (int i = static_cast<int>(gangsters.size()); i < kGangsters; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kGangsters;
        SceneObject& g = engine.instantiate(prefab, at + Vec3{std::sin(a), 0, std::cos(a)} * 1.3f, Quat{1, 0, 0, 0});
        auto* h = g.getComponent<PlayerHandler>();
        h->player1 = &hero->object();
        h->tpc = hero;
        h->MyPlayerAnim = hero->m_Animator;
        h->PlayerHealthBar = heroBar;
        gangsters.push_back(h);
    }
    // Two chasers from the far end of the street, walking the mesh to the hero.
    for (int i = 0; i < 2; ++i) {
        SceneObject& c = engine.activeScene().createObject("Chaser" + std::to_string(i));
        c.transform().setPosition({-15.0f + 2.0f * static_cast<float>(i), 0, -30});
        c.addComponent<NavMeshAgent>()->speed = 2.4f;
        c.addComponent<NavMeshController>()->myPlayer = &hero->object();
    }
    for (int i = 0; i < 30; ++i) engine.frame(kFrame);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 24 == 0) hero->Punching();  // a punch every 0.4 s keeps the flag up
        engine.frame(kFrame);
        // Steady state: nobody dies, so every frame carries the whole fight.
        heroBar->transform().setLocalScale({1, 1, 1});
        for (PlayerHandler* g : gangsters)
            if (SceneObject* bar = g->object().getComponent<EnemyHealthManager>()->GangsterHealthBar.get())
                bar->transform().setLocalScale({1, 1, 1});
    }
    int inReach = 0;
    for (PlayerHandler* g : gangsters) inReach += g->distt <= g->mindistance;
    state.counters["gangstersInReach"] = inReach;
    state.counters["timeScale"] = engine.time().timeScale();
}
BENCHMARK(BM_StreetFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mischief

BENCHMARK_MAIN();
