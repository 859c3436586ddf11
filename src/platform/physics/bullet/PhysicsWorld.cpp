// The physics world's face towards the service and the components, forwarding to BulletWorld.
#include "platform/physics/bullet/PhysicsWorld.h"

#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace mischief::detail {

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<BulletWorld>(engine)) {}

// Defined here, where BulletWorld is a complete type. The header only forward-declares it, and a
// unique_ptr destructor generated there could not delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::addCollider(Collider& c) {
    impl_->addCollider(c);
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    impl_->colliderDestroyed(c);
}

void PhysicsWorld::colliderEdited(Collider& c) {
    // Without a proxy there is nothing to mark, so the edit leaves the world untouched.
    if (c.proxy_) impl_->markPending(*c.proxy_);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    impl_->addBody(rb);
}

void PhysicsWorld::addCar(CarBody& car) {
    impl_->addCar(car);
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
    impl_->sceneUnloading(scene);
}

void PhysicsWorld::step(float dt) {
    impl_->step(dt);
}

void PhysicsWorld::sync() {
    impl_->sync(false, 0, true);
}

Vec3 PhysicsWorld::gravity() const {
    return toVec(impl_->bt().getGravity());
}

void PhysicsWorld::setGravity(Vec3 g) {
    btDiscreteDynamicsWorld& world = impl_->bt();
    world.setGravity(toBt(g));
    // Bodies that use gravity pick the new value up; wake them so resting ones feel it.
    btCollisionObjectArray& objs = world.getCollisionObjectArray();
    // Bullet's own setGravity hands the value only to bodies that are awake, so this walk is what
    // reaches the sleeping ones.
    for (int i = 0; i < objs.size(); ++i)
        if (btRigidBody* b = btRigidBody::upcast(objs[i]); b && !b->isStaticOrKinematicObject()) {
            // A body flagged to ignore world gravity keeps its own value, but it is still woken by
            // the next line.
            if (!(b->getFlags() & BT_DISABLE_WORLD_GRAVITY)) b->setGravity(toBt(g));
            b->activate(true);
        }
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, uint32_t mask,
                           bool triggers, std::vector<RaycastHit>* all) {
    return impl_->raycast(origin, dir, maxDistance, hit, mask, triggers, all);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, RaycastHit& hit,
                              uint32_t mask, bool triggers) {
    return impl_->sphereCast(origin, radius, dir, maxDistance, hit, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t mask, bool triggers) {
    return impl_->overlapSphere(center, radius, mask, triggers);
}

void PhysicsWorld::ignoreLayers(int a, int b, bool ignore) {
    impl_->ignoreLayers(a, b, ignore);
}

bool PhysicsWorld::layersIgnored(int a, int b) const {
    return impl_->layersIgnored(a, b);
}

void PhysicsWorld::ignorePair(Collider& a, Collider& b, bool ignore) {
    impl_->ignorePair(a, b, ignore);
}

void PhysicsWorld::setSleepThresholds(float linear, float angular) {
    impl_->setSleepThresholds(linear, angular);
}

void PhysicsWorld::setRecordCasts(bool on) {
    impl_->setRecordCasts(on);
}

void PhysicsWorld::drawDebug(const Physics::LineSink& line) {
    impl_->drawDebug(line);
}

// ---- a component's side

void PhysicsWorld::leave(Collider& c) {
    // The world comes from the proxy, so a component can call this without holding a PhysicsWorld.
    // A proxy may exist while its world pointer is null, hence both tests here and in the
    // functions below.
    if (c.proxy_ && c.proxy_->world) c.proxy_->world->removeCollider(c, true);
}

void PhysicsWorld::leave(Rigidbody& rb) {
    if (rb.proxy_ && rb.proxy_->world) rb.proxy_->world->removeBody(rb);
}

void PhysicsWorld::leave(CarBody& car) {
    if (car.proxy_ && car.proxy_->world) car.proxy_->world->removeCar(car);
}

void PhysicsWorld::forget(Collider& c) {
    if (c.proxy_ && c.proxy_->world) c.proxy_->world->forgetCollider(c);
}

void PhysicsWorld::forget(Rigidbody& rb) {
    if (rb.proxy_ && rb.proxy_->world) rb.proxy_->world->forgetBody(rb);
}

void PhysicsWorld::forget(CarBody& car) {
    if (car.proxy_ && car.proxy_->world) car.proxy_->world->forgetCar(car);
}

bool PhysicsWorld::raycastAll(const Collider& c, Vec3 origin, Vec3 dir, float maxDistance,
                              std::vector<RaycastHit>& all) {
    BulletWorld* w = c.proxy_ ? c.proxy_->world : nullptr;
    if (!w) return false;
    // Hits go only into `all`, so no single-hit pointer is passed. The result is not checked: true
    // from this function means the ray was cast, even if it met nothing.
    w->raycast(origin, dir, maxDistance, nullptr, Physics::kAllLayers, true, &all);
    return true;
}

bool PhysicsWorld::centreOfMassOffset(const Rigidbody& rb, Vec3& offset) {
    // The offset is stored in the proxy itself, so no world is needed. On false, `offset` keeps
    // whatever the caller put there.
    if (!rb.proxy_) return false;
    offset = rb.proxy_->comLocal;
    return true;
}

bool PhysicsWorld::inverseInertiaWorld(const Rigidbody& rb, glm::mat3& inverseInertia) {
    // Unlike the centre of mass, this is worked out by the world, so a proxy without one also
    // gives false and leaves the matrix as it was.
    if (!rb.proxy_ || !rb.proxy_->world) return false;
    inverseInertia = rb.proxy_->world->inverseInertiaWorld(*rb.proxy_);
    return true;
}

bool PhysicsWorld::isSleeping(const Rigidbody& rb) {
    return rb.proxy_ && rb.proxy_->world && rb.proxy_->world->isSleeping(*rb.proxy_);
}

void PhysicsWorld::wakeUp(Rigidbody& rb) {
    // Forced, because Bullet otherwise ignores activate() on static and kinematic bodies. It also
    // restarts the body's sleep timer.
    if (rb.proxy_) rb.proxy_->body->activate(true);
}

int PhysicsWorld::builtWheelCount(const CarBody& car) {
    if (car.proxy_ && car.proxy_->vehicle) return car.proxy_->vehicle->getNumWheels();
    // Distinct from 0, which would be a built vehicle that has no wheels.
    return -1;
}

bool PhysicsWorld::isWheelGrounded(const CarBody& car, int index) {
    const btRaycastVehicle* v = car.proxy_ ? car.proxy_->vehicle.get() : nullptr;
    // The index is checked against the built vehicle, not the component's own settings. With four
    // wheels built, 0 to 3 pass, while -1 and 4 count as not grounded.
    if (!v || index < 0 || index >= v->getNumWheels()) return false;
    // Reads the flag left by Bullet's last wheel ray cast. No ray is cast here, so the answer is
    // as old as the last vehicle update.
    return v->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

}  // namespace mischief::detail
