// The Bullet world behind the physics service: construction and the registration of colliders, bodies
// and cars. The other stories of the same class live beside it: BulletStructure (shapes and bodies
// built from the components), BulletStep (sync, step, filtering), BulletContacts, BulletQueries,
// BulletVehicles and BulletDebugDraw.
#include "platform/physics/bullet/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <LinearMath/btAlignedAllocator.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "platform/physics/bullet/CapsuleBoxAlgorithm.h"
#include "platform/physics/bullet/MovingWorld.h"

namespace mischief::detail {

namespace {

class FilterCallback : public btOverlapFilterCallback {
  public:
    explicit FilterCallback(const BulletWorld& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.pairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

  private:
    const BulletWorld& world_;
};

class Dispatcher : public btCollisionDispatcher {
  public:
    Dispatcher(btCollisionConfiguration* c, BulletWorld& w) : btCollisionDispatcher(c), world_(w) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive()) return false;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
        return world_.pairAllowed(a, b) && !world_.noteTriggerHolding(a, b);
    }

  private:
    BulletWorld& world_;
};

// GJK leaves contact normals against box faces a few millionths off the face normal, which would
// make a body that stands still on flat ground creep sideways. A face contact gets the face normal.
void snapToBoxFace(btManifoldPoint& cp, const btCollisionObjectWrapper* w) {
    if (w->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
    const btMatrix3x3& basis = w->getWorldTransform().getBasis();
    const btVector3 local = cp.m_normalWorldOnB * basis;  // into the box's frame
    const int axis = local.absolute().maxAxis();
    if (std::abs(local[axis]) < 1 - 1e-4f) return;
    cp.m_normalWorldOnB = basis.getColumn(axis) * (local[axis] > 0 ? 1.0f : -1.0f);
}

bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    snapToBoxFace(cp, w0);
    snapToBoxFace(cp, w1);
    return true;
}

// Bullet's own aligned allocator pads every block with room to align it by hand and a pointer
// back, though malloc already aligns to the 16 bytes Bullet asks for: a few dozen bytes on every
// body, shape and broadphase record. Its blocks come from posix_memalign instead, which for 16
// bytes is plain malloc.
void* bulletAllocate(size_t size, int alignment) {
    void* block = nullptr;
    const size_t align = std::max(static_cast<size_t>(alignment), sizeof(void*));
    return posix_memalign(&block, align, size) == 0 ? block : nullptr;
}

void bulletFree(void* block) {
    std::free(block);
}

// Once per process, before the first world allocates anything (blocks must go back to the allocator
// they came from).
void useBulletAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(&bulletAllocate, &bulletFree);
        return true;
    }();
    (void)installed;
}

}  // namespace

uint64_t packId(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}

// ---------------------------------------------------------------- construction

BulletWorld::BulletWorld(Engine& engine) : engine_(engine) {
    useBulletAllocator();
    btDefaultCollisionConstructionInfo configInfo;
    configInfo.m_customCollisionAlgorithmMaxElementSize = sizeof(CapsuleBoxAlgorithm);
    config_ = std::make_unique<btDefaultCollisionConfiguration>(configInfo);
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
    penetration_ = std::make_unique<btGjkEpaPenetrationDepthSolver>();
    capsuleBox_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>(penetration_.get());
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, capsuleBox_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // New pairs are found once per step, tree against tree, rather than by a query per moved body.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
    filter_ = std::make_unique<FilterCallback>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ =
        std::make_unique<MovingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    gContactAddedCallback = &onContactAdded;
    // Predictable stepping: one solver pass per fixed step, no sub-stepping, no interpolation.
    world_->getSolverInfo().m_numIterations = 10;
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    for (auto& [t, proxies] : observed_) t->setObserver(nullptr);
    for (auto* vp : vehicleList_) {
        if (vp->vehicle) world_->removeVehicle(vp->vehicle.get());
        vp->car->proxy_ = nullptr;
    }
    for (auto& cp : colliderList_) {
        if (cp->inWorld) world_->removeRigidBody(cp->object.get());
        cp->collider->proxy_ = nullptr;
    }
    for (auto& bp : bodyList_) {
        if (bp->inWorld) world_->removeRigidBody(bp->body.get());
        bp->rb->proxy_ = nullptr;
    }
    vehicles_.clear();
    bodyList_.clear();
    colliderList_.clear();
}

// ---------------------------------------------------------------- registration

void BulletWorld::addCollider(Collider& c) {
    if (c.proxy_) return;
    ColliderProxy& cp = *colliderList_.emplace_back(std::make_unique<ColliderProxy>());
    cp.world = this;
    cp.collider = &c;
    cp.id = c.id();
    cp.serial = ++colliderSerial_;
    cp.tag.collider = &cp;
    c.proxy_ = &cp;
    markPending(cp);
    structureDirty_ = true;
}

void BulletWorld::endPairsOf(Collider& c, bool now) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a.get() == &c || it->second.b.get() == &c) {
            pendingExits_.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    if (now) colliderDestroyed(c);
}

void BulletWorld::removeCollider(Collider& c, bool deliverLater) {
    if (!c.proxy_) return;
    endPairsOf(c, !deliverLater);
    dropCollider(*c.proxy_);
    structureDirty_ = true;
}

void BulletWorld::colliderDestroyed(Collider& c) {
    // Exits still waiting for this collider go out now, while it exists.
    std::vector<PairState> mine;
    std::erase_if(pendingExits_, [&](const PairState& p) {
        if (p.a.get() != &c && p.b.get() != &c) return false;
        mine.push_back(p);
        return true;
    });
    for (const PairState& p : mine) deliverPair(p, 2, nullptr);
}

void BulletWorld::forgetCollider(Collider& c) {
    if (!c.proxy_) return;
    for (auto p = pairs_.begin(); p != pairs_.end();)
        p = (p->second.a.get() == &c || p->second.b.get() == &c) ? pairs_.erase(p) : std::next(p);
    dropCollider(*c.proxy_);
}

void BulletWorld::dropCollider(ColliderProxy& cp) {
    detachCollider(cp);
    if (cp.pending) std::erase(pending_, &cp);
    cp.collider->proxy_ = nullptr;
    std::erase_if(colliderList_, [&](const auto& p) { return p.get() == &cp; });
    retiredShapes_.clear();
    retiredMeshes_.clear();
}

void BulletWorld::addBody(Rigidbody& rb) {
    if (rb.proxy_) return;
    BodyProxy& bp = *bodyList_.emplace_back(std::make_unique<BodyProxy>());
    bp.world = this;
    bp.rb = &rb;
    bp.tag.body = &bp;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, &placeholder_);
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    bp.body = std::make_unique<btRigidBody>(info);
    bp.body->setUserPointer(&bp.tag);
    bp.body->setSleepingThresholds(sleepLinear_, sleepAngular_);
    rb.proxy_ = &bp;
    structureDirty_ = true;
    bodiesChanged_ = true;
}

void BulletWorld::removeBody(Rigidbody& rb) {
    if (!rb.proxy_) return;
    BodyProxy& bp = *rb.proxy_;
    // Its colliders fall back to static objects (or to a body further up) at the next sync; the
    // pairs they are in carry on or end there like any other change.
    for (const PackedList<ColliderProxy*>* riders : {&bp.solids, &bp.triggers})
        for (ColliderProxy* cp : std::vector<ColliderProxy*>(riders->begin(), riders->end()))
            attachCollider(*cp, nullptr);
    if (bp.vehicle) {
        if (bp.vehicle->vehicle) world_->removeVehicle(bp.vehicle->vehicle.get());
        bp.vehicle->vehicle.reset();
        bp.vehicle->body = nullptr;
        bp.vehicle->needsRebuild = true;
    }
    removeBodyFromWorld(bp);
    rb.proxy_ = nullptr;
    std::erase_if(bodyList_, [&](const auto& p) { return p.get() == &bp; });
    retiredShapes_.clear();
    structureDirty_ = true;
    bodiesChanged_ = true;
}

void BulletWorld::forgetBody(Rigidbody& rb) {
    removeBody(rb);
}

void BulletWorld::addCar(CarBody& car) {
    if (vehicles_.count(&car)) return;
    auto vp = std::make_unique<VehicleProxy>();
    vp->world = this;
    vp->car = &car;
    car.proxy_ = vp.get();
    vehicleList_.push_back(vp.get());
    vehicles_[&car] = std::move(vp);
    structureDirty_ = true;
    bodiesChanged_ = true;
}

void BulletWorld::removeCar(CarBody& car) {
    auto it = vehicles_.find(&car);
    if (it == vehicles_.end()) return;
    VehicleProxy& vp = *it->second;
    if (vp.vehicle) world_->removeVehicle(vp.vehicle.get());
    if (vp.body) vp.body->vehicle = nullptr;
    car.proxy_ = nullptr;
    std::erase(vehicleList_, &vp);
    vehicles_.erase(it);
}

void BulletWorld::forgetCar(CarBody& car) {
    removeCar(car);
}

void BulletWorld::sceneUnloading(Scene& scene) {
    // A scene going away reports no exits: its objects and whatever touched them part silently.
    auto inScene = [&](const Ref<Collider>& r) {
        Collider* c = r.get();
        return !c || &c->object().scene() == &scene;
    };
    for (auto it = pairs_.begin(); it != pairs_.end();)
        it = (inScene(it->second.a) || inScene(it->second.b)) ? pairs_.erase(it) : std::next(it);
    std::erase_if(pendingExits_, [&](const PairState& p) { return inScene(p.a) || inScene(p.b); });
}

}  // namespace mischief::detail
