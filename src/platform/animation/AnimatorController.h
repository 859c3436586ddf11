// The animator controller asset: parameters (bool, int, float, trigger) with defaults, layers of
// states (each playing a motion or a 1D blend of motions), transitions with conditions, exit time
// and blend duration, any-state transitions and per-state events.
//
// Files live at assets/animators/<name>.json; immutable once loaded; depends only on core.
//
//   {"parameters": {"walk": "bool", "Speed": {"type": "float", "default": 0},
//                   "attack": "int", "hit": "trigger"},
//    "layers": [{"name": "Base Layer", "defaultState": "Idle", "weight": 1,
//      "states": {
//        "Idle": {"motion": "idle",
//                 "transitions": [{"to": "Walk", "conditions": [["walk", "If"]], "duration": 0.2}]},
//        "Walk": {"motion": "walk", "speed": 1, "loop": true,
//                 "transitions": [{"to": "Idle", "conditions": [["walk", "IfNot"]]}]},
//        "Move": {"blend": {"parameter": "Speed", "motions": [["idle", 0], ["walk", 1.5]]}},
//        "Punch": {"motion": "punchRight", "events": [{"time": 0.35, "function": "HitReact"}],
//                  "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.15}]}},
//      "anyState": [{"to": "Punch", "conditions": [["attack", "Equals", 2]]}]}]}
// Conditions: [parameter, If | IfNot] for bools and triggers, [parameter, Greater | Less, x] for
// numbers, [parameter, Equals | NotEqual, n] for ints. Durations are seconds; exit times and offsets
// normalized. A transition with exit time out of a non-looping state waits at its end for its
// conditions. Triggers a transition tests are cleared when it fires.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Arg.h"
#include "platform/animation/Motion.h"

namespace mischief {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

const char* animatorParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // bools and triggers
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into AnimatorController::parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;  // Greater/Less (float, int), Equals/NotEqual (int)
};

struct AnimatorTransition {
    int to = -1;  // state index in the same layer
    std::vector<AnimatorCondition> conditions;
    // With exit time the transition can fire only when the source's normalized time passes
    // `exitTime` (below 1: at that fraction of every pass; from 1 on: once).
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0.1f;             // seconds of cross-fade
    float offset = 0;                  // normalized time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorEvent {
    float time = 0;  // normalized time in the state's pass
    std::string function;
    Arg arg;
};

struct BlendChild {
    std::shared_ptr<const Motion> motion;
    float threshold = 0;
    int motionSlot = -1;  // the motion's row in the controller's channel table (set on load)
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const Motion> motion;  // single motion (may be empty: the state holds the rest pose)
    int motionSlot = -1;                   // the motion's row in the controller's channel table (set on load)
    int blendParameter = -1;               // float parameter of a 1D blend; -1 = none
    std::vector<BlendChild> blend;         // sorted by threshold
    float speed = 1;
    int speedParameter = -1;   // float parameter multiplying `speed`; -1 = none
    std::optional<bool> loop;  // overrides the motion's own loop flag
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorEvent> events;

    // Length in seconds of one pass with the blend weights of `blendValue`.
    float lengthAt(float blendValue) const;
    bool loops() const;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;  // layers after the first override the parts their motions animate by this weight
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;

    int findState(std::string_view name) const;
};

// One property of one part that some motion of a controller animates. Every animator running the
// controller resolves each channel to its part once, when it binds.
struct AnimatorChannel {
    std::string path;  // "/"-separated names below the animated object; "" is the object itself
    MotionProperty property = MotionProperty::LocalRotation;
    const Motion* firstMotion = nullptr;  // the first motion animating it (named when the part is missing)
};

class AnimatorController {
  public:
    static constexpr const char* kAssetKind = "AnimatorController";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;  // at least one

    int findParameter(std::string_view name) const;

    // ---- derived on load, shared by every animator running the controller ----
    // Every part property the states' motions animate, in the order the motions first name them.
    const std::vector<AnimatorChannel>& channels() const { return channels_; }
    bool animatesActive() const { return animatesActive_; }
    // Per channel, the index of the track driving it in the motion of `motionSlot` (a state's or
    // blend child's), or -1 where that motion leaves the channel alone.
    const int* tracksOf(int motionSlot) const {
        return trackTable_.data() + static_cast<size_t>(motionSlot) * channels_.size();
    }

    using MotionResolver = std::function<std::shared_ptr<const Motion>(const std::string& name)>;
    // Parses a controller from JSON text. Motions are named (resolved through `motions`) or embedded.
    // Throws std::runtime_error naming `file` and the JSON path of an unknown field, state,
    // parameter or motion, a type mismatch or a bad value.
    static std::shared_ptr<const AnimatorController> fromJson(std::string_view text, const std::string& file,
                                                              const std::string& name,
                                                              const MotionResolver& motions);

  private:
    friend struct ControllerParser;
    // Builds the channel table from the states' motions.
    void bindChannels();

    std::map<std::string, int, std::less<>> parameterIndex_;
    std::vector<AnimatorChannel> channels_;
    std::vector<int> trackTable_;  // motion slot x channel
    bool animatesActive_ = false;
};

}  // namespace mischief
