// The shipped hero prefab on real physics and its real animator: flat ground, a main camera, the
// control groups the flight switch shows and hides, and helpers to hold axes and keys.
#pragma once

#include <string>

#include "player/PlayerFixture.h"
#include "core/Layers.h"
#include "core/Preferences.h"
#include "core/SceneLoader.h"
#include "framework/base/PrefKeys.h"
#include "player/flight/HeliRotorController.h"
#include "player/flight/HelicopterController.h"
#include "player/hero/ThirdPersonCharacter.h"
#include "player/hero/ThirdPersonUserControl.h"

namespace mischief::test {

class HeroTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine.assets().setRoot(MISCHIEF_ASSETS);
        Layers::loadNames(std::string(MISCHIEF_ASSETS) + "/resources/Layers.json");
        ground();
        SceneObject& cam = make("MainCamera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        camera = &cam;
        for (const char* name : {"FlightControls", "SpeedUp", "SpeedDown", "WalkControls", "SpeedHint"}) {
            SceneObject& group = make(name);
            group.setActive(std::string(name) == "WalkControls");
            groups[name] = &group;
        }
    }

    // The hero as the scenes instance it, standing at `at`, after its first frame.
    void spawnHero(Vec3 at = {0, 0, 0}) {
        SceneObject& h = engine.instantiate(engine.loader().prefab("Hero"));
        h.transform().setPosition(at);
        hero = &h;
        character = h.getComponent<ThirdPersonCharacter>();
        control = h.getComponent<ThirdPersonUserControl>();
        flight = h.getComponent<HelicopterController>();
        heroBody = h.getComponent<Rigidbody>();
        heroAnimator = h.getComponent<Animator>();
        character->sppedbtn = groups["FlightControls"];
        character->speedbtnHandler = groups["SpeedUp"];
        character->SpeedDownHandler = groups["SpeedDown"];
        character->hittingControls = groups["WalkControls"];
        character->speedupanimation = groups["SpeedHint"];
        step();
    }
    // Looks along the world with yaw and pitch in degrees.
    void aimCamera(float yaw, float pitch = 0) { camera->transform().setRotation(eulerToQuat({pitch, yaw, 0})); }
    void holdAxes(float h, float v) {
        engine.input().overrideAxis("Horizontal", h);
        engine.input().overrideAxis("Vertical", v);
    }
    void settle() { runFor(0.5f); }
    float yaw() const { return hero->transform().eulerAngles().y; }
    bool shown(const std::string& name) { return groups.at(name)->activeSelf(); }

    std::map<std::string, SceneObject*> groups;  // the on-screen control sets, by name
    SceneObject* camera = nullptr;
    SceneObject* hero = nullptr;
    ThirdPersonCharacter* character = nullptr;
    ThirdPersonUserControl* control = nullptr;
    HelicopterController* flight = nullptr;
    Rigidbody* heroBody = nullptr;
    Animator* heroAnimator = nullptr;
    LogCapture log;
};

}  // namespace mischief::test
