// The animation host service: advances the enabled animators, clip animations and running tweens
// once per frame in stage 5 with scaled frame time (nothing moves at time scale 0).
//
// Also loads motions and animator controllers for the asset kinds "Motion" and "AnimatorController".
// Depends only on core.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Service.h"
#include "platform/animation/Tween.h"

namespace mischief {

class Animation;
class Animator;
class AnimatorController;
class Engine;
class Motion;
class SceneObject;

class AnimationService : public Service {
  public:
    explicit AnimationService(Engine& engine);
    ~AnimationService() override;

    const char* name() const override { return "animation"; }
    void animate(float dt) override;

    // ---- assets (through the engine's cache) ----
    std::shared_ptr<const Motion> motion(const std::string& name);
    std::shared_ptr<const AnimatorController> controller(const std::string& name);
    // Loaders for Assets::registerKind: read assets/animators/motions/<name>.json and
    // assets/animators/<name>.json; nullptr when the file does not exist, std::runtime_error with
    // the file and JSON path when it is malformed.
    std::shared_ptr<const Motion> loadMotionFile(const std::string& name);
    std::shared_ptr<const AnimatorController> loadControllerFile(const std::string& name);

    // ---- tweens ----
    TweenHandle startTween(SceneObject& target, const TweenSpec& spec);
    void cancelTween(TweenHandle handle);
    void cancelTweens(const SceneObject& target);
    bool tweenRunning(TweenHandle handle) const;
    size_t tweenCount() const { return tweens_.size(); }

    // ---- used by the components ----
    void registerAnimator(Animator& a);
    void unregisterAnimator(Animator& a);
    void registerAnimation(Animation& a);
    void unregisterAnimation(Animation& a);
    // Logs `message` as a warning the first time `key` is seen.
    void warnOnce(const std::string& key, const std::string& message);

  private:
    struct RunningTween {
        uint32_t id;
        Ref<SceneObject> target;
        TweenSpec spec;
        Vec3 from{0, 0, 0};
        Vec3 to{0, 0, 0};
        float elapsed = 0;  // seconds since the start, delay included
        bool begun = false;
    };
    void stepTween(RunningTween& t, float dt, bool& done);

    Engine& engine_;
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    std::vector<RunningTween> tweens_;
    uint32_t nextTween_ = 1;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace mischief
