// One headless frame (input, fixed steps with physics, logic, animation, UI) of the shipped mission
// scene at the flight level, with the hero flying over the start roof: the whole city, the
// cubes' triggers and the ground under the city in the physics world. And the frame that loads
// the mission scene again.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "core/Engine.h"
#include "core/SceneManager.h"
#include "missions/intro/MissionStartAnimation.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/physics/Rigidbody.h"
#include "player/flight/HelicopterController.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFlightLevel = 5;
constexpr float kCruiseHeight = 14;  // a few metres over the start roof

void BM_MissionFlightFrame(benchmark::State& state) {
    Engine engine;
    bench::setUpHeadlessGame(engine);
    PlayerPositionManager::currentLevel = kFlightLevel;
    engine.scenes().loadScene("Missions");
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    // Past the intro, as a player who skipped it.
    if (auto* intro = engine.findObjectOfType<MissionStartAnimation>())
        intro->BackToNormalAfterMissionStartAnim();
    ThirdPersonCharacter* hero = engine.findObjectOfType<ThirdPersonCharacter>();
    if (!hero) {
        state.SkipWithError("no hero in the mission scene");
        return;
    }
    hero->flying();
    engine.frame(kFrame);
    HelicopterController* flight = hero->hcc.get();
    if (!flight) {
        state.SkipWithError("the hero did not take off");
        return;
    }
    flight->SpeedUpBtnPressedPointerDown();
    for (int i = 0; i < 120; ++i) engine.frame(kFrame);
    for (auto _ : state) {
        // Turning on the spot over the start roof, the climb button worked as a player keeps
        // height (held forward, the hero would leave the city in seconds).
        flight->TurnRightPressed = true;
        const bool low = flight->HelicopterModel->position().y < kCruiseHeight;
        if (low)
            flight->SpeedUpBtnPressedPointerDown();
        else
            flight->SpeedUpBtnPressedPointerUp();
        engine.frame(kFrame);
    }
    state.counters["height"] = flight->HelicopterModel->position().y;
    // Proof that it flew the whole run: still playing (not failed at the street) and up in the air.
    state.counters["timeScale"] = engine.time().timeScale();
    state.counters["scene"] = engine.scenes().activeSceneName() == "Missions" ? 1 : 0;
}
BENCHMARK(BM_MissionFlightFrame)->Unit(benchmark::kMicrosecond);

// The frame that loads the mission scene again, as a retry or the next mission does: the file,
// the objects made live, the city's navigation mesh, then one frame of play.
void BM_MissionSceneReload(benchmark::State& state) {
    Engine engine;
    bench::setUpHeadlessGame(engine);
    PlayerPositionManager::currentLevel = 0;
    engine.scenes().loadScene("Missions");
    engine.frame(kFrame);
    for (auto _ : state) {
        engine.scenes().loadScene("Missions");
        engine.frame(kFrame);
        engine.frame(kFrame);
    }
    state.counters["scene"] = engine.scenes().activeSceneName() == "Missions" ? 1 : 0;
}
BENCHMARK(BM_MissionSceneReload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mischief

BENCHMARK_MAIN();
