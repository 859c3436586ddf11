// The scene fixture with the animation types and service, a probe component that records animation-event
// calls and root-motion deliveries, and helpers to build motions, controllers and characters.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationService.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Motion.h"

namespace mischief::test {

class EventProbe : public Component, public RootMotionReceiver {
  public:
    std::vector<std::string> calls;
    std::vector<Vec3> moves;
    void ping() { calls.push_back("ping"); }
    void pingWith(int n) { calls.push_back("ping" + std::to_string(n)); }
    void disappearBody() { calls.push_back("disappearBody"); }
    void onAnimatorMove(Animator& a) override { moves.push_back(a.deltaPosition()); }
    static void registerType(TypeRegistry& reg) {
        reg.type<EventProbe>("EventProbe")
            .method("ping", &EventProbe::ping)
            .method("pingWith", &EventProbe::pingWith)
            .method("disappearBody", &EventProbe::disappearBody);
    }
};

// Takes events but not root motion.
class EventSink : public Component {
  public:
    int pings = 0;
    void ping() { ++pings; }
    static void registerType(TypeRegistry& reg) {
        reg.type<EventSink>("EventSink").method("ping", &EventSink::ping);
    }
};

class AnimationTest : public SceneFixture {
  protected:
    void registerTypes(TypeRegistry& reg) override {
        registerAnimationTypes(reg);
        EventProbe::registerType(reg);
        EventSink::registerType(reg);
    }
    void addServices() override { installAnimation(engine); }

    static constexpr float kDt = 1.f / 60.f;

    // A motion kept under its name for the controllers built by `controller`.
    std::shared_ptr<const Motion> motion(const std::string& name, const std::string& json) {
        auto m = Motion::fromJson(json, name + ".json", name);
        motions_[name] = m;
        return m;
    }
    std::shared_ptr<const AnimatorController> controller(const std::string& json,
                                                         const std::string& file = "test.json") {
        return AnimatorController::fromJson(json, file, "test", [this](const std::string& n) {
            auto it = motions_.find(n);
            return it == motions_.end() ? nullptr : it->second;
        });
    }

    // An object "Char" with a child "Arm", carrying an animator with `c`.
    Animator& character(std::shared_ptr<const AnimatorController> c, const std::string& name = "Char") {
        SceneObject& o = engine.activeScene().createObject(name);
        engine.activeScene().createObject("Arm", &o);
        o.setActive(false);
        Animator* a = o.addComponent<Animator>();
        a->controller = std::move(c);
        o.setActive(true);
        return *a;
    }

    std::map<std::string, std::shared_ptr<const Motion>> motions_;
};

}  // namespace mischief::test
