// The tween facility: moves an object's rotation, position or scale to a target over a time with an
// ease curve, once, looping or ping-ponging. Tweens are owned by the AnimationService, advance with
// scaled time (stage 5) and end by themselves when their object is destroyed. Depends only on core.
//
//   TweenHandle h = Tween::rotateTo(object(), Rotation, AnimationTime, Ease::InOutCubic, LoopType::PingPong);
//   Tween::cancel(object(), h);
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "core/Math.h"

namespace mischief {

class Engine;
class SceneObject;
class TypeRegistry;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    Spring,
};

// Curve value at t in [0, 1]; 0 at 0 and 1 at 1 for every ease.
float evaluateEase(Ease ease, float t);
// Parses names as "easeInOutCubic", "inOutCubic" or "InOutCubic" (case-insensitive); false if unknown.
bool parseEase(std::string_view name, Ease& out);

enum class LoopType { None, Loop, PingPong };
bool parseLoopType(std::string_view name, LoopType& out);

enum class TweenProperty { Rotation, Position, Scale };

struct TweenHandle {
    uint32_t id = 0;  // 0: no tween
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

struct TweenSpec {
    TweenProperty property = TweenProperty::Rotation;
    Vec3 to{0, 0, 0};  // rotation: Euler degrees
    float time = 1;    // seconds of one way
    float delay = 0;
    Ease ease = Ease::InOutCubic;
    LoopType loop = LoopType::None;
    bool local = true;  // local (relative to the parent) or world values
};

// Key/value arguments as scene data and game code build them, e.g.
// {{"rotation", Vec3{0, 30, 0}}, {"time", 2.f}, {"easetype", "easeInOutCubic"}, {"looptype", "pingPong"},
//  {"islocal", true}}. Keys: rotation | position | scale, time, delay, easetype, looptype, islocal.
using TweenValue = std::variant<float, int, bool, std::string, Vec3>;
using TweenArgs = std::map<std::string, TweenValue>;

class Tween {
  public:
    static TweenHandle start(SceneObject& target, const TweenSpec& spec);
    static TweenHandle rotateTo(SceneObject& target, Vec3 eulerDegrees, float seconds,
                                Ease ease = Ease::InOutCubic, LoopType loop = LoopType::None,
                                bool local = true);
    static TweenHandle moveTo(SceneObject& target, Vec3 position, float seconds, Ease ease = Ease::InOutCubic,
                              LoopType loop = LoopType::None, bool local = false);
    static TweenHandle scaleTo(SceneObject& target, Vec3 scale, float seconds, Ease ease = Ease::InOutCubic,
                               LoopType loop = LoopType::None);
    // From key/value arguments; unknown keys or values log one warning each and are ignored.
    static TweenHandle rotateTo(SceneObject& target, const TweenArgs& args);
    static TweenHandle moveTo(SceneObject& target, const TweenArgs& args);
    static TweenHandle scaleTo(SceneObject& target, const TweenArgs& args);

    static void cancel(Engine& engine, TweenHandle handle);
    static void cancel(SceneObject& target, TweenHandle handle);
    // Every tween of an object.
    static void cancelAll(SceneObject& target);
    static bool isRunning(Engine& engine, TweenHandle handle);
    static bool isRunning(SceneObject& target, TweenHandle handle);
};

}  // namespace mischief
