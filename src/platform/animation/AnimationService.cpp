// Stage-5 driver of animators, clip animations and tweens, and the motion/controller file loaders.
#include "platform/animation/AnimationService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Motion.h"

namespace mischief {

namespace {

// The file's text, or false when it does not exist.
bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // path, a directory and an unreadable entry all take the same return. `out` is left untouched
    // on failure.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

AnimationService::AnimationService(Engine& engine) : engine_(engine) {}
AnimationService::~AnimationService() = default;

std::shared_ptr<const Motion> AnimationService::motion(const std::string& name) {
    return engine_.assets().get<Motion>(name);
}

std::shared_ptr<const AnimatorController> AnimationService::controller(const std::string& name) {
    return engine_.assets().get<AnimatorController>(name);
}

std::shared_ptr<const Motion> AnimationService::loadMotionFile(const std::string& name) {
    const std::string relative = "animators/motions/" + name + ".json";
    std::string text;
    if (!readFile(engine_.assets().pathOf(relative), text)) return nullptr;
    return Motion::fromJson(text, relative, name);
}

std::shared_ptr<const AnimatorController> AnimationService::loadControllerFile(const std::string& name) {
    const std::string relative = "animators/" + name + ".json";
    std::string text;
    if (!readFile(engine_.assets().pathOf(relative), text)) return nullptr;
    // Motions the controller names are looked up through motion(), so they come from the engine's
    // asset cache rather than being parsed again for each controller.
    return AnimatorController::fromJson(text, relative, name,
                                        [this](const std::string& m) { return motion(m); });
}

// insert() reports true only for a key not yet in the set. A later message under the same key is
// dropped even when its text differs.
void AnimationService::warnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) Log::warning(message);
}

// ---- registration ----

void AnimationService::registerAnimator(Animator& a) {
    // Registering twice keeps one entry, so a component is not advanced twice through a duplicate
    // slot. The list holds raw pointers and owns nothing, so an animator must unregister before it
    // dies.
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void AnimationService::unregisterAnimator(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    // Erasing here would shift later entries under a running index loop in animate() and make it
    // skip one. A null slot keeps every index stable, and the loops step over it.
    if (it != animators_.end()) *it = nullptr;  // compacted after the frame's pass
}
void AnimationService::registerAnimation(Animation& a) {
    if (std::find(animations_.begin(), animations_.end(), &a) == animations_.end()) animations_.push_back(&a);
}
void AnimationService::unregisterAnimation(Animation& a) {
    auto it = std::find(animations_.begin(), animations_.end(), &a);
    if (it != animations_.end()) *it = nullptr;
}

// ---- the frame ----

void AnimationService::animate(float dt) {
    if (dt <= 0) return;  // time scale 0: everything holds
    // Index loops: events may enable or disable components while the lists are walked.
    // Each animator's memory is asked for three, two and one steps ahead, so thousands of them do
    // not wait on their scattered parts one after another.
    for (size_t i = 0; i < animators_.size(); ++i) {
        // Read again on each pass, because an event raised by advance() may register another
        // animator and grow the list.
        const size_t n = animators_.size();
        // This call takes the pointer as an argument and is passed the slot even when it is null.
        // The next two are called on the animator itself, so they need the null test.
        if (i + 3 < n) Animator::prefetchAnimator(animators_[i + 3]);
        if (i + 2 < n && animators_[i + 2]) animators_[i + 2]->prefetchTables();
        if (i + 1 < n && animators_[i + 1]) animators_[i + 1]->prefetchParts();
        if (Animator* a = animators_[i]) a->advance(dt);
    }
    for (size_t i = 0; i < animations_.size(); ++i)
        if (Animation* a = animations_[i]) a->advance(dt);
    // Compaction waits until both walks are over, since either kind of component may unregister
    // during either loop.
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    animations_.erase(std::remove(animations_.begin(), animations_.end(), nullptr), animations_.end());

    // Tweens step after the animators and animations, so a tween's value stands over one written
    // to the same property earlier in this call. The index moves on only when nothing was erased,
    // because erasing slides the next tween into slot i.
    for (size_t i = 0; i < tweens_.size();) {
        bool done = false;
        stepTween(tweens_[i], dt, done);
        if (done)
            tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// ---- tweens ----

namespace {

// Reads the property in the space the spec asks for. Scale is local whatever `local` says. write()
// must make the same choices, or a tween would start in one space and be applied in another.
Vec3 current(const Transform& t, const TweenSpec& s) {
    switch (s.property) {
        case TweenProperty::Rotation:
            return s.local ? t.localEulerAngles() : t.eulerAngles();
        case TweenProperty::Position:
            return s.local ? t.localPosition() : t.position();
        case TweenProperty::Scale:
            return t.localScale();
    }
    return Vec3{0, 0, 0};
}

void write(Transform& t, const TweenSpec& s, Vec3 v) {
    switch (s.property) {
        case TweenProperty::Rotation:
            if (s.local)
                t.setLocalEulerAngles(v);
            else
                t.setEulerAngles(v);
            break;
        case TweenProperty::Position:
            if (s.local)
                t.setLocalPosition(v);
            else
                t.setPosition(v);
            break;
        case TweenProperty::Scale:
            t.setLocalScale(v);
            break;
    }
}

}  // namespace

TweenHandle AnimationService::startTween(SceneObject& target, const TweenSpec& spec) {
    RunningTween t;
    t.id = nextTween_++;
    // Ids start at 1 and skip 0 on wrap-around, so a handle with id 0 matches no tween.
    if (nextTween_ == 0) nextTween_ = 1;
    t.target = Ref<SceneObject>(&target);
    t.spec = spec;
    // The negated test also catches negative and NaN times. stepTween() divides by this value, so
    // it must stay above zero.
    if (!(t.spec.time > 0)) t.spec.time = 1e-4f;  // a zero-time tween jumps to its end
    tweens_.push_back(t);
    return TweenHandle{t.id};
}

// The object stays where the last step left it; the end value is not applied. An unknown or
// finished handle removes nothing.
void AnimationService::cancelTween(TweenHandle handle) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [&](const RunningTween& t) { return t.id == handle.id; }),
                  tweens_.end());
}

void AnimationService::cancelTweens(const SceneObject& target) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [&](const RunningTween& t) { return t.target.get() == &target; }),
                  tweens_.end());
}

bool AnimationService::tweenRunning(TweenHandle handle) const {
    // A tween still in its delay, or waiting on an inactive object, counts as running because it
    // stays in the list.
    return handle && std::any_of(tweens_.begin(), tweens_.end(),
                                 [&](const RunningTween& t) { return t.id == handle.id; });
}

void AnimationService::stepTween(RunningTween& t, float dt, bool& done) {
    SceneObject* o = t.target.get();
    // The tween does not keep its target alive. Setting `done` makes animate() drop it without
    // another write.
    if (!o || o->isDestroyed()) {
        done = true;
        return;
    }
    // Returning before `elapsed` grows pauses the delay as well as the motion.
    if (!o->activeInHierarchy()) return;  // a hidden object's tween waits
    t.elapsed += dt;
    if (t.elapsed < t.spec.delay) return;
    Transform& tr = o->transform();
    if (!t.begun) {
        // The start is read when the tween begins, so a delayed tween starts from where the object is then.
        t.begun = true;
        t.from = current(tr, t.spec);
        t.to = t.spec.to;
        // For example, from 350 to 10 degrees gives an end of 370, so the blend moves 20 degrees
        // forward instead of 340 back.
        if (t.spec.property == TweenProperty::Rotation)  // each angle the short way round
            for (int i = 0; i < 3; ++i) t.to[i] = t.from[i] + deltaAngle(t.from[i], t.spec.to[i]);
    }
    // Time past the delay is kept, not lost: with delay 0.5, time 1 and elapsed 0.6, the first
    // written step is already at 0.1 cycles.
    const float cycles = (t.elapsed - t.spec.delay) / t.spec.time;
    float p = 0;
    switch (t.spec.loop) {
        case LoopType::None:
            // Clamping makes the last step land on p = 1 however far the frame overshot, and that
            // step is still written before animate() removes the tween.
            p = std::min(cycles, 1.f);
            done = cycles >= 1;
            break;
        case LoopType::Loop:
            // Keeps the fraction: 2.25 cycles gives 0.25. This mode and PingPong never set `done`,
            // so they run until cancelled or the target is gone.
            p = cycles - std::floor(cycles);
            break;
        case LoopType::PingPong: {
            // The phase runs from 0 up to 2, out and back: 1.25 cycles gives phase 1.25 and p =
            // 0.75 on the way back, while 2.25 gives 0.25 on the way out again.
            const float phase = cycles - 2 * std::floor(cycles / 2);
            p = phase <= 1 ? phase : 2 - phase;
            break;
        }
    }
    const float e = evaluateEase(t.spec.ease, p);
    // The value is absolute, worked out from the stored start, so rounding does not build up over
    // frames and other changes to this property are overwritten at each step.
    write(tr, t.spec, t.from + (t.to - t.from) * e);
}

}  // namespace mischief
