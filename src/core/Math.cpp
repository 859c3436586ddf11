/*
 * Implements rotation helpers on top of glm, plus scalar and vector easing. Public angles are in
 * degrees and are converted to radians only around the trigonometric calls. The angle functions
 * build on repeat() and deltaAngle(), which find the short way round the circle.
 */
#include "core/Math.h"

#include <algorithm>
#include <cmath>

namespace mischief {

Quat eulerToQuat(Vec3 d) {
    const Quat qx = glm::angleAxis(d.x * kDegToRad, Vec3{1, 0, 0});
    const Quat qy = glm::angleAxis(d.y * kDegToRad, Vec3{0, 1, 0});
    const Quat qz = glm::angleAxis(d.z * kDegToRad, Vec3{0, 0, 1});
    // The rightmost factor acts first: z, then x, then y. quatToEuler() reads its matrix on the
    // same assumption.
    return glm::normalize(qy * qx * qz);
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // Rounding noise just below a full turn, such as 359.9999, reads as 0.
    if (r >= 359.9995f) r = 0;
    return r;
}

Vec3 quatToEuler(Quat q) {
    q = glm::normalize(q);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row].
    const float sx = std::clamp(-m[2][1], -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and cannot be
    // told apart. The other branch then sets roll to 0 and gives the whole turn to yaw.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat angleAxis(float degrees, Vec3 axis) {
    const float len = glm::length(axis);
    if (len < 1e-9f) return Quat{1, 0, 0, 0};
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-9f) return Quat{1, 0, 0, 0};
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so z stands in for up; if forward
    // lies along z too, x serves as the right axis.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = Vec3{1, 0, 0};
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m{r, u, f};
    return glm::normalize(glm::quat_cast(m));
}

Quat slerp(Quat a, Quat b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) * kRadToDeg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    // Also keeps the division below away from zero. With 90 degrees to go and a limit of 30, the
    // step is a third of the way.
    if (angle < 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
}

float repeat(float t, float length) {
    // Rounding down makes negative input wrap upward: repeat(-30, 360) is 330.
    return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 this gives 20; from 10 to 350 it gives 340, which becomes -20.
    float d = repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

float lerpAngle(float a, float b, float t) {
    // The result is not wrapped: from 350 to 10 it ends at 370.
    return a + deltaAngle(a, b) * clamp01(t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the step reaches or passes the target from the starting side. It then stops there
    // with zero velocity, so it does not swing back.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.f;
    }
    return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // Moves the target to within half a turn of current, so 350 heads for 370 rather than back to
    // 10.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2.f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
    return length - std::abs(t - length);
}

// Zero counts as positive, so the result is never 0.
float sign(float v) {
    return v >= 0.f ? 1.f : -1.f;
}

}  // namespace mischief
