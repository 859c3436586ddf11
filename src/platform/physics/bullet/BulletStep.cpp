// One physics step: components brought in sync with Bullet, the step, the write-back of poses and
// velocities, and the layer and pair filtering Bullet asks about.
#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace mischief::detail {

namespace {

int layerOfTag(const ObjectTag& t) {
    if (t.collider) return t.collider->collider->object().layer();
    if (t.body) return t.body->rb->object().layer();
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- sync and step

bool BulletWorld::refreshShape(ColliderProxy& cp) {
    const Collider& c = *cp.collider;
    // The scale is worked out again only when the transform changed.
    const uint64_t stamp = c.object().transform().changeStamp();
    if (stamp != cp.scaleStamp) {
        cp.scale = c.object().transform().lossyScale();
        cp.scaleStamp = stamp;
    }
    ShapeKey k;
    k.kind = c.shape();
    k.center = c.center;
    k.scale = cp.scale;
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
    if (k == cp.key && (cp.shape || cp.key.kind == ColliderShape::Mesh)) return false;
    if (k.trigger != cp.key.trigger || !cp.shape) structureDirty_ = true;
    cp.key = k;
    buildShape(cp);
    return true;
}

void BulletWorld::markPending(ColliderProxy& cp) {
    if (cp.pending) return;
    cp.pending = true;
    pending_.push_back(&cp);
}

void BulletWorld::observe(ColliderProxy& cp) {
    if (cp.observed) return;
    Transform& t = cp.collider->object().transform();
    std::vector<ColliderProxy*>& on = observed_[&t];
    if (on.empty()) t.setObserver(this);
    on.push_back(&cp);
    cp.observed = true;
}

void BulletWorld::unobserve(ColliderProxy& cp) {
    if (!cp.observed) return;
    cp.observed = false;
    Transform& t = cp.collider->object().transform();
    auto it = observed_.find(&t);
    if (it == observed_.end()) return;
    std::erase(it->second, &cp);
    if (it->second.empty()) {
        t.setObserver(nullptr);
        observed_.erase(it);
    }
}

void BulletWorld::transformChanged(Transform& observed) {
    auto it = observed_.find(&observed);
    if (it == observed_.end()) return;
    for (ColliderProxy* cp : it->second) markPending(*cp);
}

void BulletWorld::sync(bool forStep, float dt, bool everything) {
    // The colliders that can differ from what was built: those on bodies (edited in play and posed
    // by their body every step) and the static ones that joined or moved since the last sync. A
    // static collider that sits still costs nothing here, a kinematic body that sits still costs
    // the comparison of its fields and pose.
    std::vector<ColliderProxy*>& pending = looked_;
    if (everything) {
        pending.clear();
        for (const auto& cp : colliderList_) pending.push_back(cp.get());
    } else {
        pending.assign(pending_.begin(), pending_.end());
    }
    for (ColliderProxy* cp : pending_) cp->pending = false;
    pending_.clear();

    // Shapes whose fields or scale changed; a trigger flag change moves the collider between the
    // body's compound and an object of its own.
    std::vector<ColliderProxy*>& rebuilt = rebuilt_;
    rebuilt.clear();
    toSync_.clear();
    for (const auto& bp : bodyList_) {
        for (ColliderProxy* cp : bp->solids)
            if (refreshShape(*cp)) rebuilt.push_back(cp);
        for (ColliderProxy* cp : bp->triggers)
            if (refreshShape(*cp)) rebuilt.push_back(cp);
        if (bp->rb->isKinematic != bp->appliedKinematic) bp->needsRebuild = true;
        if (needsSync(*bp)) toSync_.push_back(bp.get());
    }
    // Those on bodies were compared above (`everything` lists them again).
    for (ColliderProxy* cp : pending)
        if (!cp->body && refreshShape(*cp)) rebuilt.push_back(cp);

    const bool structural = structureDirty_ || !rebuilt.empty() || everything;
    if (structureDirty_) {
        // A trigger flag flip: take the collider out of wherever it was and place it anew.
        for (ColliderProxy* cp : rebuilt) {
            const bool inSolids = cp->body && std::find(cp->body->solids.begin(), cp->body->solids.end(),
                                                        cp) != cp->body->solids.end();
            if (cp->body && inSolids == cp->key.trigger) detachCollider(*cp);
        }
        std::vector<ColliderProxy*> look;
        for (const auto& bp : bodyList_) {
            look.insert(look.end(), bp->solids.begin(), bp->solids.end());
            look.insert(look.end(), bp->triggers.begin(), bp->triggers.end());
        }
        for (ColliderProxy* cp : pending)
            if (!cp->body) look.push_back(cp);
        resolveStructure(look);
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

    // A change of structure or shape may concern any body: then all of them are looked at.
    stepped_.clear();
    if (structural) {
        for (const auto& bp : bodyList_) syncBody(*bp, forStep, dt);
    } else {
        for (BodyProxy* bp : toSync_) syncBody(*bp, forStep, dt);
    }
    retiredShapes_.clear();
    retiredMeshes_.clear();

    // A static collider is placed when its transform moved.
    for (ColliderProxy* cp : pending) {
        if (cp->body) continue;
        if (!cp->shape) {
            markPending(*cp);  // not built yet (a mesh with no triangles): asked again next time
            continue;
        }
        if (cp->object && cp->inWorld && cp->collider->object().transform().changeStamp() != cp->stamp)
            placeColliderObject(*cp);
    }
    if (forStep) updateVehicles(dt);
}

bool BulletWorld::needsSync(const BodyProxy& bp) {
    const Rigidbody& rb = *bp.rb;
    return !bp.appliedKinematic || bp.needsRebuild || bp.sweptLastStep || bp.compound || !bp.triggers.empty() ||
           rb.hasMoveTarget_ || rb.hasRotateTarget_ || rb.stateDirty_ || rb.wantSleep_ ||
           rb.object().transform().changeStamp() != bp.stamp || !fieldsApplied(bp);
}

void BulletWorld::syncBody(BodyProxy& bp, bool forStep, float dt) {
    if (bp.needsRebuild) rebuildBody(bp);
    applyBodyFields(bp);
    const Transform& bt = bp.rb->object().transform();
    if (bt.changeStamp() != bp.stamp) placeBodyFromTransform(bp);
    // Solids on child objects that moved relative to the body.
    if (bp.compound && bp.body->getCollisionShape() == bp.compound.get()) {
        const Quat inv = glm::inverse(bt.rotation());
        bool changed = false;
        for (ColliderProxy* cp : bp.solids) {
            if (cp->childIndex < 0 || &cp->collider->object() == &bp.rb->object()) continue;
            const Transform& ct = cp->collider->object().transform();
            const Vec3 wc = ct.position() + ct.rotation() * cp->shapeCenter;
            const btTransform want = toBt(inv * (wc - bt.position()) - bp.comLocal, inv * ct.rotation());
            const btTransform& have = bp.compound->getChildTransform(cp->childIndex);
            if ((want.getOrigin() - have.getOrigin()).length2() > 1e-10f ||
                std::abs(std::abs(want.getRotation().dot(have.getRotation())) - 1) > 1e-6f) {
                bp.compound->updateChildTransform(cp->childIndex, want, false);
                changed = true;
            }
        }
        if (changed) {
            bp.compound->recalculateLocalAabb();
            if (bp.inWorld) world_->updateSingleAabb(bp.body.get());
        }
    }
    // Triggers ride on their body: placed when their transform (or the body's) moved.
    for (ColliderProxy* cp : bp.triggers)
        if (cp->object && cp->inWorld && cp->collider->object().transform().changeStamp() != cp->stamp)
            placeColliderObject(*cp);
    if (forStep) prepareBodyForStep(bp, dt);
}

void BulletWorld::prepareBodyForStep(BodyProxy& bp, float dt) {
    Rigidbody& rb = *bp.rb;
    if (bp.appliedKinematic) {
        const bool sweeps = (rb.hasMoveTarget_ || rb.hasRotateTarget_) && dt > 0;
        if (!sweeps) {
            // A still (or teleported) kinematic body is where its transform says: nothing to hand
            // to Bullet but a velocity of rest after a sweep.
            if (bp.sweptLastStep) {
                bp.body->setLinearVelocity(btVector3(0, 0, 0));
                bp.body->setAngularVelocity(btVector3(0, 0, 0));
                bp.sweptLastStep = false;
            }
            bp.preVelocity = Vec3(0);
            if (rb.stateDirty_ || rb.wantSleep_ || rb.hasMoveTarget_ || rb.hasRotateTarget_) takeStepInputs(bp);
            return;
        }
        btRigidBody& b = *bp.body;
        const Transform& t = rb.object().transform();
        Vec3 pos = t.position();
        Quat rot = t.rotation();
        Vec3 v(0);
        if (rb.hasMoveTarget_) {
            v = (rb.moveTarget_ - pos) / dt;
            pos = rb.moveTarget_;
        }
        if (rb.hasRotateTarget_) rot = rb.rotateTarget_;
        // Bullet derives a kinematic body's velocity from its previous (interpolation) pose and
        // the new one, so what it pushes feels the sweep.
        const btTransform xf = toBt(pos + rot * bp.comLocal, rot);
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.setWorldTransform(xf);
        bp.preVelocity = v;
        if (bp.inWorld) {
            world_->updateSingleAabb(&b);
            world_->sweepKinematic(&b);
        }
        bp.sweptLastStep = true;
    } else {
        btRigidBody& b = *bp.body;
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
    takeStepInputs(bp);
}

void BulletWorld::takeStepInputs(BodyProxy& bp) {
    Rigidbody& rb = *bp.rb;
    rb.force_ = rb.acceleration_ = rb.torque_ = rb.angularAcceleration_ = rb.angularImpulse_ = Vec3(0);
    rb.stateDirty_ = false;
    rb.wantSleep_ = false;
    stepped_.push_back(&bp);
}

void BulletWorld::writeBackBody(BodyProxy& bp) {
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

void BulletWorld::step(float dt) {
    sync(true, dt);
    stepping_ = true;
    world_->stepSimulation(dt, 0, dt);
    stepping_ = false;
    // Still kinematic bodies are where their transforms say already.
    for (BodyProxy* bp : stepped_) writeBackBody(*bp);
    stepped_.clear();
    for (VehicleProxy* vp : vehicleList_) writeBackVehicle(*vp);
    reportContacts();
}

// ---------------------------------------------------------------- filtering

void BulletWorld::ignoreLayers(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    } else {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    }
    anyLayersIgnored_ =
        std::any_of(std::begin(layerMatrix_), std::end(layerMatrix_), [](uint32_t r) { return r != 0; });
    refilterPairs();
}

void BulletWorld::refilterPairs() {
    // Pairs the filter now refuses are dropped at once; new ones are filtered from now on.
    struct Cleaner : btOverlapCallback {
        const BulletWorld& w;
        explicit Cleaner(const BulletWorld& w) : w(w) {}
        bool processOverlap(btBroadphasePair& pair) override {
            return !w.pairAllowed(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                  static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } cleaner(*this);
    broadphase_->getOverlappingPairCache()->processAllOverlappingPairs(&cleaner, dispatcher_.get());
}

void BulletWorld::ignorePair(Collider& a, Collider& b, bool ignore) {
    const uint64_t x = packId(a.id()), y = packId(b.id());
    const std::pair<uint64_t, uint64_t> key = std::minmax(x, y);
    if (ignore)
        ignoredPairs_.insert(key);
    else
        ignoredPairs_.erase(key);
    refilterPairs();
}

bool BulletWorld::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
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
    // Layers are read every time (an object may change layer in play), but only while some pair of
    // layers is ignored at all.
    if (anyLayersIgnored_ && layersIgnored(layerOfTag(*ta), layerOfTag(*tb))) return false;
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

namespace {

// How far the point `p` (world) lies outside the trigger's box or sphere (0 inside); negative when
// the shape is of another kind.
btScalar outsideOf(const btCollisionObject& trigger, const btVector3& p) {
    const btVector3 local = trigger.getWorldTransform().invXform(p);
    const btCollisionShape* shape = trigger.getCollisionShape();
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btVector3 clamped = local;
            clamped.setMax(-half);
            clamped.setMin(half);
            return (local - clamped).length();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return std::max(btScalar(0),
                            local.length() - static_cast<const btSphereShape*>(shape)->getRadius());
        default:
            return -1;
    }
}

// True when the trigger and `inner` overlap by clearly more than Bullet's rounding of shape edges
// (its collision margin), judged by balls that `inner` wholly contains: its centre ball, or for a
// capsule the balls at the ends and the middle of its segment. Anything closer to the edge is left
// to Bullet, so where a contact begins and ends is Bullet's call as ever.
bool holds(const btCollisionObject& trigger, const btCollisionObject& inner) {
    constexpr btScalar kClearly = 0.05f;
    const btTransform& xf = inner.getWorldTransform();
    const btCollisionShape* shape = inner.getCollisionShape();
    auto ballIn = [&](const btVector3& centre, btScalar radius) {
        const btScalar out = outsideOf(trigger, centre);
        return out >= 0 && out < radius - kClearly;
    };
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return ballIn(xf.getOrigin(), half[half.minAxis()]);
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return ballIn(xf.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const btVector3 along = xf.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
            const btScalar r = capsule->getRadius();
            return ballIn(xf.getOrigin(), r) || ballIn(xf.getOrigin() + along, r) ||
                   ballIn(xf.getOrigin() - along, r);
        }
        default:
            return false;
    }
}

// An object that stands for exactly one collider (not a body's compound of several).
bool singleCollider(const btCollisionObject& o, const ObjectTag& t) {
    if (t.collider) return true;
    return t.body && t.body->solids.size() == 1 &&
           o.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE;
}

}  // namespace

bool BulletWorld::noteTriggerHolding(const btCollisionObject* a, const btCollisionObject* b) {
    if (!stepping_) return false;
    const ObjectTag* ta = tagOf(a);
    const ObjectTag* tb = tagOf(b);
    if (!ta || !tb) return false;
    const bool aTrig = ta->collider && ta->collider->key.trigger;
    const bool bTrig = tb->collider && tb->collider->key.trigger;
    if (aTrig && singleCollider(*b, *tb) && holds(*a, *b)) {
        held_.emplace_back(a, b);
        return true;
    }
    if (bTrig && singleCollider(*a, *ta) && holds(*b, *a)) {
        held_.emplace_back(b, a);
        return true;
    }
    return false;
}

void BulletWorld::setSleepThresholds(float linear, float angular) {
    sleepLinear_ = linear;
    sleepAngular_ = angular;
    for (const auto& bp : bodyList_) bp->body->setSleepingThresholds(linear, angular);
}

Collider* BulletWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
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

}  // namespace mischief::detail
