// Sampling of motion tracks and root motion (parsing lives in AnimationJson.cpp).
#include "platform/animation/Motion.h"

#include <algorithm>
#include <cmath>

namespace mischief {

// Turns a motion's keys into values at a given time. Every sampler handles an empty key list
// itself, then asks locate for a key index and a fraction, and blends that key with the next.
// Rotations can use arcs that measureArcs stored in the keys beforehand, and measureRootPasses
// stores the root motion of one whole pass using the same root samplers. Times before the first
// key or after the last hold the end value; nothing here wraps a time into a looping pass.
const char* motionPropertyName(MotionProperty property) {
    switch (property) {
        case MotionProperty::LocalPosition:
            return "localPosition";
        case MotionProperty::LocalRotation:
            return "localRotation";
        case MotionProperty::LocalScale:
            return "localScale";
        case MotionProperty::Active:
            return "active";
    }
    return "?";
}

namespace {

// Index of the last key at or before t (0 when t is before every key) and the fraction to the next.
void locate(const std::vector<MotionKey>& keys, float t, size_t& i, float& f) {
    if (keys.size() < 2 || t <= keys.front().time) {
        i = 0;
        f = 0;
        return;
    }
    if (t >= keys.back().time) {
        i = keys.size() - 1;
        f = 0;
        return;
    }
    // Finds the first key strictly later than t. The returns above rule out both ends, so i and i
    // + 1 are valid. With keys at 0, 0.5 and 1, t = 0.6 gives i = 1 and f = 0.2.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const MotionKey& k) { return v < k.time; });
    i = static_cast<size_t>(it - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    f = span > 0 ? (t - keys[i].time) / span : 0;
}

}  // namespace

Vec3 MotionTrack::sampleVec(float t) const {
    if (keys.empty()) return Vec3{0, 0, 0};
    size_t i;
    float f;
    locate(keys, t, i, f);
    // At or past the last key f is 0, so the key's own value is returned and keys[i + 1] is never
    // read out of range.
    if (step || f == 0 || i + 1 >= keys.size()) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Quat MotionTrack::sampleRot(float t) const {
    if (keys.empty()) return Quat{1, 0, 0, 0};
    size_t i;
    float f;
    locate(keys, t, i, f);
    if (step || f == 0 || i + 1 >= keys.size()) return keys[i].rotation;
    const MotionKey& a = keys[i];
    const MotionKey& b = keys[i + 1];
    // An arc of 0 marks a pair that measureArcs left out or has not measured yet; dividing by its
    // sinArc would be a division by zero.
    if (a.arc == 0) return slerp(a.rotation, b.rotation, f);
    // The spherical blend with the arc known (the same arithmetic as slerp).
    return (std::sin((1.f - f) * a.arc) * a.rotation + std::sin(f * a.arc) * b.rotation) / a.sinArc;
}

// Stores in each key the angle to the next one, so it must run again whenever rotations change or
// keys are added or reordered. The last key has no successor and is left as it is.
void MotionTrack::measureArcs() {
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        MotionKey& k = keys[i];
        const float cosArc = glm::dot(k.rotation, keys[i + 1].rotation);
        // Keys on opposite hemispheres or nearly equal are left to slerp, which handles both.
        if (cosArc < 0 || cosArc > 1.f - glm::epsilon<float>()) {
            k.arc = k.sinArc = 0;
            continue;
        }
        k.arc = std::acos(cosArc);
        k.sinArc = std::sin(k.arc);
    }
}

// Active is never blended: the fraction is ignored and the last key passed holds until the next,
// with or without the step flag. A track without keys reads as active.
bool MotionTrack::sampleActive(float t) const {
    if (keys.empty()) return true;
    size_t i;
    float f;
    locate(keys, t, i, f);
    return keys[i].value.x > 0.5f;
}

Vec3 Motion::rootPositionAt(float t) const {
    if (rootPosition.empty()) return Vec3{0, 0, 0};
    size_t i;
    float f;
    locate(rootPosition, t, i, f);
    if (f == 0 || i + 1 >= rootPosition.size()) return rootPosition[i].value;
    return rootPosition[i].value + (rootPosition[i + 1].value - rootPosition[i].value) * f;
}

// Yaw is blended as a plain number with no wrapping: keys 350 and 370 give 360 halfway, whereas
// 350 and 10 would run back through 180.
float Motion::rootYawAt(float t) const {
    if (rootRotation.empty()) return 0;
    size_t i;
    float f;
    locate(rootRotation, t, i, f);
    if (f == 0 || i + 1 >= rootRotation.size()) return rootRotation[i].value.y;
    return rootRotation[i].value.y + (rootRotation[i + 1].value.y - rootRotation[i].value.y) * f;
}

// Needs the length and root keys in place first. The difference between the ends is kept, not the
// end value: a position going from 0.2 to 1.7 on an axis yields 1.5 per pass.
void Motion::measureRootPasses() {
    rootPositionPerPass = rootPositionAt(length) - rootPositionAt(0);
    rootYawPerPass = rootYawAt(length) - rootYawAt(0);
}

}  // namespace mischief
