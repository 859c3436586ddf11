// Angle and spherical interpolation of plain vectors.
#include "player/character/VectorAngles.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace mischief {

float vectorAngle(Vec3 a, Vec3 b) {
    // One root over the product of squared lengths gives |a||b|.
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

Vec3 slerpVectors(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A vector near zero has no direction to turn, so the blend is a straight line.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const Vec3 ua = a / la;
    const Vec3 ub = b / lb;
    // Length and direction are blended separately: from (2,0,0) to (0,4,0) at t 0.5 the result has
    // length 3 at 45 degrees.
    const float length = la + (lb - la) * t;
    const float c = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
    const float omega = std::acos(c);
    // Near-parallel vectors would make the sine divisor below almost zero.
    if (omega < 1e-4f) return glm::normalize(ua + (ub - ua) * t) * length;
    Vec3 axis;
    // The sine also vanishes at 180 degrees, and the helper axis is chosen so that it is never
    // parallel to ua.
    if (std::fabs(c + 1.0f) < 1e-6f) {
        // Opposite directions: any perpendicular arc will do.
        axis = glm::cross(ua, std::fabs(ua.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
        axis = glm::normalize(axis);
        const Vec3 dir = glm::normalize(angleAxis(180.0f * t, axis) * ua);
        return dir * length;
    }
    const float s = std::sin(omega);
    const Vec3 dir = (std::sin((1 - t) * omega) / s) * ua + (std::sin(t * omega) / s) * ub;
    return glm::normalize(dir) * length;
}

}  // namespace mischief
