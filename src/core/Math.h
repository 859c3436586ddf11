// Vector, quaternion and colour vocabulary shared by every layer, with the helpers the game code
// expects of a host: Euler angles in degrees (applied Z, then X, then Y), smooth damping, clamps.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mischief {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
};

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
Quat eulerToQuat(Vec3 degrees);
// Inverse of eulerToQuat; each angle in [0, 360).
Vec3 quatToEuler(Quat q);
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose forward (+z) looks along `forward` with `up` kept as close as possible.
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
Quat slerp(Quat a, Quat b, float t);
// Rotates `from` toward `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
float angleBetween(Quat a, Quat b);

float clamp01(float v);
float lerp(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
// Critically damped spring toward `target`; `velocity` carries state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
// Ping-pongs t between 0 and length.
float pingPong(float t, float length);
float repeat(float t, float length);
float sign(float v);

}  // namespace mischief
