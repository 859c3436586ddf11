// A motion (keyframed animation of a character's parts): tracks on child objects by path, setting
// local position, rotation (Euler degrees in files), scale or the active flag, an optional root
// motion track, and events that call a method by name. Immutable once loaded; depends only on core.
//
// File (assets/animators/motions/<name>.json, or embedded in a controller's state):
//   {"length": 1.0, "loop": true,
//    "tracks": {"Hips/LeftUpperLeg": {"localRotation": [[0, [-25, 0, 0]], [0.5, [25, 0, 0]]]},
//               "Prop": {"active": [[0, false], [0.4, true]]}},
//    "events": [{"time": 0.5, "function": "HitReact", "arg": 1}],
//    "rootMotion": {"position": [[0, [0, 0, 0]], [1, [0, 0, 1.4]]], "yaw": [[0, 0], [1, 90]]}}
// Keys are [seconds, value]; rotations are Euler degrees; event times are normalized (0..1).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Arg.h"
#include "core/Math.h"

namespace mischief {

enum class MotionProperty { LocalPosition, LocalRotation, LocalScale, Active };

const char* motionPropertyName(MotionProperty property);

// One key of a track. Positions and scales use `value`; rotations use `rotation` (the file gives
// Euler degrees, kept in `value` as authored); active tracks read value.x > 0.5.
struct MotionKey {
    float time = 0;  // seconds from the motion's start
    Vec3 value{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    // Rotations: the angle to the next key's rotation and its sine, measured once on load so
    // sampling skips the arc cosine; 0 where the two are so close that they blend linearly.
    float arc = 0;
    float sinArc = 0;
};

struct MotionTrack {
    std::string path;  // "/"-separated names below the animated object; "" is the object itself
    MotionProperty property = MotionProperty::LocalRotation;
    std::vector<MotionKey> keys;  // sorted by time, at least one
    bool step = false;            // hold each key until the next (active tracks always step)

    // Measures the arcs between neighbouring rotation keys (after loading the keys).
    void measureArcs();

    // Linear (rotations: spherical) interpolation between the keys around `t`, clamped at the ends.
    Vec3 sampleVec(float t) const;
    Quat sampleRot(float t) const;
    bool sampleActive(float t) const;
};

// A call by name on the animated object (sendMessage) when playback passes `time`.
struct MotionEvent {
    float time = 0;  // normalized: 0 is the start, 1 the end
    std::string function;
    Arg arg;
};

class Motion {
  public:
    static constexpr const char* kAssetKind = "Motion";

    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    std::vector<MotionTrack> tracks;
    std::vector<MotionEvent> events;
    // Root motion: where the animated object's root is (position in its own frame at the start of
    // the motion, and its yaw in degrees) over time. The animator turns the change of one frame
    // into deltaPosition/deltaRotation; a loop carries on from where the previous pass ended.
    std::vector<MotionKey> rootPosition;
    std::vector<MotionKey> rootRotation;  // value.y = yaw degrees
    bool hasRootMotion() const { return !rootPosition.empty() || !rootRotation.empty(); }

    // Root displacement between two times within one pass (0 <= t <= length).
    Vec3 rootPositionAt(float t) const;
    float rootYawAt(float t) const;
    // What one whole pass moves and turns the root (its end less its start), measured on load for
    // the loops that add whole passes up.
    Vec3 rootPositionPerPass{0, 0, 0};
    float rootYawPerPass = 0;
    void measureRootPasses();

    // Parses a motion from JSON text. Throws std::runtime_error naming `file` and the JSON path of
    // any unknown field, bad type or bad value.
    static std::shared_ptr<const Motion> fromJson(std::string_view text, const std::string& file,
                                                  const std::string& name);
};

}  // namespace mischief
