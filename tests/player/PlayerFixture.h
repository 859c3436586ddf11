// The prank player in code on real physics: flat static ground, a capsule body whose origin stands
// 1 above it (so the ground probe, 0.7 to 1.2 below the origin, touches the ground), a footstep
// source, the controller and an animator that knows the character's parameters. Frames are stepped
// at 60 Hz with 50 Hz physics; trace events are recorded with their game time.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/Engine.h"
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
#include "platform/ui/UiTypes.h"
#include "player/AnimationController.h"
#include "player/PlayerTypes.h"
#include "player/ThirdPersonController.h"
#include "prank/PrankTypes.h"

namespace mischief::test {

inline std::shared_ptr<const AudioClip> playerClip(const std::string& name, float seconds = 0.5f) {
    return std::make_shared<AudioClip>(name, 8000, std::vector<float>(static_cast<size_t>(8000 * seconds), 0.2f));
}

// Parameters the character's animator reads.
inline std::shared_ptr<const AnimatorController> characterController() {
    static std::shared_ptr<const AnimatorController> c = AnimatorController::fromJson(
        R"({"parameters": {"Speed": "float", "jump": "bool", "attack": "int", "dead": "bool", "GotHit": "bool"},
            "layers": [{"name": "Base", "states": {"Idle": {}}}]})",
        "test", "Character", [](const std::string&) { return nullptr; });
    return c;
}

struct PlayerTraceEvent {
    double t = 0;
    std::string ev;
    std::map<std::string, TraceValue, std::less<>> f;
    std::string str(std::string_view key) const {
        auto it = f.find(key);
        if (it == f.end()) return {};
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        return {};
    }
};

class PlayerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Physics is on unless a test asks for inert bodies (velocities then stay as set).
    void SetUp() override { setUpEngine(true); }

    void setUpEngine(bool physics) {
        TypeRegistry& reg = TypeRegistry::global();
        registerPhysicsTypes(reg);
        registerAnimationTypes(reg);
        registerAudioTypes(reg);
        registerUiTypes(reg);
        registerRenderTypes(reg);
        registerPrankTypes(reg);
        registerPlayerTypes(reg);
        engine.makeCurrent();
        if (physics) installPhysics(engine);
        installAnimation(engine);
        installAudio(engine, true);
        installUi(engine);
        engine.trace().setSink([this](std::string_view ev, std::initializer_list<TraceField> fields) {
            PlayerTraceEvent e{engine.time().time(), std::string(ev), {}};
            for (auto& [k, v] : fields) e.f.emplace(std::string(k), v);
            events.push_back(std::move(e));
        });
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    void runFor(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        return engine.activeScene().createObject(name, parent);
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

    Engine engine;
    std::vector<PlayerTraceEvent> events;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    AudioSource* footsteps = nullptr;
    ThirdPersonController* controller = nullptr;
    Animator* animator = nullptr;
    AnimationController* anim = nullptr;
};

}  // namespace mischief::test
