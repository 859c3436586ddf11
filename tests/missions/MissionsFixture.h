// Mission tests: the framework's engine (every type registered, shipped assets, headless) with the
// mission level number back at its process-start value around each test, plus small builders for
// mission objects made in code and a way to touch a trigger as a collider entering it would.
#pragma once

#include <string>

#include "framework/FrameworkFixture.h"
#include "missions/progression/GameManager.h"
#include "missions/progression/PlayerPositionManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace mischief::test {

class MissionsTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        PlayerPositionManager::resetClassState();
    }
    void TearDown() override {
        PlayerPositionManager::resetClassState();
        FrameworkTest::TearDown();
    }

    // A hidden menu or panel, as scenes hold them.
    SceneObject& hidden(const std::string& name) {
        SceneObject& o = make(name);
        o.setActive(false);
        return o;
    }
    Text& label(const std::string& name, const std::string& value = "") {
        Text* t = make(name).addComponent<Text>();
        t->setText(value);
        return *t;
    }
    // The controller with its three menus.
    GameManager& controller() {
        SceneObject& o = make("GameManager");
        GameManager* gm = o.addComponent<GameManager>();
        gm->pauseMenu = &hidden("PauseMenu");
        gm->levelFailedMenu = &hidden("LevelFailedMenu");
        gm->levelCompleteMenu = &hidden("LevelCompleteMenu");
        return *gm;
    }
    // Something with a collider and a tag, to enter triggers with.
    Collider& body(const std::string& tag, const std::string& name = "Body") {
        SceneObject& o = make(name);
        o.setTag(tag);
        return *o.addComponent<BoxCollider>();
    }
    // Runs the trigger hooks of every component on `trigger` as if `other` entered it.
    void enter(SceneObject& trigger, Collider& other) {
        for (const auto& c : trigger.components()) c->onTriggerEnter(other);
    }
    void collide(SceneObject& with, Collider& other) {
        Collision c;
        c.collider = &other;
        for (const auto& comp : with.components()) comp->onCollisionEnter(c);
    }
    bool shown(const Ref<SceneObject>& o) const { return o && o->activeSelf(); }
    float timeScale() { return engine.time().timeScale(); }
    // Steps scaled game time at time scale 1.
    void wait(float seconds) { runFor(seconds); }
};

}  // namespace mischief::test
