#include "missions/car/StepOutOfCar.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace mischief {

namespace {

// The car's heading on the ground plane; a car on its nose or tail keeps its last sensible one.
Vec3 flatForward(const Transform& t) {
    Vec3 f = t.forward();
    f.y = 0;
    if (glm::length(f) < 1e-3f) {
        f = t.up();
        f.y = 0;
    }
    return glm::length(f) < 1e-3f ? Vec3{0, 0, 1} : glm::normalize(f);
}

Quat yawOf(Vec3 forward) {
    return eulerToQuat({0, glm::degrees(std::atan2(forward.x, forward.z)), 0});
}

}  // namespace

bool StepOutOfCar::carried(const SceneObject& o) const {
    for (const Ref<SceneObject>& c : CarryAlong)
        if (c && (&o == c.get() || o.transform().isChildOf(c->transform()))) return true;
    return false;
}

bool StepOutOfCar::groundAt(Vec3 above, float& y) const {
    Physics* physics = Physics::of(engine());
    if (!physics) return false;
    const Ray down{above + Vec3{0, kGroundProbe, 0}, Vec3{0, -1, 0}};
    for (const RaycastHit& hit : physics->raycastAll(down, 2 * kGroundProbe, BlockingLayers.bits)) {
        // The parked look may still stand where the car was taken from; the car is on the ground.
        if (const Collider* c = hit.collider.get(); c && carried(c->object())) continue;
        y = hit.point.y;
        return true;
    }
    return false;
}

bool StepOutOfCar::roomAt(Vec3 feet) const {
    Physics* physics = Physics::of(engine());
    if (!physics) return true;
    const float r = kBodyRadius;
    // Feet a little above the ground, so the ground itself is not in the way.
    for (float h : {r + 0.1f, kBodyHeight * 0.5f, kBodyHeight - r})
        if (physics->checkSphere(feet + Vec3{0, h, 0}, r, BlockingLayers.bits)) return false;
    return true;
}

bool StepOutOfCar::standingSpot(Vec3& spot) const {
    if (!Car) return false;
    const Transform& car = Car->transform();
    const Vec3 centre = car.position();
    float street = centre.y;
    groundAt(centre, street);
    const Vec3 forward = flatForward(car);
    const Vec3 right{forward.z, 0, -forward.x};
    for (Vec3 offset : {-right * SideDistance, right * SideDistance, -forward * EndDistance, forward * EndDistance}) {
        Vec3 feet = centre + offset;
        // Ground about as high as the car's: a kerb, not the top of a wall or a ledge below.
        if (!groundAt(feet, feet.y) || std::fabs(feet.y - street) > kStepHeight || !roomAt(feet)) continue;
        spot = feet;
        return true;
    }
    return false;
}

void StepOutOfCar::StepOut() {
    if (!Car || !Driver) {
        Log::warning("StepOutOfCar on '" + object().path() + "' needs its Car and Driver");
        return;
    }
    const Transform& car = Car->transform();
    const Vec3 forward = flatForward(car);
    const Quat heading = yawOf(forward);
    Vec3 ground = car.position();
    groundAt(ground, ground.y);
    for (const Ref<SceneObject>& o : CarryAlong)
        if (o) {
            o->transform().setPosition(ground);
            o->transform().setRotation(heading);
        }
    Vec3 spot;
    if (!standingSpot(spot)) {
        // Boxed in: the driver's side all the same, rather than nowhere.
        spot = car.position() - Vec3{forward.z, 0, -forward.x} * SideDistance;
        spot.y = ground.y;
        Log::warning("StepOutOfCar: no room beside the car at " + object().path() + "; out on the driver's side");
    }
    Transform& driver = Driver->transform();
    driver.setPosition(spot);
    driver.setRotation(heading);
    if (auto* body = Driver->getComponent<Rigidbody>()) {
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
}

void StepOutOfCar::registerType(TypeRegistry& reg) {
    using T = StepOutOfCar;
    reg.type<T>("StepOutOfCar")
        .field("Car", &T::Car)
        .field("Driver", &T::Driver)
        .field("CarryAlong", &T::CarryAlong)
        .field("SideDistance", &T::SideDistance)
        .field("EndDistance", &T::EndDistance)
        .field("BlockingLayers", &T::BlockingLayers)
        .method("StepOut", &T::StepOut);
}

}  // namespace mischief
