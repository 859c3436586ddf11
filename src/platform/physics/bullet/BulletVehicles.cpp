// Cars: a Bullet raycast vehicle built from a CarBody's wheels on its body, driven each step and
// written back to the wheel objects.
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace mischief::detail {

namespace {

// Bullet's own vehicle raycaster hits triggers and the chassis; this one asks our filtered query.
class VehicleRaycaster : public btVehicleRaycaster {
  public:
    VehicleRaycaster(BulletWorld& w, const btCollisionObject* chassis) : world_(w), chassis_(chassis) {}
    // A non-null return is what makes the vehicle treat a wheel as on the ground. The upcast gives
    // null for anything that isn't a rigid body, so such a hit counts as no ground at all.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct CB : btCollisionWorld::ClosestRayResultCallback {
            CB(const btVector3& f, const btVector3& t, const btCollisionObject* self)
                : ClosestRayResultCallback(f, t), self_(self) {}
            // This replaces Bullet's group and mask test. A body's compound carries a tag with a
            // null collider and so passes as ground, while an object without a tag is ignored.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self_ || !o->hasContactResponse()) return false;
                const ObjectTag* t = tagOf(o);
                return t && !(t->collider && t->collider->key.trigger);
            }
            const btCollisionObject* self_;
        } cb(from, to, chassis_);
        world_.bt().rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject));
    }

  private:
    BulletWorld& world_;
    const btCollisionObject* chassis_;
};

}  // namespace

// ---------------------------------------------------------------- vehicles

void BulletWorld::rebuildVehicle(VehicleProxy& vp) {
    // Cleared before the early return: a car with no body, or on a kinematic one, stays without a
    // vehicle until something sets the flag again.
    vp.needsRebuild = false;
    // The world and the vehicle hold plain pointers, so the vehicle leaves the world before it is
    // freed, and goes before the raycaster it uses.
    if (vp.vehicle) world_->removeVehicle(vp.vehicle.get());
    vp.vehicle.reset();
    vp.raycaster.reset();
    BodyProxy* bp = vp.body;
    if (!bp || bp->appliedKinematic) return;
    CarBody& car = *vp.car;
    // A copy, so the default wheels added below never reach the component. Its order matches
    // Bullet's wheel indices, which the other two methods rely on.
    vp.wheels = car.wheels;
    if (vp.wheels.empty()) {
        // Four wheels at the corners under the car's solids.
        Vec3 lo(-0.9f, 0, -1.5f), hi(0.9f, 1, 1.5f);
        if (!bp->solids.empty()) {
            btVector3 a, b;
            bp->body->getCollisionShape()->getAabb(btTransform::getIdentity(), a, b);
            // The shape's box is relative to the centre of mass; adding comLocal moves it into the
            // object's frame, where wheel positions are given. addWheel below subtracts it again.
            lo = toVec(a) + bp->comLocal;
            hi = toVec(b) + bp->comLocal;
        }
        const float r = 0.35f;
        // Height of the suspension's upper end. With lo.y = 0 and a rest length of 0.3 it is
        // 0.475, so the wheel centre hangs at 0.175 and the tyre reaches 0.175 below the box.
        const float y = lo.y + car.suspensionRestLength + r * 0.5f;
        const float x = (hi.x - lo.x) * 0.5f * 0.85f, cx = (hi.x + lo.x) * 0.5f;
        const float z = (hi.z - lo.z) * 0.5f * 0.7f, cz = (hi.z + lo.z) * 0.5f;
        for (int i = 0; i < 4; ++i) {
            CarWheel w;
            const bool front = i < 2;
            // Order is front -x, front +x, rear -x, rear +x. The fallback box gives x = 0.765 and
            // z = 1.05.
            w.position = {cx + (i % 2 ? x : -x), y, cz + (front ? z : -z)};
            w.radius = r;
            w.steer = front;
            w.drive = !front;
            w.brake = true;
            vp.wheels.push_back(w);
        }
    }
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = car.suspensionStiffness;
    tuning.m_suspensionCompression = car.suspensionCompression;
    tuning.m_suspensionDamping = car.suspensionDamping;
    // Bullet takes this one in centimetres.
    tuning.m_maxSuspensionTravelCm = car.maxSuspensionTravel * 100;
    tuning.m_frictionSlip = car.frictionSlip;
    // Each wheel may carry four times the car's weight: 39240 N at 1000 kg. The 6000 N floor takes
    // over below about 153 kg.
    tuning.m_maxSuspensionForce = std::max(6000.0f, bp->appliedMass * 9.81f * 4);
    vp.raycaster = std::make_unique<VehicleRaycaster>(*this, bp->body.get());
    vp.vehicle = std::make_unique<btRaycastVehicle>(tuning, bp->body.get(), vp.raycaster.get());
    vp.vehicle->setCoordinateSystem(0, 1, 2);
    for (const CarWheel& w : vp.wheels) {
        btWheelInfo& wi =
            vp.vehicle->addWheel(toBt(w.position - bp->comLocal), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                 car.suspensionRestLength, w.radius, tuning, w.steer);
        // Roll influence is not part of the tuning, so it is set per wheel. The reference is used
        // only before the next addWheel, which may move the wheel array.
        wi.m_rollInfluence = car.rollInfluence;
    }
    bp->body->setActivationState(DISABLE_DEACTIVATION);
    world_->addVehicle(vp.vehicle.get());
}

void BulletWorld::updateVehicles(float dt) {
    for (VehicleProxy* vp : vehicleList_) {
        if (vp->needsRebuild) rebuildVehicle(*vp);
        if (!vp->vehicle) continue;
        CarBody& car = *vp->car;
        car.readInput();
        const float target = std::clamp(car.steering_, -1.0f, 1.0f) * car.maxSteerAngle;
        // Steering is in degrees and steerSpeed in degrees per second; radians appear only when
        // handed to Bullet.
        car.steerAngle_ = moveTowards(car.steerAngle_, target, car.steerSpeed * dt);
        const float speed = vp->vehicle->getCurrentSpeedKmHour() / 3.6f;
        float throttle = std::clamp(car.throttle_, -1.0f, 1.0f);
        float brake = std::clamp(car.brake_, 0.0f, 1.0f);
        // Pressing against the motion brakes first; the engine reverses once nearly stopped.
        if (throttle * speed < 0 && std::abs(speed) > 1.0f) {
            brake = std::max(brake, std::abs(throttle));
            throttle = 0;
        }
        // Only throttle along the motion is cut, so the car can still slow down from above
        // maxSpeed.
        if (std::abs(speed) >= car.maxSpeed && throttle * speed > 0) throttle = 0;
        for (int i = 0; i < vp->vehicle->getNumWheels(); ++i) {
            const CarWheel& w = vp->wheels[static_cast<size_t>(i)];
            vp->vehicle->setSteeringValue(w.steer ? car.steerAngle_ * kDegToRad : 0, i);
            vp->vehicle->applyEngineForce(w.drive ? throttle * car.motorForce : 0, i);
            float b = w.brake ? brake * car.brakeForce : 0;
            // Coasting brakes every wheel, even those with brake unset. Throttle cut by the speed
            // limit counts as coasting too.
            if (throttle == 0 && brake == 0) b = car.rollingBrake;
            vp->vehicle->setBrake(b, i);
        }
        if (std::abs(throttle) > 0 || std::abs(car.steering_) > 0) vp->body->body->activate(true);
    }
}

void BulletWorld::writeBackVehicle(VehicleProxy& vp) {
    if (!vp.vehicle) return;
    for (int i = 0; i < vp.vehicle->getNumWheels(); ++i) {
        SceneObject* visual = vp.wheels[static_cast<size_t>(i)].visual.get();
        if (!visual) continue;
        // getWheelTransformWS returns a stored transform, so it is recomputed from the current
        // chassis pose first; otherwise the visual would lag behind the body.
        vp.vehicle->updateWheelTransform(i, true);
        const btTransform& xf = vp.vehicle->getWheelTransformWS(i);
        visual->transform().setPositionAndRotation(toVec(xf.getOrigin()), toQuat(xf.getRotation()));
    }
}

}  // namespace mischief::detail
