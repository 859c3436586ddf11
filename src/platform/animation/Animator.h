// The animator component: runs an AnimatorController's state machine on its object, poses the
// object's parts from the current motions, reports root motion and fires animation events. The
// AnimationService advances it with scaled frame time (stage 5), so at time scale 0 it holds.
//
// Parameters are set by name; a name the controller lacks (or a kind mismatch) logs one warning
// per animator and name and changes nothing. Changes are reported to the trace as `anim` events.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"
#include "platform/animation/AnimatorController.h"

namespace mischief {

class Animator;
class AnimationService;
class SceneObject;
class TypeRegistry;

// A component on the animator's object that takes over root motion (for instance to turn it into
// a rigid body's velocity). When one is present the animator calls it after every evaluation
// instead of moving the object itself, whatever applyRootMotion says.
class RootMotionReceiver {
  public:
    virtual ~RootMotionReceiver() = default;
    virtual void onAnimatorMove(Animator& animator) = 0;
};

class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    // ---- scene data ----
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;  // playback speed of every layer
    bool applyRootMotion = false;

    // ---- parameters ----
    bool hasParameter(std::string_view name) const;
    bool getBool(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    // Moves the float toward `value` as a critically damped spring reaching it in about
    // `dampTime` seconds; call once per frame (or step) with that frame's `deltaTime`.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    int getInteger(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    // A trigger stays set until a transition that tests it fires (or resetTrigger).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // ---- state queries (layer 0 is the base layer) ----
    int layerCount() const;
    // The state playing; during a cross-fade still the source state (see nextStateName).
    const std::string& currentStateName(int layer = 0) const;
    bool isInState(std::string_view stateName, int layer = 0) const;
    // Passes through the current state: 0 at its start, 1 at its end, 1.5 halfway through the second
    // loop. A finished non-looping state keeps counting past 1 while holding its last pose.
    float normalizedTime(int layer = 0) const;
    // Seconds of one pass of the current state.
    float currentStateLength(int layer = 0) const;
    bool isInTransition(int layer = 0) const;
    // The destination of the cross-fade under way, or "" when none.
    const std::string& nextStateName(int layer = 0) const;

    // Jumps to a state at once (no cross-fade). An unknown state logs one warning.
    void play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // Cross-fades into a state over `duration` seconds.
    void crossFade(std::string_view stateName, float duration, int layer = 0, float normalizedTime = 0);

    // ---- root motion of the last evaluation (in world space) ----
    Vec3 deltaPosition() const { return deltaPosition_; }
    Quat deltaRotation() const { return deltaRotation_; }
    // Moves the object by this evaluation's root motion (what a receiver calls to get the default).
    void applyBuiltinRootMotion();

    // ---- driving ----
    // One evaluation step of `dt` scaled seconds: transitions, time, pose, events, root motion.
    // The service calls it; tests may too.
    void advance(float dt);
    // Re-resolves the animated parts by path (after parts were added or renamed).
    void rebind();
    // Loading ahead, so that a caller advancing many animators overlaps their memory traffic
    // instead of waiting on each animator's scattered pieces in turn. Each step reads only what the
    // one before loaded: three animators ahead the animator itself, two ahead its tables and its
    // object, one ahead the parts it poses.
    static void prefetchAnimator(const Animator* animator);
    void prefetchTables() const;
    void prefetchParts() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void applyFields() override;

    static void registerType(TypeRegistry& reg);

  private:
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;      // bools and triggers
        float velocity = 0;  // state of a damped float
    };
    struct StatePlay {
        int state = -1;
        float normalized = 0;
        float prevNormalized = 0;
        bool entered = false;  // not yet advanced since entry: events at the entry time fire
    };
    struct LayerRun {
        StatePlay current;
        StatePlay next;  // the cross-fade destination while next.state >= 0
        float fadeDuration = 0;
        float fadeElapsed = 0;
    };
    // The part one of the controller's channels animates on this object, with its value before any
    // motion touched it: one property's, so it is kept in one four-float slot.
    // The part is held by its transform, checked against its id whenever objects were destroyed
    // (see refreshParts), so posing reads no handle table.
    struct Part {
        Transform* transform = nullptr;  // nullptr when the object lacks the part or it was destroyed
        ObjectId object;                 // the part's object
        Vec4 rest{0, 0, 0, 1};           // a rotation (x, y, z, w), a position or scale, or active in w

        Vec3 restVec() const { return Vec3{rest.x, rest.y, rest.z}; }
        Quat restRot() const { return Quat{rest.w, rest.x, rest.y, rest.z}; }
        bool restActive() const { return rest.w > 0.5f; }
    };
    // One motion's share in a layer's pose for this evaluation.
    struct Contribution {
        const Motion* motion = nullptr;  // nullptr: a state without a motion (the rest pose)
        const int* tracks = nullptr;     // per channel, the motion's track or -1 (nullptr without a motion)
        float time = 0;                  // seconds into the motion's pass
        float weight = 0;
        int layer = 0;
    };
    // A channel's value as the layers build it up.
    struct Pose {
        float w = 0;
        Vec3 v{0, 0, 0};
        Quat q{1, 0, 0, 0};
        float bestActiveW = -1;
        bool active = true;
    };
    // The (at most two) children of a 1D blend with weight at the blend parameter's value.
    struct BlendPick {
        int first = -1;
        float firstWeight = 0;
        int second = -1;
        float secondWeight = 0;
        int dominant() const {
            return second >= 0 && secondWeight > firstWeight ? second : std::max(first, 0);
        }
    };
    struct PendingEvent {
        const std::string* function;  // in the running controller or its motions
        const Arg* arg;
        float at = 0;  // normalized time passed
    };
    // The component that takes root motion, looked for again only when the object's components
    // may have changed: components are only ever appended (their count grows) or destroyed.
    struct ReceiverLookup {
        size_t count = 0;
        uint64_t destructions = ~0ull;
        Component* component = nullptr;
        RootMotionReceiver* receiver = nullptr;
    };

    // The state sized by the running controller, in one pooled block: the parameters and layers
    // (from reset), the parts (once bound) and room for the most motions one pose can blend.
    class Tables {
      public:
        Tables() = default;
        Tables(const Tables&) = delete;
        Tables& operator=(const Tables&) = delete;
        ~Tables() { release(); }

        // Room for a controller's tables: parameters and layers default, no parts, no motions.
        void allocate(size_t params, size_t layers, size_t parts, size_t contributions);
        void release();

        std::span<ParamValue> params() const { return {at<ParamValue>(paramsAt()), paramCount_}; }
        std::span<LayerRun> layers() const { return {at<LayerRun>(layersAt()), layerCount_}; }
        // Empty until bound.
        std::span<Part> parts() const { return {at<Part>(0), boundParts_}; }
        // Every part reset to unbound; from now on parts() has them all.
        std::span<Part> bindParts();
        void unbindParts() { boundParts_ = 0; }

        std::span<const Contribution> contributions() const {
            return {at<Contribution>(contributionsAt()), contributionCount_};
        }
        size_t contributionRoom() const { return contributionRoom_; }
        void clearContributions() { contributionCount_ = 0; }
        void addContribution(const Contribution& c);

      private:
        // Parts and contributions first: they hold pointers, the rest floats and ints.
        size_t contributionsAt() const { return partRoom_ * sizeof(Part); }
        size_t paramsAt() const { return contributionsAt() + contributionRoom_ * sizeof(Contribution); }
        size_t layersAt() const { return paramsAt() + paramCount_ * sizeof(ParamValue); }
        size_t bytes() const { return layersAt() + layerCount_ * sizeof(LayerRun); }
        template <class T>
        T* at(size_t offset) const {
            return std::launder(reinterpret_cast<T*>(block_ + offset));
        }

        std::byte* block_ = nullptr;
        uint32_t paramCount_ = 0;
        uint32_t layerCount_ = 0;
        uint32_t partRoom_ = 0;
        uint32_t boundParts_ = 0;
        uint32_t contributionRoom_ = 0;
        uint32_t contributionCount_ = 0;
    };

    bool ensureReady() const;  // (re)builds parameters and layer state when the controller changed
    void reset();
    void bind();
    void restoreRest();
    // Drops the parts destroyed since the last look.
    void refreshParts();
    int paramIndex(std::string_view name, AnimatorParameterType type, bool write) const;
    void warnOnce(const std::string& key, const std::string& message) const;
    void emitChange(int param) const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void consumeTriggers(const AnimatorTransition& t);
    float stateSpeed(const AnimatorState& s) const;
    float blendValue(const AnimatorState& s) const;
    BlendPick blendPick(const AnimatorState& s) const;
    void stepLayer(int layer, float dt);
    void startTransition(int layer, int toState, float duration, float offset);
    void advancePlay(int layer, StatePlay& play, float dt, float rootWeight);
    void collectEvents(const AnimatorState& s, StatePlay& play);
    void applyPose();
    void gatherContributions();
    Pose poseOf(size_t channel) const;
    void writePose(size_t channel, const Pose& pose);
    RootMotionReceiver* findReceiver(Component*& component);
    void deliverRootMotion();
    void dispatchEvents(const AnimatorController* running);
    void playByName(std::string stateName) { play(stateName); }
    void setTriggerByName(std::string name) { setTrigger(name); }
    void resetTriggerByName(std::string name) { resetTrigger(name); }
    void clearBoolByName(std::string name) { setBool(name, false); }

    AnimationService* service_ = nullptr;
    const AnimatorController* readyFor_ = nullptr;
    std::shared_ptr<const AnimatorController> held_;  // keeps the running controller alive
    Tables tables_;
    bool bound_ = false;
    uint32_t poseSerial_ = 0;      // bumped by every pose and rebind (a part's callbacks may do either)
    uint64_t partsCheckedAt_ = 0;  // Object::destructions() when the parts were last looked up
    std::vector<PendingEvent> pending_;
    ReceiverLookup receiverLookup_;
    mutable std::unique_ptr<std::set<std::string, std::less<>>> warned_;  // made on the first warning
    Vec3 rootLocal_{0, 0, 0};  // this evaluation's root motion in the object's own frame
    float rootYaw_ = 0;
    Vec3 deltaPosition_{0, 0, 0};
    Quat deltaRotation_{1, 0, 0, 0};
};

}  // namespace mischief
