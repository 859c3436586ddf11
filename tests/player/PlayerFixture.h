// The prank player in code on real physics: flat ground, a capsule body whose origin stands 1 above
// it (where the 0.7..1.2 ground probe reaches the ground), footsteps, controller, animator and the
// on-screen controls, on the one scene fixture. 60 Hz frames, 50 Hz physics; trace events recorded
// with their game time.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "GameFixture.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchPad.h"
#include "platform/ui/UiTypes.h"
#include "player/character/AnimationController.h"
#include "player/character/ThirdPersonController.h"
#include "prank/PrankTypes.h"

namespace mischief::test {

using PlayerTraceEvent = TraceEvent;

inline std::shared_ptr<const AudioClip> playerClip(const std::string& name, float seconds = 0.5f) {
    return std::make_shared<AudioClip>(name, 8000,
                                       std::vector<float>(static_cast<size_t>(8000 * seconds), 0.2f));
}

// Parameters the character's animator reads.
inline std::shared_ptr<const AnimatorController> characterController() {
    static std::shared_ptr<const AnimatorController> c = AnimatorController::fromJson(
        R"({"parameters": {"Speed": "float", "jump": "bool", "attack": "int", "dead": "bool", "GotHit": "bool"},
            "layers": [{"name": "Base", "states": {"Idle": {}}}]})",
        "test", "Character", [](const std::string&) { return nullptr; });
    return c;
}

class PlayerTest : public GameFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Physics is on unless a test asks for inert bodies (velocities then stay as set).
    void SetUp() override { setUpEngine(true); }

    void setUpEngine(bool physics) {
        physics_ = physics;
        frameTime = kFrame;
        GameFixture::SetUp();
    }
    void addServices() override {
        if (physics_) installPhysics(engine);
        installAnimation(engine);
        installAudio(engine, true);
        installUi(engine);
    }

    SceneObject& ground() {
        SceneObject& g = make("Ground");
        g.addComponent<PlaneCollider>()->size = {200, 200};
        return g;
    }

    // The character with everything the controller and the animation side expect, built on an
    // inactive object so the fields can be set before its first frame. Call wake() after.
    SceneObject& character(Vec3 at = {0, 1, 0}) {
        SceneObject& o = make("Player");
        o.setActive(false);
        o.setTag("Player");
        o.transform().setPosition(at);
        body = o.addComponent<Rigidbody>();
        body->mass = 70;
        capsule = o.addComponent<CapsuleCollider>();
        footsteps = o.addComponent<AudioSource>();
        footsteps->clip = playerClip("steps", 0.4f);
        footsteps->loop = true;
        controller = o.addComponent<ThirdPersonController>();
        controller->speed = 1;
        animator = o.addComponent<Animator>();
        animator->controller = characterController();
        animator->applyFields();
        anim = o.addComponent<AnimationController>();
        anim->target = animator;
        return o;
    }
    void wake() {
        body->object().setActive(true);
        step();
    }

    // The on-screen controls on a canvas at screen scale: the joystick at the lower left, the
    // swipe pad at the right; both handed to the controller.
    void addControls() {
        SceneObject& canvas = make("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        SceneObject& j = make("Joystick", &canvas);
        stickRect = j.addComponent<RectTransform>();
        stickRect->anchoredPosition = {-400, -150};
        stickRect->sizeDelta = {260, 260};
        j.addComponent<Image>();
        stick = j.addComponent<TouchJoystick>();
        SceneObject& p = make("Touchpad", &canvas);
        padRect = p.addComponent<RectTransform>();
        padRect->anchoredPosition = {300, 0};
        padRect->sizeDelta = {500, 500};
        p.addComponent<Image>();
        pad = p.addComponent<TouchPad>();
        if (controller) {
            controller->JoyStick = stick;
            controller->TouchPad = pad;
        }
    }
    // A finger held on the joystick at `deflection` (each axis -1..1) of its range.
    // A new deflection is a new press (a fresh finger), as a drag shorter than the drag
    // threshold would not move the knob.
    void holdStick(Vec2 deflection) {
        Input& in = engine.input();
        if (stickFinger_) in.touchEvent(stickFinger_, stickAt_, TouchPhase::Ended);
        stickAt_ = stickRect->screenRect().center() + deflection * stick->movementRange;
        stickFinger_ = nextFinger_++;
        in.touchEvent(stickFinger_, stickAt_, TouchPhase::Began);
    }
    void releaseStick() {
        if (stickFinger_) engine.input().touchEvent(stickFinger_, stickAt_, TouchPhase::Ended);
        stickFinger_ = 0;
    }
    // A finger pressed on the pad, moved by `pixels` in the next frame and lifted in the one after;
    // padSample_ holds the controller's two pad fields and the pad's own horizontal reading of the
    // move frame.
    void swipePad(Vec2 pixels) {
        Input& in = engine.input();
        const Vec2 from = padRect->screenRect().center();
        in.touchEvent(kPadFinger, from, TouchPhase::Began);
        step();
        in.touchEvent(kPadFinger, from + pixels, TouchPhase::Moved);
        step();
        if (controller)
            padSample_ = {controller->VerticalTouchPadMovement, controller->HorizontalTouchPadMovement,
                          pad->horizontal()};
        in.touchEvent(kPadFinger, from + pixels, TouchPhase::Ended);
        step();
    }

    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.ev == "sound") out.push_back(e.str("clip"));
        return out;
    }
    std::vector<const PlayerTraceEvent*> sounds() const {
        std::vector<const PlayerTraceEvent*> out;
        for (const auto& e : events)
            if (e.ev == "sound") out.push_back(&e);
        return out;
    }

    bool physics_ = true;
    TouchJoystick* stick = nullptr;
    TouchPad* pad = nullptr;
    RectTransform* stickRect = nullptr;
    RectTransform* padRect = nullptr;
    static constexpr int kPadFinger = 1;
    int stickFinger_ = 0;  // 0: no finger on the joystick
    int nextFinger_ = 10;
    Vec3 padSample_{0, 0, 0};
    Vec2 stickAt_{0, 0};
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    AudioSource* footsteps = nullptr;
    ThirdPersonController* controller = nullptr;
    Animator* animator = nullptr;
    AnimationController* anim = nullptr;
};

}  // namespace mischief::test
