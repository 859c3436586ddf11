// The physics service: steps the world in the fixed-step stage and answers queries.
#include "platform/physics/Physics.h"

#include <stdexcept>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace mischief {

// Forwards steps, queries and settings to the PhysicsWorld that each Physics creates and owns. The
// raycast overloads, raycastAll and linecast all end in one world raycast, whose hit pointer and
// list pointer decide what gets filled in; sphereCast and the overlap queries have calls of their
// own. Besides the engine reference, the state kept on this side is the debug drawing flag, which
// is passed on to the world as cast recording.
Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<detail::PhysicsWorld>(engine)) {}

// Defaulted here because the header only forward-declares PhysicsWorld, and unique_ptr needs the
// complete type to delete it.
Physics::~Physics() = default;

// A missing current engine and an engine without the service end in the same logged exception, so
// the returned reference is always bound.
Physics& Physics::get() {
    Engine* e = Engine::currentOrNull();
    Physics* p = e ? of(*e) : nullptr;
    if (!p) {
        Log::error("No physics service is installed in the running engine (call installPhysics).");
        throw std::runtime_error("no physics service");
    }
    return *p;
}

Physics* Physics::of(Engine& engine) {
    return engine.service<Physics>();
}

void Physics::fixedStep(float step) {
    world_->step(step);
}

void Physics::sceneUnloading(Scene& scene) {
    world_->sceneUnloading(scene);
}

Vec3 Physics::gravity() const {
    return world_->gravity();
}

void Physics::setGravity(Vec3 g) {
    world_->setGravity(g);
}

bool Physics::raycast(const Ray& ray, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                      bool queryTriggers) {
    return world_->raycast(ray.origin, ray.direction, maxDistance, &hit, layerMask, queryTriggers, nullptr);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                      bool queryTriggers) {
    return world_->raycast(origin, direction, maxDistance, &hit, layerMask, queryTriggers, nullptr);
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                      bool queryTriggers) {
    // The null hit pointer marks a plain yes or no question.
    return world_->raycast(origin, direction, maxDistance, nullptr, layerMask, queryTriggers, nullptr);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            bool queryTriggers) {
    std::vector<RaycastHit> all;
    // With a list to fill, the return value is not needed: an empty vector already says that
    // nothing was hit.
    world_->raycast(ray.origin, ray.direction, maxDistance, nullptr, layerMask, queryTriggers, &all);
    return all;
}

bool Physics::linecast(Vec3 from, Vec3 to, RaycastHit& hit, uint32_t layerMask, bool queryTriggers) {
    // The direction goes in unnormalised and the length separately as the limit: from (0,0,0) to
    // (3,0,4) casts along (3,0,4) for 5 metres. Equal end points give a zero direction and a zero
    // limit, which hits nothing.
    return world_->raycast(from, to - from, glm::length(to - from), &hit, layerMask, queryTriggers, nullptr);
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, bool queryTriggers) {
    return world_->sphereCast(origin, radius, direction, maxDistance, hit, layerMask, queryTriggers);
}

bool Physics::sphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         bool queryTriggers) {
    return world_->sphereCast(ray.origin, radius, ray.direction, maxDistance, hit, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                              bool queryTriggers) {
    return world_->overlapSphere(center, radius, layerMask, queryTriggers);
}

bool Physics::checkSphere(Vec3 center, float radius, uint32_t layerMask, bool queryTriggers) {
    // Gathers the full overlap list just to test it for emptiness, so it costs as much as
    // overlapSphere.
    return !world_->overlapSphere(center, radius, layerMask, queryTriggers).empty();
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    world_->ignoreLayers(layerA, layerB, ignore);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) const {
    // Layers are bits of a 32-bit mask, so 0 to 31 are valid; a pair with any other number reads
    // as not ignored.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return world_->layersIgnored(layerA, layerB);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    world_->ignorePair(a, b, ignore);
}

void Physics::setSleepThresholds(float linear, float angular) {
    world_->setSleepThresholds(linear, angular);
}

void Physics::setDebugDrawEnabled(bool on) {
    debugDraw_ = on;
    // The world does the recording, so the switch has to reach it along with the local flag.
    world_->setRecordCasts(on);
}

void Physics::drawDebug(const LineSink& line) {
    // Calling an empty std::function throws, so without a sink the world is not asked to draw.
    if (line) world_->drawDebug(line);
}

void Physics::sync() {
    world_->sync();
}

}  // namespace mischief
