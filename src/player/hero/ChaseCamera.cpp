// Trailing follow with obstacle pull-in.
#include "player/hero/ChaseCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace mischief {

// Keeps the camera behind its target, using an eased heading and an eased position. start() takes
// the target's yaw so the view does not swing round from 0 at first. Each lateUpdate() then eases
// heading_, asks desiredPosition() for the ideal spot, shortens that if a sphere cast hits
// something, and moves part of the way there.
void ChaseCamera::start() {
    if (SceneObject* t = target.get()) heading_ = t->transform().eulerAngles().y;
}

// Dereferences target unchecked, so callers must make sure it is set, as lateUpdate() does. With
// heading 0 and the default sizes the result is the target's position plus (0, 2.2, -6).
Vec3 ChaseCamera::desiredPosition() const {
    const Vec3 base = target->transform().position();
    const Vec3 back = eulerToQuat({0, heading_, 0}) * Vec3{0, 0, -distance};
    return base + back + Vec3{0, height, 0};
}

void ChaseCamera::lateUpdate() {
    SceneObject* t = target.get();
    if (!t) return;
    const float dt = time().deltaTime();
    // The heading must be eased before desiredPosition() reads it. At 0.02 s a frame the default
    // rate covers 2.5 * 0.02 = 5% of the remaining angle; the clamp stops a long frame from
    // overshooting.
    heading_ = lerpAngle(heading_, t->transform().eulerAngles().y, clamp01(turnRate * dt));
    const Vec3 focus = t->transform().position() + Vec3{0, lookHeight, 0};
    Vec3 want = desiredPosition();
    // Pull in in front of whatever stands between the target and the camera.
    if (Physics* physics = Physics::of(engine())) {
        const Vec3 toCam = want - focus;
        const float len = glm::length(toCam);
        RaycastHit hit;
        // The length test avoids dividing by zero. With minDistance 1.2, a hit at 3 puts the
        // camera 3 from the focus, and a hit at 0.5 puts it at 1.2.
        if (len > 1e-4f && physics->sphereCast(focus, kProbeRadius, toCam / len, hit, len,
                                               static_cast<uint32_t>(obstacleLayers)))
            want = focus + toCam / len * std::max(minDistance, hit.distance);
    }
    Transform& cam = transform();
    // The first placement jumps straight to the wanted spot; later ones blend from where the
    // camera is.
    const Vec3 pos = placed_ ? glm::mix(cam.position(), want, clamp01(followRate * dt)) : want;
    placed_ = true;
    // Aimed from the smoothed position, not the wanted one, so the focus stays centred while the
    // camera catches up. A near-zero vector has no direction, so the old rotation is kept.
    const Vec3 look = focus - pos;
    if (glm::length(look) > 1e-4f)
        cam.setPositionAndRotation(pos, lookRotation(look));
    else
        cam.setPosition(pos);
}

void ChaseCamera::registerType(TypeRegistry& reg) {
    reg.type<ChaseCamera>("ChaseCamera")
        .field("target", &ChaseCamera::target)
        .field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("lookHeight", &ChaseCamera::lookHeight)
        .field("followRate", &ChaseCamera::followRate)
        .field("turnRate", &ChaseCamera::turnRate)
        .field("minDistance", &ChaseCamera::minDistance)
        .field("obstacleLayers", &ChaseCamera::obstacleLayers);
}

}  // namespace mischief
