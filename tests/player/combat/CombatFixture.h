// Fights in code on the shipped hero and gangster prefabs: flat ground, the scene's controller with
// its menus, the hero's health bar, and gangsters pointed at the hero as the fight levels point them.
#pragma once

#include <string>

#include "missions/MissionsFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "player/combat/EnemyHealthManager.h"
#include "player/combat/EnemyScriptController.h"
#include "player/combat/PlayerHandler.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief::test {

class CombatTest : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        SceneObject& g = make("Ground");
        g.addComponent<PlaneCollider>()->size = {200, 200};
        gm = &controller();
        SceneObject& cam = make("MainCamera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        heroBar = &make("HeroBar");
        heroBar->transform().setLocalScale({1, 1, 1});
    }

    // The hero standing at the origin facing +z; its first frame is the next step.
    void spawnHero() {
        hero = &engine.instantiate(engine.loader().prefab("Hero"));
        character = hero->getComponent<ThirdPersonCharacter>();
        fists = hero->getComponent<EnemyScriptController>();
        heroAnim = hero->getComponent<Animator>();
    }
    // A gangster at `at` whose bar starts at `bar`; give every gangster before the hero's first frame
    // so its damage check lists them.
    PlayerHandler& gangster(Vec3 at, float bar = 1, const std::string& name = "Gangster") {
        SceneObject& o = engine.instantiate(engine.loader().prefab("Gangster"));
        o.setName(name);
        o.transform().setPosition(at);
        auto* h = o.getComponent<PlayerHandler>();
        h->player1 = hero;
        h->tpc = character;
        h->MyPlayerAnim = heroAnim;
        h->PlayerHealthBar = heroBar;
        barOf(*h)->transform().setLocalScale({bar, 1, 1});
        return *h;
    }
    static EnemyHealthManager& health(PlayerHandler& g) { return *g.object().getComponent<EnemyHealthManager>(); }
    static SceneObject* barOf(PlayerHandler& g) { return health(g).GangsterHealthBar.get(); }
    static float scale(const SceneObject* bar) { return bar->transform().localScale().x; }

    GameManager* gm = nullptr;
    SceneObject* heroBar = nullptr;
    SceneObject* hero = nullptr;
    ThirdPersonCharacter* character = nullptr;
    EnemyScriptController* fists = nullptr;
    Animator* heroAnim = nullptr;
};

}  // namespace mischief::test
