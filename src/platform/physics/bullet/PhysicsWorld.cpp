// The Bullet world behind the physics service: registration, the per-step sync between components
// and Bullet objects, contact reporting and the queries.
#include "platform/physics/bullet/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/bullet/BulletConvert.h"

namespace mischief::detail {

uint64_t packId(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}

namespace {

// Contact points up to this far apart still count as touching, so resting contacts do not flicker.
constexpr float kContactSlop = 0.01f;
constexpr float kMargin = 0.04f;

const ObjectTag* tagOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class FilterCallback : public btOverlapFilterCallback {
  public:
    explicit FilterCallback(const PhysicsWorld& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world_.pairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

  private:
    const PhysicsWorld& world_;
};

class Dispatcher : public btCollisionDispatcher {
  public:
    Dispatcher(btCollisionConfiguration* c, const PhysicsWorld& w) : btCollisionDispatcher(c), world_(w) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive()) return false;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
        return world_.pairAllowed(a, b);
    }

  private:
    const PhysicsWorld& world_;
};

// Bullet's own vehicle raycaster hits triggers and the chassis; this one asks our filtered query.
class VehicleRaycaster : public btVehicleRaycaster {
  public:
    VehicleRaycaster(PhysicsWorld& w, const btCollisionObject* chassis) : world_(w), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct CB : btCollisionWorld::ClosestRayResultCallback {
            CB(const btVector3& f, const btVector3& t, const btCollisionObject* self)
                : ClosestRayResultCallback(f, t), self_(self) {}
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
    PhysicsWorld& world_;
    const btCollisionObject* chassis_;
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

int layerOfTag(const ObjectTag& t) {
    if (t.collider) return t.collider->collider->object().layer();
    if (t.body) return t.body->rb->object().layer();
    return 0;
}

Vec3 componentMask(bool x, bool y, bool z) {
    return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
}

float shapeVolume(const ScaledShape& s) {
    switch (s.kind) {
        case ColliderShape::Sphere:
            return 4.18879f * s.radius * s.radius * s.radius;
        case ColliderShape::Capsule:
            return 4.18879f * s.radius * s.radius * s.radius +
                   3.14159f * s.radius * s.radius * 2 * s.halfSegment;
        default:
            return 8 * s.half.x * s.half.y * s.half.z;
    }
}

// Receivers of a contact on `c`: its object and, when the collider sits below its body, the body's.
std::vector<SceneObject*> receiversOf(Collider& c) {
    std::vector<SceneObject*> out{&c.object()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->object() != &c.object())
        out.push_back(&rb->object());
    return out;
}

template <class Fn>
void forEachReceiver(Collider& self, Fn&& fn) {
    for (SceneObject* o : receiversOf(self)) {
        if (o->isDestroyed()) continue;
        std::vector<Ref<Component>> comps;
        comps.reserve(o->components().size());
        for (auto& c : o->components()) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || !c->enabled()) continue;
            try {
                fn(*c);
            } catch (const std::exception& e) {
                Log::error(std::string(c->typeName()) + " on " + o->path() +
                           " failed in a contact hook: " + e.what());
            }
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- construction

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<FilterCallback>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    gContactAddedCallback = &onContactAdded;
    // Predictable stepping: one solver pass per fixed step, no sub-stepping, no interpolation.
    world_->getSolverInfo().m_numIterations = 10;
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto* vp : vehicleList_) {
        if (vp->vehicle) world_->removeVehicle(vp->vehicle.get());
        vp->car->proxy_ = nullptr;
    }
    for (auto* cp : colliderList_) {
        if (cp->inWorld) world_->removeRigidBody(cp->object.get());
        cp->collider->proxy_ = nullptr;
    }
    for (auto* bp : bodyList_) {
        if (bp->inWorld) world_->removeRigidBody(bp->body.get());
        bp->rb->proxy_ = nullptr;
    }
    vehicles_.clear();
    bodies_.clear();
    colliders_.clear();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider& c) {
    if (colliders_.count(&c)) return;
    auto cp = std::make_unique<ColliderProxy>();
    cp->world = this;
    cp->collider = &c;
    cp->id = c.id();
    cp->tag.collider = cp.get();
    c.proxy_ = cp.get();
    colliderList_.push_back(cp.get());
    colliders_[&c] = std::move(cp);
    structureDirty_ = true;
}

void PhysicsWorld::endPairsOf(Collider& c, bool now) {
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

void PhysicsWorld::removeCollider(Collider& c, bool deliverLater) {
    auto it = colliders_.find(&c);
    if (it == colliders_.end()) return;
    endPairsOf(c, !deliverLater);
    dropCollider(it);
    structureDirty_ = true;
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    // Exits still waiting for this collider go out now, while it exists.
    std::vector<PairState> mine;
    std::erase_if(pendingExits_, [&](const PairState& p) {
        if (p.a.get() != &c && p.b.get() != &c) return false;
        mine.push_back(p);
        return true;
    });
    for (const PairState& p : mine) deliverPair(p, 2, nullptr);
}

void PhysicsWorld::forgetCollider(Collider& c) {
    auto it = colliders_.find(&c);
    if (it == colliders_.end()) return;
    for (auto p = pairs_.begin(); p != pairs_.end();)
        p = (p->second.a.get() == &c || p->second.b.get() == &c) ? pairs_.erase(p) : std::next(p);
    dropCollider(it);
}

void PhysicsWorld::dropCollider(ColliderMap::iterator it) {
    ColliderProxy& cp = *it->second;
    detachCollider(cp);
    cp.collider->proxy_ = nullptr;
    std::erase(colliderList_, &cp);
    colliders_.erase(it);
    retiredShapes_.clear();
    retiredMeshes_.clear();
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (bodies_.count(&rb)) return;
    auto bp = std::make_unique<BodyProxy>();
    bp->world = this;
    bp->rb = &rb;
    bp->tag.body = bp.get();
    bp->placeholder = std::make_unique<btSphereShape>(0.05f);
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, bp->placeholder.get());
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_friction = 0.6f;
    info.m_restitution = 0;
    bp->body = std::make_unique<btRigidBody>(info);
    bp->body->setUserPointer(&bp->tag);
    bp->body->setSleepingThresholds(sleepLinear_, sleepAngular_);
    rb.proxy_ = bp.get();
    bodyList_.push_back(bp.get());
    bodies_[&rb] = std::move(bp);
    structureDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    auto it = bodies_.find(&rb);
    if (it == bodies_.end()) return;
    BodyProxy& bp = *it->second;
    // Its colliders fall back to static objects (or to a body further up) at the next sync; the
    // pairs they are in carry on or end there like any other change.
    for (ColliderProxy* cp : std::vector<ColliderProxy*>(bp.solids)) attachCollider(*cp, nullptr);
    for (ColliderProxy* cp : std::vector<ColliderProxy*>(bp.triggers)) attachCollider(*cp, nullptr);
    if (bp.vehicle) {
        if (bp.vehicle->vehicle) world_->removeVehicle(bp.vehicle->vehicle.get());
        bp.vehicle->vehicle.reset();
        bp.vehicle->body = nullptr;
        bp.vehicle->needsRebuild = true;
    }
    removeBodyFromWorld(bp);
    rb.proxy_ = nullptr;
    std::erase(bodyList_, &bp);
    bodies_.erase(it);
    retiredShapes_.clear();
    structureDirty_ = true;
}

void PhysicsWorld::forgetBody(Rigidbody& rb) {
    removeBody(rb);
}

void PhysicsWorld::addCar(CarBody& car) {
    if (vehicles_.count(&car)) return;
    auto vp = std::make_unique<VehicleProxy>();
    vp->world = this;
    vp->car = &car;
    car.proxy_ = vp.get();
    vehicleList_.push_back(vp.get());
    vehicles_[&car] = std::move(vp);
    structureDirty_ = true;
}

void PhysicsWorld::removeCar(CarBody& car) {
    auto it = vehicles_.find(&car);
    if (it == vehicles_.end()) return;
    VehicleProxy& vp = *it->second;
    if (vp.vehicle) world_->removeVehicle(vp.vehicle.get());
    if (vp.body) vp.body->vehicle = nullptr;
    car.proxy_ = nullptr;
    std::erase(vehicleList_, &vp);
    vehicles_.erase(it);
}

void PhysicsWorld::forgetCar(CarBody& car) {
    removeCar(car);
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
    // A scene going away reports no exits: its objects and whatever touched them part silently.
    auto inScene = [&](const Ref<Collider>& r) {
        Collider* c = r.get();
        return !c || &c->object().scene() == &scene;
    };
    for (auto it = pairs_.begin(); it != pairs_.end();)
        it = (inScene(it->second.a) || inScene(it->second.b)) ? pairs_.erase(it) : std::next(it);
    std::erase_if(pendingExits_, [&](const PairState& p) { return inScene(p.a) || inScene(p.b); });
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::detachCollider(ColliderProxy& cp) {
    if (BodyProxy* old = cp.body) {
        std::erase(old->solids, &cp);
        std::erase(old->triggers, &cp);
        cp.body = nullptr;
        cp.childIndex = -1;
        cp.tag.body = nullptr;
        rebuildBody(*old);  // at once: its compound still points at this collider's shape
    }
    removeColliderObject(cp);
}

void PhysicsWorld::attachCollider(ColliderProxy& cp, BodyProxy* body) {
    if (cp.body == body && (body || cp.inWorld)) return;
    detachCollider(cp);
    cp.body = body;
    cp.tag.body = body;
    cp.stamp = ~0ull;
    if (body && !cp.key.trigger) {
        body->solids.push_back(&cp);
        body->needsRebuild = true;
    } else if (cp.shape) {
        addColliderObject(cp);
    }
}

void PhysicsWorld::resolveStructure() {
    structureDirty_ = false;
    for (ColliderProxy* cp : colliderList_) {
        Collider& c = *cp->collider;
        BodyProxy* target = nullptr;
        if (c.shape() != ColliderShape::Plane && c.shape() != ColliderShape::Mesh) {
            if (Rigidbody* rb = c.attachedRigidbody()) {
                auto it = bodies_.find(rb);
                if (it != bodies_.end()) target = it->second.get();
            }
        } else if (c.attachedRigidbody() && !cp->warnedStatic) {
            cp->warnedStatic = true;
            Log::warning(std::string(c.typeName()) + " on " + c.object().path() +
                         " is static level geometry; it does not move with the Rigidbody above it.");
        }
        if (!cp->shape) continue;  // placed once it has a shape
        if (target != cp->body || (!target && !cp->inWorld)) attachCollider(*cp, target);
        if (target && cp->key.trigger &&
            std::find(target->triggers.begin(), target->triggers.end(), cp) == target->triggers.end()) {
            target->triggers.push_back(cp);
        }
    }
    for (VehicleProxy* vp : vehicleList_) {
        BodyProxy* body = nullptr;
        if (Rigidbody* rb = vp->car->object().getComponent<Rigidbody>()) {
            auto it = bodies_.find(rb);
            if (it != bodies_.end()) body = it->second.get();
        }
        if (body != vp->body) {
            if (vp->vehicle) world_->removeVehicle(vp->vehicle.get());
            vp->vehicle.reset();
            if (vp->body) vp->body->vehicle = nullptr;
            vp->body = body;
            if (body) body->vehicle = vp;
            vp->needsRebuild = true;
        }
    }
}

bool PhysicsWorld::buildShape(ColliderProxy& cp) {
    const Collider& c = *cp.collider;
    const ScaledShape s = scaledShape(c);
    std::unique_ptr<btCollisionShape> shape;
    cp.shapeCenter = s.center;
    switch (s.kind) {
        case ColliderShape::Box:
        case ColliderShape::Plane: {
            auto box = std::make_unique<btBoxShape>(toBt(s.half));
            box->setMargin(std::min(kMargin, 0.5f * std::min({s.half.x, s.half.y, s.half.z})));
            box->setImplicitShapeDimensions(toBt(s.half) - btVector3(1, 1, 1) * box->getMargin());
            shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere:
            shape = std::make_unique<btSphereShape>(s.radius);
            break;
        case ColliderShape::Capsule:
            if (s.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
            else if (s.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
            else
                shape = std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
            break;
        case ColliderShape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            cp.meshVerts.clear();
            cp.meshIdx.clear();
            for (Vec3 v : m.vertices) {
                const Vec3 w = (v + c.center) * s.scale;
                cp.meshVerts.insert(cp.meshVerts.end(), {w.x, w.y, w.z});
            }
            for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                const int a = m.triangles[i], b = m.triangles[i + 1], d = m.triangles[i + 2];
                const int n = static_cast<int>(m.vertices.size());
                if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                cp.meshIdx.insert(cp.meshIdx.end(), {a, b, d});
            }
            cp.shapeCenter = Vec3(0);
            if (cp.meshIdx.empty()) {
                Log::warning("MeshCollider on " + c.object().path() +
                             " has no usable triangles; it collides with nothing.");
                if (cp.shape) retiredShapes_.push_back(std::move(cp.shape));
                if (cp.meshArray) retiredMeshes_.push_back(std::move(cp.meshArray));
                return false;
            }
            if (cp.meshArray) retiredMeshes_.push_back(std::move(cp.meshArray));
            cp.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(cp.meshIdx.size() / 3), cp.meshIdx.data(), 3 * sizeof(int),
                static_cast<int>(cp.meshVerts.size() / 3), cp.meshVerts.data(), 3 * sizeof(float));
            shape = std::make_unique<btBvhTriangleMeshShape>(cp.meshArray.get(), true);
            break;
        }
    }
    if (cp.shape) retiredShapes_.push_back(std::move(cp.shape));
    cp.shape = std::move(shape);
    return true;
}

void PhysicsWorld::addColliderObject(ColliderProxy& cp) {
    if (!cp.shape) return;
    if (!cp.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, cp.shape.get());
        info.m_friction = 0.6f;
        cp.object = std::make_unique<btRigidBody>(info);
        cp.object->setUserPointer(&cp.tag);
    } else {
        cp.object->setCollisionShape(cp.shape.get());
    }
    int flags = cp.object->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (cp.key.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger that rides on a body is moved every step: kinematic, never asleep.
    flags |= cp.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    cp.object->setCollisionFlags(flags);
    placeColliderObject(cp);
    world_->addRigidBody(cp.object.get());
    if (cp.body) cp.object->setActivationState(DISABLE_DEACTIVATION);
    cp.inWorld = true;
}

void PhysicsWorld::removeColliderObject(ColliderProxy& cp) {
    if (cp.inWorld && cp.object) world_->removeRigidBody(cp.object.get());
    cp.inWorld = false;
}

btTransform PhysicsWorld::objectWorld(const Transform& t) const {
    return toBt(t.position(), t.rotation());
}

void PhysicsWorld::placeColliderObject(ColliderProxy& cp) {
    if (!cp.object) return;
    const Transform& t = cp.collider->object().transform();
    const Quat r = t.rotation();
    const btTransform xf = toBt(t.position() + r * cp.shapeCenter, r);
    cp.object->setWorldTransform(xf);
    cp.object->setInterpolationWorldTransform(xf);
    if (cp.inWorld) {
        world_->updateSingleAabb(cp.object.get());
        if (!cp.body) {
            // A moved static object has to be looked at again by sleeping neighbours.
            cp.object->forceActivationState(ACTIVE_TAG);
            cp.object->setDeactivationTime(0);
        }
    }
    cp.stamp = t.changeStamp();
}

void PhysicsWorld::rebuildBody(BodyProxy& bp) {
    bp.needsRebuild = false;
    const bool wasIn = bp.inWorld;
    removeBodyFromWorld(bp);
    const Transform& bt = bp.rb->object().transform();
    const Vec3 bodyPos = bt.position();
    const Quat bodyRot = bt.rotation();
    const Quat inv = glm::inverse(bodyRot);

    struct Child {
        ColliderProxy* cp;
        Vec3 pos;
        Quat rot;
        float volume;
    };
    std::vector<Child> children;
    for (ColliderProxy* cp : bp.solids) {
        if (!cp->shape) continue;
        const Transform& ct = cp->collider->object().transform();
        const Quat cr = ct.rotation();
        const Vec3 wc = ct.position() + cr * cp->shapeCenter;
        children.push_back({cp, inv * (wc - bodyPos), inv * cr, shapeVolume(scaledShape(*cp->collider))});
    }
    Vec3 com(0);
    float total = 0;
    for (auto& c : children) {
        com += c.pos * c.volume;
        total += c.volume;
    }
    com = total > 0 ? com / total : Vec3(0);
    bp.comLocal = com;

    if (bp.compound) retiredShapes_.push_back(std::move(bp.compound));
    if (children.empty()) {
        bp.body->setCollisionShape(bp.placeholder.get());
    } else if (children.size() == 1 && &children[0].cp->collider->object() == &bp.rb->object()) {
        // The common body: one collider on its own object. Its shape serves directly, centred on the
        // centre of mass, which spares Bullet the compound's indirection in every test.
        children[0].cp->childIndex = 0;
        bp.body->setCollisionShape(children[0].cp->shape.get());
    } else {
        bp.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
        for (size_t i = 0; i < children.size(); ++i) {
            bp.compound->addChildShape(toBt(children[i].pos - com, children[i].rot),
                                       children[i].cp->shape.get());
            children[i].cp->childIndex = static_cast<int>(i);
        }
        bp.body->setCollisionShape(bp.compound.get());
    }
    // Solids without a shape yet (none built) keep index -1.
    for (ColliderProxy* cp : bp.solids)
        if (!cp->shape) cp->childIndex = -1;
    bp.appliedMass = -1;  // mass properties follow the new shape
    applyBodyFields(bp);
    placeBodyFromTransform(bp);
    (void)wasIn;
    addBodyToWorld(bp);
    if (bp.vehicle) bp.vehicle->needsRebuild = true;
}

void PhysicsWorld::addBodyToWorld(BodyProxy& bp) {
    if (bp.inWorld) return;
    world_->addRigidBody(bp.body.get());
    if (bp.appliedKinematic) bp.body->setActivationState(DISABLE_DEACTIVATION);
    bp.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodyProxy& bp) {
    if (!bp.inWorld) return;
    world_->removeRigidBody(bp.body.get());
    bp.inWorld = false;
}

void PhysicsWorld::applyBodyFields(BodyProxy& bp) {
    Rigidbody& rb = *bp.rb;
    btRigidBody& b = *bp.body;
    const float mass = std::isfinite(rb.mass) ? std::max(rb.mass, 1e-7f) : 1.0f;
    const bool kinematic = rb.isKinematic;
    if (kinematic != bp.appliedKinematic || mass != bp.appliedMass || rb.inertiaTensor != bp.appliedInertia) {
        // Bullet files static, kinematic and dynamic objects differently: take it out to switch.
        const bool wasIn = bp.inWorld;
        removeBodyFromWorld(bp);
        if (kinematic) {
            b.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (rb.inertiaTensor != Vec3{0, 0, 0})
                inertia = toBt(rb.inertiaTensor);
            else
                b.getCollisionShape()->calculateLocalInertia(mass, inertia);
            b.setMassProps(mass, inertia);
        }
        int flags = b.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (bp.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.setCollisionFlags(flags);
        b.updateInertiaTensor();
        bp.appliedKinematic = kinematic;
        bp.appliedMass = mass;
        bp.appliedInertia = rb.inertiaTensor;
        bp.appliedConstraints = static_cast<RigidbodyConstraints>(-1);  // factors scale the new mass
        if (wasIn) addBodyToWorld(bp);
        if (kinematic)
            b.setActivationState(DISABLE_DEACTIVATION);
        else
            b.forceActivationState(ACTIVE_TAG);
        bp.appliedGravity = !rb.useGravity;  // re-applied below
    }
    if (rb.useGravity != bp.appliedGravity) {
        if (rb.useGravity) {
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(world_->getGravity());
        } else {
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
        bp.appliedGravity = rb.useGravity;
        if (!kinematic) b.activate(true);
    }
    if (rb.constraints != bp.appliedConstraints) {
        using C = RigidbodyConstraints;
        const C c = rb.constraints;
        b.setLinearFactor(toBt(componentMask(hasAll(c, C::FreezePositionX), hasAll(c, C::FreezePositionY),
                                             hasAll(c, C::FreezePositionZ))));
        b.setAngularFactor(toBt(componentMask(hasAll(c, C::FreezeRotationX), hasAll(c, C::FreezeRotationY),
                                              hasAll(c, C::FreezeRotationZ))));
        bp.appliedConstraints = c;
    }
}

void PhysicsWorld::placeBodyFromTransform(BodyProxy& bp) {
    const Transform& t = bp.rb->object().transform();
    const Quat r = t.rotation();
    const btTransform xf = toBt(t.position() + r * bp.comLocal, r);
    bp.body->setWorldTransform(xf);
    bp.body->setInterpolationWorldTransform(xf);
    bp.body->setCenterOfMassTransform(xf);
    if (bp.inWorld) world_->updateSingleAabb(bp.body.get());
    if (!bp.appliedKinematic) bp.body->activate(true);
    bp.stamp = t.changeStamp();
}

Vec3 PhysicsWorld::bodyPosition(const BodyProxy& p) const {
    return toVec(p.body->getCenterOfMassPosition());
}

glm::mat3 PhysicsWorld::inverseInertiaWorld(const BodyProxy& p) const {
    const btMatrix3x3& m = p.body->getInvInertiaTensorWorld();
    glm::mat3 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}

bool PhysicsWorld::isSleeping(const BodyProxy& p) const {
    return p.body->getActivationState() == ISLAND_SLEEPING;
}

// ---------------------------------------------------------------- sync and step

void PhysicsWorld::sync(bool forStep, float dt) {
    // Shapes whose fields or scale changed; a trigger flag change moves the collider between the
    // body's compound and an object of its own.
    std::vector<ColliderProxy*> rebuilt;
    for (ColliderProxy* cp : colliderList_) {
        const Collider& c = *cp->collider;
        // Fields are cheap to compare every step; the scale only when the transform changed.
        const uint64_t stamp = c.object().transform().changeStamp();
        if (stamp != cp->scaleStamp) {
            cp->scale = c.object().transform().lossyScale();
            cp->scaleStamp = stamp;
        }
        ShapeKey k;
        k.kind = c.shape();
        k.center = c.center;
        k.scale = cp->scale;
        k.trigger = c.isTrigger;
        switch (k.kind) {
            case ColliderShape::Box:
                k.dims = static_cast<const BoxCollider&>(c).size;
                break;
            case ColliderShape::Sphere:
                k.dims = Vec3(static_cast<const SphereCollider&>(c).radius);
                break;
            case ColliderShape::Capsule: {
                auto& cap = static_cast<const CapsuleCollider&>(c);
                k.dims = {cap.radius, cap.height, 0};
                k.direction = cap.direction;
                break;
            }
            case ColliderShape::Plane: {
                auto& p = static_cast<const PlaneCollider&>(c);
                k.dims = {p.size.x, p.thickness, p.size.y};
                break;
            }
            case ColliderShape::Mesh: {
                auto& m = static_cast<const MeshCollider&>(c);
                k.meshVerts = m.vertices.size();
                k.meshTris = m.triangles.size();
                k.meshData = m.vertices.data();
                break;
            }
        }
        if (k == cp->key && (cp->shape || cp->key.kind == ColliderShape::Mesh)) continue;
        if (k.trigger != cp->key.trigger || !cp->shape) structureDirty_ = true;
        cp->key = k;
        buildShape(*cp);
        rebuilt.push_back(cp);
    }
    for (BodyProxy* bp : bodyList_)
        if (bp->rb->isKinematic != bp->appliedKinematic) bp->needsRebuild = true;

    if (structureDirty_) {
        // A trigger flag flip: take the collider out of wherever it was and place it anew.
        for (ColliderProxy* cp : rebuilt) {
            const bool inSolids = cp->body && std::find(cp->body->solids.begin(), cp->body->solids.end(),
                                                        cp) != cp->body->solids.end();
            if (cp->body && inSolids == cp->key.trigger) detachCollider(*cp);
        }
        resolveStructure();
    }
    for (ColliderProxy* cp : rebuilt) {
        if (cp->body && !cp->key.trigger) {
            cp->body->needsRebuild = true;
        } else if (cp->shape) {
            removeColliderObject(*cp);
            addColliderObject(*cp);
        } else {
            removeColliderObject(*cp);
        }
    }
    for (BodyProxy* bp : bodyList_)
        if (bp->needsRebuild) rebuildBody(*bp);
    retiredShapes_.clear();
    retiredMeshes_.clear();

    for (BodyProxy* bp : bodyList_) {
        applyBodyFields(*bp);
        if (bp->rb->object().transform().changeStamp() != bp->stamp) placeBodyFromTransform(*bp);
        // Solids on child objects that moved relative to the body.
        if (bp->compound && bp->body->getCollisionShape() == bp->compound.get()) {
            const Transform& bt = bp->rb->object().transform();
            const Quat inv = glm::inverse(bt.rotation());
            bool changed = false;
            for (ColliderProxy* cp : bp->solids) {
                if (cp->childIndex < 0 || &cp->collider->object() == &bp->rb->object()) continue;
                const Transform& ct = cp->collider->object().transform();
                const Vec3 wc = ct.position() + ct.rotation() * cp->shapeCenter;
                const btTransform want = toBt(inv * (wc - bt.position()) - bp->comLocal, inv * ct.rotation());
                const btTransform& have = bp->compound->getChildTransform(cp->childIndex);
                if ((want.getOrigin() - have.getOrigin()).length2() > 1e-10f ||
                    std::abs(std::abs(want.getRotation().dot(have.getRotation())) - 1) > 1e-6f) {
                    bp->compound->updateChildTransform(cp->childIndex, want, false);
                    changed = true;
                }
            }
            if (changed) {
                bp->compound->recalculateLocalAabb();
                if (bp->inWorld) world_->updateSingleAabb(bp->body.get());
            }
        }
    }
    for (ColliderProxy* cp : colliderList_) {
        if (!cp->object || !cp->inWorld) continue;
        if (cp->body || cp->collider->object().transform().changeStamp() != cp->stamp)
            placeColliderObject(*cp);
    }
    if (forStep) {
        for (BodyProxy* bp : bodyList_) prepareBodyForStep(*bp, dt);
        updateVehicles(dt);
    }
}

void PhysicsWorld::prepareBodyForStep(BodyProxy& bp, float dt) {
    Rigidbody& rb = *bp.rb;
    btRigidBody& b = *bp.body;
    if (bp.appliedKinematic) {
        const Transform& t = rb.object().transform();
        Vec3 pos = t.position();
        Quat rot = t.rotation();
        Vec3 v(0), w(0);
        if (rb.hasMoveTarget_ && dt > 0) {
            v = (rb.moveTarget_ - pos) / dt;
            pos = rb.moveTarget_;
        }
        if (rb.hasRotateTarget_ && dt > 0) {
            const Quat d = rb.rotateTarget_ * glm::inverse(rot);
            const float angle = glm::angle(d);
            if (angle > 1e-6f)
                w = glm::axis(d) * (angle > glm::pi<float>() ? angle - 2 * glm::pi<float>() : angle) / dt;
            rot = rb.rotateTarget_;
        }
        // Bullet derives a kinematic body's velocity from its previous (interpolation) pose and
        // the new one, so what it pushes feels the sweep.
        const btTransform xf = toBt(pos + rot * bp.comLocal, rot);
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.setWorldTransform(xf);
        (void)w;
        bp.preVelocity = v;
        if (bp.inWorld) world_->updateSingleAabb(&b);
    } else {
        if (rb.hasMoveTarget_ || rb.hasRotateTarget_) {
            const Transform& t = rb.object().transform();
            const Vec3 pos = rb.hasMoveTarget_ ? rb.moveTarget_ : t.position();
            const Quat rot = rb.hasRotateTarget_ ? rb.rotateTarget_ : t.rotation();
            const btTransform xf = toBt(pos + rot * bp.comLocal, rot);
            b.setWorldTransform(xf);
            b.setInterpolationWorldTransform(xf);
            if (bp.inWorld) world_->updateSingleAabb(&b);
            b.activate(true);
        }
        const float m = std::max(bp.appliedMass, 1e-7f);
        const glm::mat3 invI = inverseInertiaWorld(bp);
        Vec3 v = rb.velocity_ + (rb.force_ / m + rb.acceleration_) * dt;
        Vec3 w = rb.angularVelocity_ + (invI * rb.torque_ + rb.angularAcceleration_) * dt +
                 invI * rb.angularImpulse_;
        v *= toVec(b.getLinearFactor());
        w *= toVec(b.getAngularFactor());
        v *= std::max(0.0f, 1.0f - rb.drag * dt);
        w *= std::max(0.0f, 1.0f - rb.angularDrag * dt);
        if (!finite(v)) v = Vec3(0);
        if (!finite(w)) w = Vec3(0);
        b.setLinearVelocity(toBt(v));
        b.setAngularVelocity(toBt(w));
        if (rb.stateDirty_) b.activate(true);
        if (rb.wantSleep_) {
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.forceActivationState(ISLAND_SLEEPING);
            v = w = Vec3(0);
        }
        rb.velocity_ = v;
        rb.angularVelocity_ = w;
        bp.preVelocity = v;
    }
    rb.force_ = rb.acceleration_ = rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = Vec3(0);
    rb.stateDirty_ = false;
    rb.wantSleep_ = false;
}

void PhysicsWorld::writeBackBody(BodyProxy& bp) {
    Rigidbody& rb = *bp.rb;
    btRigidBody& b = *bp.body;
    Transform& t = rb.object().transform();
    if (bp.appliedKinematic) {
        if (rb.hasMoveTarget_ || rb.hasRotateTarget_) {
            const btTransform& xf = b.getWorldTransform();
            const Quat r = toQuat(xf.getRotation());
            t.setPositionAndRotation(toVec(xf.getOrigin()) - r * bp.comLocal, r);
        }
    } else {
        if (b.isActive() || rb.hasMoveTarget_ || rb.hasRotateTarget_) {
            const btTransform& xf = b.getWorldTransform();
            Quat r = glm::normalize(toQuat(xf.getRotation()));
            t.setPositionAndRotation(toVec(xf.getOrigin()) - r * bp.comLocal, r);
        }
        rb.velocity_ = toVec(b.getLinearVelocity());
        rb.angularVelocity_ = toVec(b.getAngularVelocity());
    }
    rb.hasMoveTarget_ = rb.hasRotateTarget_ = false;
    bp.stamp = t.changeStamp();
}

void PhysicsWorld::step(float dt) {
    sync(true, dt);
    world_->stepSimulation(dt, 0, dt);
    for (BodyProxy* bp : bodyList_) writeBackBody(*bp);
    for (VehicleProxy* vp : vehicleList_) writeBackVehicle(*vp);
    reportContacts();
}

// ---------------------------------------------------------------- filtering

void PhysicsWorld::ignoreLayers(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    refilterPairs();
}

void PhysicsWorld::refilterPairs() {
    // Pairs the filter now refuses are dropped at once; new ones are filtered from now on.
    struct Cleaner : btOverlapCallback {
        const PhysicsWorld& w;
        explicit Cleaner(const PhysicsWorld& w) : w(w) {}
        bool processOverlap(btBroadphasePair& pair) override {
            return !w.pairAllowed(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                  static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } cleaner(*this);
    broadphase_->getOverlappingPairCache()->processAllOverlappingPairs(&cleaner, dispatcher_.get());
}

void PhysicsWorld::ignorePair(Collider& a, Collider& b, bool ignore) {
    const uint64_t x = packId(a.id()), y = packId(b.id());
    const std::pair<uint64_t, uint64_t> key = std::minmax(x, y);
    if (ignore)
        ignoredPairs_.insert(key);
    else
        ignoredPairs_.erase(key);
    refilterPairs();
}

bool PhysicsWorld::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const ObjectTag* ta = tagOf(a);
    const ObjectTag* tb = tagOf(b);
    if (!ta || !tb) return true;  // a query's own object
    if (ta->body && ta->body == tb->body) return false;
    const bool aTrig = ta->collider && ta->collider->key.trigger;
    const bool bTrig = tb->collider && tb->collider->key.trigger;
    if (!ta->body && !tb->body) return false;
    const bool aDyn = ta->body && !ta->body->appliedKinematic;
    const bool bDyn = tb->body && !tb->body->appliedKinematic;
    if (!aTrig && !bTrig && !aDyn && !bDyn) return false;
    if (!ta->collider && ta->body->solids.empty()) return false;
    if (!tb->collider && tb->body->solids.empty()) return false;
    if (layersIgnored(layerOfTag(*ta), layerOfTag(*tb))) return false;
    if (!ignoredPairs_.empty()) {
        auto idsOf = [](const ObjectTag& t) {
            std::vector<uint64_t> ids;
            if (t.collider)
                ids.push_back(packId(t.collider->id));
            else
                for (ColliderProxy* cp : t.body->solids) ids.push_back(packId(cp->id));
            return ids;
        };
        for (uint64_t x : idsOf(*ta))
            for (uint64_t y : idsOf(*tb))
                if (ignoredPairs_.count(std::minmax(x, y))) return false;
    }
    return true;
}

void PhysicsWorld::setSleepThresholds(float linear, float angular) {
    sleepLinear_ = linear;
    sleepAngular_ = angular;
    for (BodyProxy* bp : bodyList_) bp->body->setSleepingThresholds(linear, angular);
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
    const ObjectTag* t = tagOf(o);
    if (!t) return nullptr;
    if (t->collider) return t->collider->collider;
    if (!t->body) return nullptr;
    const auto& solids = t->body->solids;
    for (ColliderProxy* cp : solids)
        if (cp->childIndex == childIndex && childIndex >= 0) return cp->collider;
    if (solids.size() == 1) return solids[0]->collider;
    return nullptr;
}

// ---------------------------------------------------------------- contacts

bool PhysicsWorld::listens(ColliderProxy* cp, Collider& c) {
    if (cp && cp->listenStep == stepCount_) return cp->listens;
    // Only components other than the physics ones can have contact hooks worth calling.
    bool any = false;
    for (SceneObject* o : receiversOf(c))
        for (auto& comp : o->components()) {
            const Component* k = comp.get();
            if (!dynamic_cast<const Collider*>(k) && !dynamic_cast<const Rigidbody*>(k) &&
                !dynamic_cast<const CarBody*>(k))
                any = true;
        }
    if (cp) {
        cp->listenStep = stepCount_;
        cp->listens = any;
    }
    return any;
}

void PhysicsWorld::reportContacts() {
    ++stepCount_;
    deliverPendingExits();

    // Gather this step's touching pairs. The buffers keep their capacity from step to step.
    size_t used = 0;
    accumIndex_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        if (!tagOf(oa) || !tagOf(ob)) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactSlop) continue;
            Collider* ca = colliderOf(oa, pt.m_index0);
            Collider* cb = colliderOf(ob, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            uint64_t ka = packId(ca->id()), kb = packId(cb->id());
            const bool swapped = kb < ka;
            if (swapped) {
                std::swap(ka, kb);
                std::swap(ca, cb);
            }
            const PairKey key{ka, kb};
            if (!ignoredPairs_.empty() && ignoredPairs_.count({ka, kb})) continue;
            auto [slot, fresh] = accumIndex_.try_emplace(key, used);
            if (fresh) {
                if (used == accums_.size()) accums_.emplace_back();
                ContactAccum& acc = accums_[used++];
                acc.key = key;
                acc.a = ca;
                acc.b = cb;
                acc.trigger = ca->isTrigger || cb->isTrigger;
                acc.points.clear();
                acc.impulseOnA = Vec3(0);
                acc.listened = listens(ca->proxy_, *ca) || listens(cb->proxy_, *cb);
            }
            ContactAccum& acc = accums_[slot->second];
            if (acc.trigger || !acc.listened) continue;
            // m_normalWorldOnB points from B towards A (Bullet's A and B, before our ordering).
            const Vec3 nOnA = toVec(pt.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            ContactPoint cpt;
            cpt.point = (toVec(pt.getPositionWorldOnA()) + toVec(pt.getPositionWorldOnB())) * 0.5f;
            cpt.normal = nOnA;
            cpt.separation = pt.getDistance();
            cpt.thisCollider = ca;
            cpt.otherCollider = cb;
            acc.points.push_back(cpt);
            acc.impulseOnA += nOnA * pt.getAppliedImpulse();
        }
    }
    order_.clear();
    for (size_t i = 0; i < used; ++i) order_.push_back(&accums_[i]);
    std::sort(order_.begin(), order_.end(),
              [](const ContactAccum* x, const ContactAccum* y) { return x->key < y->key; });

    struct Event {
        PairState pair;
        int phase;  // 0 enter, 1 stay, 2 exit
        const ContactAccum* accum;
    };
    std::vector<Event> exits, enters, stays;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!accumIndex_.count(it->first)) {
            exits.push_back({it->second, 2, nullptr});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (const ContactAccum* acc : order_) {
        auto it = pairs_.find(acc->key);
        if (it == pairs_.end()) {
            PairState ps{Ref<Collider>(acc->a), Ref<Collider>(acc->b), acc->trigger};
            pairs_.emplace(acc->key, ps);
            if (acc->listened) enters.push_back({ps, 0, acc});
        } else if (it->second.trigger != acc->trigger) {
            // The trigger flag flipped while touching: end the old kind of contact, start the new.
            exits.push_back({it->second, 2, nullptr});
            it->second.trigger = acc->trigger;
            enters.push_back({it->second, 0, acc});
        } else if (acc->listened) {
            stays.push_back({it->second, 1, acc});
        }
    }
    for (auto& e : exits) deliverPair(e.pair, e.phase, e.accum);
    for (auto& e : enters) deliverPair(e.pair, e.phase, e.accum);
    for (auto& e : stays) deliverPair(e.pair, e.phase, e.accum);
}

void PhysicsWorld::deliverPendingExits() {
    std::vector<PairState> exits;
    exits.swap(pendingExits_);
    for (const PairState& p : exits) deliverPair(p, 2, nullptr);
}

void PhysicsWorld::deliverPair(const PairState& pair, int phase, const ContactAccum* accum) {
    Collider* a = pair.a.get();
    Collider* b = pair.b.get();
    if (!a || !b) return;
    if (pair.trigger) {
        auto call = [phase](Component& c, Collider& other) {
            if (phase == 0)
                c.onTriggerEnter(other);
            else if (phase == 1)
                c.onTriggerStay(other);
            else
                c.onTriggerExit(other);
        };
        forEachReceiver(*a, [&](Component& c) {
            if (Collider* o = pair.b.get()) call(c, *o);
        });
        forEachReceiver(*b, [&](Component& c) {
            if (Collider* o = pair.a.get()) call(c, *o);
        });
        return;
    }
    auto velocityOf = [](Collider& c) {
        if (c.proxy_ && c.proxy_->body) return c.proxy_->body->preVelocity;
        if (Rigidbody* rb = c.attachedRigidbody()) return rb->velocity();
        return Vec3(0);
    };
    const Vec3 va = velocityOf(*a), vb = velocityOf(*b);
    Collision forA, forB;
    forA.collider = b;
    forA.rigidbody = b->attachedRigidbody();
    forA.relativeVelocity = va - vb;
    forB.collider = a;
    forB.rigidbody = a->attachedRigidbody();
    forB.relativeVelocity = vb - va;
    if (accum) {
        forA.contacts = accum->points;
        forA.impulse = accum->impulseOnA;
        forB.impulse = -accum->impulseOnA;
        forB.contacts.reserve(accum->points.size());
        for (ContactPoint p : accum->points) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
            forB.contacts.push_back(p);
        }
    }
    auto call = [phase](Component& c, const Collision& col) {
        if (phase == 0)
            c.onCollisionEnter(col);
        else if (phase == 1)
            c.onCollisionStay(col);
        else
            c.onCollisionExit(col);
    };
    forEachReceiver(*a, [&](Component& c) {
        if (pair.b.get()) call(c, forA);
    });
    forEachReceiver(*b, [&](Component& c) {
        if (pair.a.get()) call(c, forB);
    });
}

// ---------------------------------------------------------------- queries

namespace {

bool originInside(Collider& c, Vec3 p) {
    if (c.shape() == ColliderShape::Mesh) return false;
    const Vec3 q = c.closestPoint(p);
    return glm::length(q - p) < 1e-5f;
}

bool layerOk(const Collider& c, uint32_t mask) {
    const int l = c.object().layer();
    return l >= 0 && l < 32 && ((mask >> l) & 1u);
}

// Broad-phase filter of the sphere queries: a collider passes on its layer and trigger flag, a body's
// compound whenever it has solids (its children are sorted out per hit).
bool shapeQueryMayTouch(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
    const ObjectTag* t = tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!t) return false;
    if (t->collider) return (!t->collider->key.trigger || triggers) && layerOk(*t->collider->collider, mask);
    return t->body && !t->body->solids.empty();
}

RaycastHit makeHit(Collider* c, Vec3 point, Vec3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    const float len = glm::length(normal);
    h.normal = len > 0 ? normal / len : Vec3(0, 1, 0);
    h.distance = distance;
    h.collider = Ref<Collider>(c);
    return h;
}

}  // namespace

namespace {

// Exact ray tests for the analytic shapes (Bullet's iterative convex cast is slower and only close).
// `d` is unit length; a ray starting inside the shape does not hit it.
bool rayShape(const ScaledShape& s, Vec3 o, Vec3 d, float maxDist, float& tHit, Vec3& normal) {
    const Quat inv = glm::inverse(s.rotation);
    const Vec3 lo = inv * (o - s.worldCenter());
    const Vec3 ld = inv * d;
    auto sphere = [&](Vec3 c, float r, float& t, Vec3& n) {
        const Vec3 m = lo - c;
        const float b = glm::dot(m, ld);
        const float cc = glm::dot(m, m) - r * r;
        if (cc <= 0) return false;
        const float disc = b * b - cc;
        if (disc < 0 || b > 0) return false;
        t = -b - std::sqrt(disc);
        n = (m + ld * t) / r;
        return true;
    };
    float t = 0;
    Vec3 n(0);
    bool hit = false;
    switch (s.kind) {
        case ColliderShape::Sphere:
            hit = sphere(Vec3(0), s.radius, t, n);
            break;
        case ColliderShape::Capsule: {
            const int ax = s.axis;
            Vec3 seg(0);
            seg[ax] = std::clamp(lo[ax], -s.halfSegment, s.halfSegment);
            if (glm::length(lo - seg) <= s.radius) return false;  // starts inside
            float best = std::numeric_limits<float>::infinity();
            // The side: a cylinder about the axis, valid between the cap centres.
            Vec3 po = lo, pd = ld;
            po[ax] = 0;
            pd[ax] = 0;
            const float a = glm::dot(pd, pd);
            if (a > 1e-12f) {
                const float b = glm::dot(po, pd);
                const float c = glm::dot(po, po) - s.radius * s.radius;
                const float disc = b * b - a * c;
                if (disc >= 0) {
                    const float tc = (-b - std::sqrt(disc)) / a;
                    const float y = lo[ax] + ld[ax] * tc;
                    if (tc >= 0 && std::abs(y) <= s.halfSegment) {
                        best = tc;
                        n = (po + pd * tc) / s.radius;
                    }
                }
            }
            for (float side : {-1.0f, 1.0f}) {
                Vec3 c(0), cn;
                c[ax] = side * s.halfSegment;
                float ts;
                if (sphere(c, s.radius, ts, cn) && ts < best) {
                    best = ts;
                    n = cn;
                }
            }
            hit = std::isfinite(best);
            t = best;
            break;
        }
        default: {  // Box, Plane
            float tmin = -std::numeric_limits<float>::infinity(),
                  tmax = std::numeric_limits<float>::infinity();
            int axis = -1;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                if (std::abs(lo[i]) > s.half[i]) inside = false;
                if (std::abs(ld[i]) < 1e-12f) {
                    if (std::abs(lo[i]) > s.half[i]) return false;
                    continue;
                }
                float t0 = (-s.half[i] - lo[i]) / ld[i], t1 = (s.half[i] - lo[i]) / ld[i];
                if (t0 > t1) std::swap(t0, t1);
                if (t0 > tmin) {
                    tmin = t0;
                    axis = i;
                }
                tmax = std::min(tmax, t1);
            }
            if (inside || axis < 0 || tmin > tmax || tmin < 0) return false;
            t = tmin;
            n = Vec3(0);
            n[axis] = ld[axis] > 0 ? -1.0f : 1.0f;
            hit = true;
            break;
        }
    }
    if (!hit || t > maxDist) return false;
    tHit = t;
    normal = s.rotation * n;
    return true;
}

}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, uint32_t mask,
                           bool triggers, std::vector<RaycastHit>* all, const btCollisionObject* exclude) {
    const float len = glm::length(dir);
    if (!finite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0)) return false;
    syncIfStructureChanged();
    dir /= len;
    maxDistance = std::min(maxDistance, Physics::kMaxCastDistance);
    const Vec3 to = origin + dir * maxDistance;

    struct CB : btCollisionWorld::RayResultCallback {
        PhysicsWorld* w;
        Vec3 from, dir;
        float maxDist;
        uint32_t mask;
        bool triggers;
        const btCollisionObject* exclude;
        std::vector<RaycastHit>* all;
        RaycastHit best;
        bool any = false;
        // Analytic shapes are tested here, exactly, and Bullet is only asked about meshes.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == exclude) return false;
            const ObjectTag* t = tagOf(o);
            if (!t) return false;
            if (t->collider) {
                Collider& c = *t->collider->collider;
                if ((t->collider->key.trigger && !triggers) || !layerOk(c, mask)) return false;
                if (c.shape() == ColliderShape::Mesh) return true;
                test(c);
                return false;
            }
            if (t->body)
                for (ColliderProxy* cp : t->body->solids)
                    if (layerOk(*cp->collider, mask)) test(*cp->collider);
            return false;
        }
        void test(Collider& c) const {
            float t;
            Vec3 n;
            if (rayShape(scaledShape(c), from, dir, maxDist, t, n))
                const_cast<CB*>(this)->record(c, from + dir * t, n, t);
        }
        void record(Collider& c, Vec3 point, Vec3 n, float d) {
            RaycastHit h = makeHit(&c, point, n, d);
            if (all) {
                auto same = std::find_if(all->begin(), all->end(),
                                         [&](const RaycastHit& x) { return x.collider.get() == &c; });
                if (same == all->end())
                    all->push_back(h);
                else if (h.distance < same->distance)
                    *same = h;
                any = true;
                return;
            }
            if (!any || d < best.distance) {
                best = h;
                any = true;
            }
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = w->colliderOf(r.m_collisionObject, child);
            if (!c || !layerOk(*c, mask) || (c->isTrigger && !triggers) || originInside(*c, from))
                return m_closestHitFraction;
            Vec3 n = toVec(r.m_hitNormalLocal);
            if (!normalInWorldSpace)
                n = toVec(r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            if (glm::dot(n, dir) > 0) n = -n;
            const float d = r.m_hitFraction * maxDist;
            record(*c, from + dir * d, n, d);
            return m_closestHitFraction;
        }
    } cb;
    cb.w = this;
    cb.from = origin;
    cb.dir = dir;
    cb.maxDist = maxDistance;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.exclude = exclude;
    cb.all = all;
    world_->rayTest(toBt(origin), toBt(to), cb);
    if (all) std::sort(all->begin(), all->end(), [](auto& x, auto& y) { return x.distance < y.distance; });
    if (cb.any && hit && !all) *hit = cb.best;
    if (recordCasts_) {
        const bool h = cb.any;
        const Vec3 p = all ? (all->empty() ? to : all->front().point) : (h ? cb.best.point : to);
        const Vec3 nn = all ? (all->empty() ? Vec3(0) : all->front().normal) : cb.best.normal;
        casts_.push_back({origin, h ? p : to, h, p, nn});
    }
    return cb.any;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, uint32_t mask, bool triggers) {
    std::vector<Collider*> out;
    if (!finite(center) || !(radius > 0) || !std::isfinite(radius)) return out;
    syncIfStructureChanged();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));

    struct CB : btCollisionWorld::ContactResultCallback {
        PhysicsWorld* w;
        const btCollisionObject* probe;
        uint32_t mask;
        bool triggers;
        std::vector<Collider*>* out;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return shapeQueryMayTouch(proxy, mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObject* other =
                firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = w->colliderOf(other, firstIsProbe ? index1 : index0);
            if (!c || !layerOk(*c, mask) || (c->isTrigger && !triggers)) return 0;
            if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.w = this;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.out = &out;
    world_->contactTest(&probe, cb);
    return out;
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, RaycastHit& hit,
                              uint32_t mask, bool triggers) {
    const float len = glm::length(dir);
    if (!finite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0) || !(radius > 0) ||
        !std::isfinite(radius))
        return false;
    syncIfStructureChanged();
    dir /= len;
    maxDistance = std::min(maxDistance, Physics::kMaxCastDistance);
    // What the sphere already overlaps at its start is not hit, as with a ray starting inside.
    const std::vector<Collider*> startOverlap = overlapSphere(origin, radius, Physics::kAllLayers, true);
    btSphereShape sphere(radius);

    struct CB : btCollisionWorld::ConvexResultCallback {
        PhysicsWorld* w;
        uint32_t mask;
        bool triggers;
        const std::vector<Collider*>* skip;
        Collider* best = nullptr;
        Vec3 point{0}, normal{0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return shapeQueryMayTouch(proxy, mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = w->colliderOf(r.m_hitCollisionObject, child);
            if (!c || !layerOk(*c, mask) || (c->isTrigger && !triggers)) return m_closestHitFraction;
            if (std::find(skip->begin(), skip->end(), c) != skip->end()) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction && best) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            best = c;
            point = toVec(r.m_hitPointLocal);
            normal = normalInWorldSpace
                         ? toVec(r.m_hitNormalLocal)
                         : toVec(r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            return m_closestHitFraction;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.skip = &startOverlap;
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * maxDistance));
    world_->convexSweepTest(&sphere, from, to, cb);
    const bool got = cb.best != nullptr;
    if (got) {
        Vec3 n = cb.normal;
        if (glm::dot(n, dir) > 0) n = -n;
        hit = makeHit(cb.best, cb.point, n, cb.m_closestHitFraction * maxDistance);
    }
    if (recordCasts_) {
        const Vec3 end = origin + dir * (got ? hit.distance : maxDistance);
        casts_.push_back({origin, end, got, got ? hit.point : end, got ? hit.normal : Vec3(0)});
    }
    return got;
}

// ---------------------------------------------------------------- vehicles

void PhysicsWorld::rebuildVehicle(VehicleProxy& vp) {
    vp.needsRebuild = false;
    if (vp.vehicle) world_->removeVehicle(vp.vehicle.get());
    vp.vehicle.reset();
    vp.raycaster.reset();
    BodyProxy* bp = vp.body;
    if (!bp || bp->appliedKinematic) return;
    CarBody& car = *vp.car;
    vp.wheels = car.wheels;
    if (vp.wheels.empty()) {
        // Four wheels at the corners under the car's solids.
        Vec3 lo(-0.9f, 0, -1.5f), hi(0.9f, 1, 1.5f);
        if (!bp->solids.empty()) {
            btVector3 a, b;
            bp->body->getCollisionShape()->getAabb(btTransform::getIdentity(), a, b);
            lo = toVec(a) + bp->comLocal;
            hi = toVec(b) + bp->comLocal;
        }
        const float r = 0.35f;
        const float y = lo.y + car.suspensionRestLength + r * 0.5f;
        const float x = (hi.x - lo.x) * 0.5f * 0.85f, cx = (hi.x + lo.x) * 0.5f;
        const float z = (hi.z - lo.z) * 0.5f * 0.7f, cz = (hi.z + lo.z) * 0.5f;
        for (int i = 0; i < 4; ++i) {
            CarWheel w;
            const bool front = i < 2;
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
    tuning.m_maxSuspensionTravelCm = car.maxSuspensionTravel * 100;
    tuning.m_frictionSlip = car.frictionSlip;
    tuning.m_maxSuspensionForce = std::max(6000.0f, bp->appliedMass * 9.81f * 4);
    vp.raycaster = std::make_unique<VehicleRaycaster>(*this, bp->body.get());
    vp.vehicle = std::make_unique<btRaycastVehicle>(tuning, bp->body.get(), vp.raycaster.get());
    vp.vehicle->setCoordinateSystem(0, 1, 2);
    for (const CarWheel& w : vp.wheels) {
        btWheelInfo& wi =
            vp.vehicle->addWheel(toBt(w.position - bp->comLocal), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                 car.suspensionRestLength, w.radius, tuning, w.steer);
        wi.m_rollInfluence = car.rollInfluence;
    }
    bp->body->setActivationState(DISABLE_DEACTIVATION);
    world_->addVehicle(vp.vehicle.get());
}

void PhysicsWorld::updateVehicles(float dt) {
    for (VehicleProxy* vp : vehicleList_) {
        if (vp->needsRebuild) rebuildVehicle(*vp);
        if (!vp->vehicle) continue;
        CarBody& car = *vp->car;
        car.readInput();
        const float target = std::clamp(car.steering_, -1.0f, 1.0f) * car.maxSteerAngle;
        car.steerAngle_ = moveTowards(car.steerAngle_, target, car.steerSpeed * dt);
        const float speed = vp->vehicle->getCurrentSpeedKmHour() / 3.6f;
        float throttle = std::clamp(car.throttle_, -1.0f, 1.0f);
        float brake = std::clamp(car.brake_, 0.0f, 1.0f);
        // Pressing against the motion brakes first; the engine reverses once nearly stopped.
        if (throttle * speed < 0 && std::abs(speed) > 1.0f) {
            brake = std::max(brake, std::abs(throttle));
            throttle = 0;
        }
        if (std::abs(speed) >= car.maxSpeed && throttle * speed > 0) throttle = 0;
        for (int i = 0; i < vp->vehicle->getNumWheels(); ++i) {
            const CarWheel& w = vp->wheels[static_cast<size_t>(i)];
            vp->vehicle->setSteeringValue(w.steer ? car.steerAngle_ * kDegToRad : 0, i);
            vp->vehicle->applyEngineForce(w.drive ? throttle * car.motorForce : 0, i);
            float b = w.brake ? brake * car.brakeForce : 0;
            if (throttle == 0 && brake == 0) b = car.rollingBrake;
            vp->vehicle->setBrake(b, i);
        }
        if (std::abs(throttle) > 0 || std::abs(car.steering_) > 0) vp->body->body->activate(true);
    }
}

void PhysicsWorld::writeBackVehicle(VehicleProxy& vp) {
    if (!vp.vehicle) return;
    for (int i = 0; i < vp.vehicle->getNumWheels(); ++i) {
        SceneObject* visual = vp.wheels[static_cast<size_t>(i)].visual.get();
        if (!visual) continue;
        vp.vehicle->updateWheelTransform(i, true);
        const btTransform& xf = vp.vehicle->getWheelTransformWS(i);
        visual->transform().setPositionAndRotation(toVec(xf.getOrigin()), toQuat(xf.getRotation()));
    }
}

// ---------------------------------------------------------------- debug drawing

void PhysicsWorld::drawDebug(const Physics::LineSink& line) {
    struct Drawer : btIDebugDraw {
        const Physics::LineSink* sink;
        int mode = DBG_DrawWireframe;
        void drawLine(const btVector3& a, const btVector3& b, const btVector3& c) override {
            (*sink)(toVec(a), toVec(b), Color{c.x(), c.y(), c.z(), 1});
        }
        void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
        void reportErrorWarning(const char* w) override { Log::warning(std::string("physics: ") + w); }
        void draw3dText(const btVector3&, const char*) override {}
        void setDebugMode(int m) override { mode = m; }
        int getDebugMode() const override { return mode; }
    } drawer;
    drawer.sink = &line;
    world_->setDebugDrawer(&drawer);
    const btCollisionObjectArray& objs = world_->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) {
        const btCollisionObject* o = objs[i];
        const ObjectTag* t = tagOf(o);
        if (!t) continue;
        btVector3 color(0.2f, 0.9f, 0.2f);  // static
        if (t->collider && t->collider->key.trigger)
            color = btVector3(0.3f, 0.5f, 1.0f);
        else if (t->body && t->body->appliedKinematic)
            color = btVector3(0.9f, 0.5f, 0.9f);
        else if (t->body)
            color = o->isActive() ? btVector3(1, 0.9f, 0.2f) : btVector3(0.5f, 0.5f, 0.5f);
        if (!t->collider && t->body->solids.empty()) continue;
        world_->debugDrawObject(o->getWorldTransform(), o->getCollisionShape(), color);
    }
    world_->setDebugDrawer(nullptr);
    for (const CastRecord& c : casts_) {
        line(c.from, c.to, Color{1, 0.2f, 0.2f, 1});
        if (c.hit) line(c.point, c.point + c.normal * 0.5f, Color{1, 1, 1, 1});
    }
    casts_.clear();
}

}  // namespace mischief::detail
