// The Bullet world's structure: which collider belongs to which body, the shapes built from collider
// fields, compounds, masses and placement of objects from their transforms.
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "platform/physics/ShapeMath.h"
#include "platform/physics/bullet/BulletWorld.h"

namespace mischief::detail {

namespace {

// Upper limit for box margins. buildShape lowers it for thin boxes, so that the margin never takes
// up the whole thickness.
constexpr float kMargin = 0.04f;

// The flags mean "frozen": a set axis gives factor 0, a free one 1. Freezing x and z yields (0, 1,
// 0).
Vec3 componentMask(bool x, bool y, bool z) {
    return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f};
}

// Used as a weight for the centre of mass in rebuildBody, so only the ratios between volumes
// matter. 4.18879 is 4/3 pi; a capsule is one sphere plus a cylinder of length 2 * halfSegment.
// Planes and meshes would fall into the box case, but resolveCollider never gives them a body.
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

}  // namespace

// ---------------------------------------------------------------- structure

void BulletWorld::detachCollider(ColliderProxy& cp) {
    if (BodyProxy* old = cp.body) {
        // The collider must leave both lists before rebuildBody runs, because that walks the
        // solids to collect the new children.
        old->solids.erase(&cp);
        old->triggers.erase(&cp);
        cp.body = nullptr;
        cp.childIndex = -1;
        cp.tag.body = nullptr;
        rebuildBody(*old);  // at once: its compound still points at this collider's shape
    }
    removeColliderObject(cp);
}

void BulletWorld::attachCollider(ColliderProxy& cp, BodyProxy* body) {
    // Same body is not enough for a static collider: with no body and no object in the world it
    // still has to go on and be added, as happens when its first shape arrives.
    if (cp.body == body && (body || cp.inWorld)) return;
    detachCollider(cp);
    cp.body = body;
    cp.tag.body = body;
    cp.stamp = ~0ull;
    // A solid becomes part of its body's shape, so the body is only marked here and rebuilt later.
    // Triggers and colliders without a body get a collision object of their own.
    if (body && !cp.key.trigger) {
        body->solids.push_back(&cp);
        body->needsRebuild = true;
    } else if (cp.shape) {
        addColliderObject(cp);
    }
}

// Decides which body a collider belongs to and moves it there if that changed. Calling it again
// with nothing changed does nothing, so resolveStructure can run it over the whole list.
void BulletWorld::resolveCollider(ColliderProxy& cp) {
    Collider& c = *cp.collider;
    BodyProxy* target = nullptr;
    if (c.shape() != ColliderShape::Plane && c.shape() != ColliderShape::Mesh) {
        if (Rigidbody* rb = c.attachedRigidbody()) target = rb->proxy_;
    } else if (c.attachedRigidbody() && !cp.warnedStatic) {
        cp.warnedStatic = true;
        Log::warning(std::string(c.typeName()) + " on " + c.object().path() +
                     " is static level geometry; it does not move with the Rigidbody above it.");
    }
    if (!cp.shape) return;  // placed once it has a shape
    if (target != cp.body || (!target && !cp.inWorld)) attachCollider(cp, target);
    // attachCollider lists only solids, so a trigger is entered here, after the attach. The search
    // prevents a duplicate entry when the same trigger is resolved again.
    if (target && cp.key.trigger &&
        std::find(target->triggers.begin(), target->triggers.end(), &cp) == target->triggers.end()) {
        target->triggers.push_back(&cp);
    }
}

// A change among the bodies can alter the owner of any collider, so then the whole list is
// resolved; otherwise the changed ones suffice. Both flags are cleared first, so one raised during
// the pass survives for the next.
void BulletWorld::resolveStructure(const std::vector<ColliderProxy*>& changed) {
    structureDirty_ = false;
    const bool all = bodiesChanged_;
    bodiesChanged_ = false;
    if (all) {
        for (const auto& cp : colliderList_) resolveCollider(*cp);
    } else {
        for (ColliderProxy* cp : changed) resolveCollider(*cp);
    }
    for (VehicleProxy* vp : vehicleList_) {
        BodyProxy* body = nullptr;
        if (Rigidbody* rb = vp->car->object().getComponent<Rigidbody>()) body = rb->proxy_;
        if (body != vp->body) {
            // The world holds a raw pointer to the vehicle, so it is taken out before the reset
            // destroys it. The old body's back pointer is cleared before the new body gets one.
            if (vp->vehicle) world_->removeVehicle(vp->vehicle.get());
            vp->vehicle.reset();
            if (vp->body) vp->body->vehicle = nullptr;
            vp->body = body;
            if (body) body->vehicle = vp;
            vp->needsRebuild = true;
        }
    }
}

// Colliders with equal keys share one shape, so a cached shape must not be altered for one
// collider alone. The map holds weak references, and the deleter erases the entry when the last
// owner lets go; that is why a found entry is locked without a check. The deleter reaches into
// primitives_, which therefore has to outlive the shapes.
template <class Make>
std::shared_ptr<btCollisionShape> BulletWorld::primitiveShape(const PrimitiveKey& key, Make&& make) {
    if (auto it = primitives_.find(key); it != primitives_.end()) return it->second.lock();
    std::shared_ptr<btCollisionShape> shape(make().release(), [this, key](btCollisionShape* gone) {
        primitives_.erase(key);
        delete gone;
    });
    primitives_.emplace(key, shape);
    return shape;
}

// Sets shape and shapeCenter, the latter already scaled but not rotated. Returns false just for a
// mesh without usable triangles, which leaves cp.shape empty, and resolveCollider then skips the
// collider.
bool BulletWorld::buildShape(ColliderProxy& cp) {
    const Collider& c = *cp.collider;
    const ScaledShape s = scaledShape(c);
    std::shared_ptr<btCollisionShape> shape;
    cp.shapeCenter = s.center;
    switch (s.kind) {
        case ColliderShape::Box:
        case ColliderShape::Plane:
            shape = primitiveShape({BOX_SHAPE_PROXYTYPE, 1, s.half.x, s.half.y, s.half.z}, [&] {
                auto box = std::make_unique<btBoxShape>(toBt(s.half));
                // At most half the smallest half extent. Half extents (1, 1, 0.02) give a margin
                // of 0.01, while a box with halves of 0.5 gets the full 0.04.
                box->setMargin(std::min(kMargin, 0.5f * std::min({s.half.x, s.half.y, s.half.z})));
                // Bullet keeps a box as a core plus margin. Taking the margin off the half extents
                // keeps the outer size: with half 0.02 and margin 0.01 the core is 0.01 and the
                // surface still lies at 0.02.
                box->setImplicitShapeDimensions(toBt(s.half) - btVector3(1, 1, 1) * box->getMargin());
                return box;
            });
            break;
        case ColliderShape::Sphere:
            shape = primitiveShape({SPHERE_SHAPE_PROXYTYPE, 1, s.radius},
                                   [&] { return std::make_unique<btSphereShape>(s.radius); });
            break;
        case ColliderShape::Capsule: {
            // Bullet's capsule height is the distance between the two cap centres, not the full
            // length. Radius 0.5 and halfSegment 0.5 give height 1 and an overall length of 2. The
            // axis is in the key because capsules of equal size along different axes are different
            // shapes.
            const PrimitiveKey key{CAPSULE_SHAPE_PROXYTYPE, s.axis, s.radius, s.halfSegment};
            shape = primitiveShape(key, [&]() -> std::unique_ptr<btCollisionShape> {
                if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
                if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
                return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
            });
            break;
        }
        case ColliderShape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            if (!cp.mesh) cp.mesh = std::make_unique<MeshTriangles>();
            MeshTriangles& tris = *cp.mesh;
            tris.verts.clear();
            tris.indices.clear();
            for (Vec3 v : m.vertices) {
                // Centre and scale are baked into the vertices, so shapeCenter is set to zero
                // below; otherwise the offset would count twice. A vertex at x = 1 with centre 0.5
                // and scale 2 ends at 3.
                const Vec3 w = (v + c.center) * s.scale;
                tris.verts.insert(tris.verts.end(), {w.x, w.y, w.z});
            }
            // Leftover indices that do not fill a triangle are ignored: 7 indices give 2
            // triangles. A triangle with an index outside the vertex list is dropped on its own
            // and the rest are kept.
            for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                const int a = m.triangles[i], b = m.triangles[i + 1], d = m.triangles[i + 2];
                const int n = static_cast<int>(m.vertices.size());
                if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                tris.indices.insert(tris.indices.end(), {a, b, d});
            }
            cp.shapeCenter = Vec3(0);
            if (tris.indices.empty()) {
                Log::warning("MeshCollider on " + c.object().path() +
                             " has no usable triangles; it collides with nothing.");
                if (cp.shape) retiredShapes_.push_back(std::move(cp.shape));
                if (tris.array) retiredMeshes_.push_back(std::move(tris.array));
                return false;
            }
            if (tris.array) retiredMeshes_.push_back(std::move(tris.array));
            // The array points into verts and indices instead of copying them, which is why both
            // live in the collider's MeshTriangles and not in locals.
            tris.array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(tris.indices.size() / 3), tris.indices.data(), 3 * sizeof(int),
                static_cast<int>(tris.verts.size() / 3), tris.verts.data(), 3 * sizeof(float));
            // The shape keeps a raw pointer to the array and reads its triangles through it, so
            // the array has to live as long as the shape does.
            shape = std::make_unique<btBvhTriangleMeshShape>(tris.array.get(), true);
            break;
        }
    }
    // The old shape is retired, not dropped, since a collision object or compound may still hold a
    // raw pointer to it until it is given the new one.
    if (cp.shape) retiredShapes_.push_back(std::move(cp.shape));
    cp.shape = std::move(shape);
    return true;
}

// The object is created on first use and reused afterwards with the current shape. Flags and pose
// are set before the object enters the world, because Bullet reads them on adding to choose the
// collision filter and the first bounds.
void BulletWorld::addColliderObject(ColliderProxy& cp) {
    if (!cp.shape) return;
    if (!cp.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, cp.shape.get());
        info.m_friction = 0.6f;
        cp.object = std::make_unique<btRigidBody>(info);
        cp.object->setUserPointer(&cp.tag);
    } else {
        cp.object->setCollisionShape(cp.shape.get());
    }
    // Role bits are cleared and worked out anew, as a reused object may come back in another role,
    // such as a former trigger that is now solid.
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
    if (cp.body)
        cp.object->setActivationState(DISABLE_DEACTIVATION);
    else
        observe(cp);
    cp.inWorld = true;
}

// Takes the object out of the world but keeps it for the next addColliderObject. A collider that
// was never added passes through without touching the world.
void BulletWorld::removeColliderObject(ColliderProxy& cp) {
    if (cp.inWorld && cp.object) world_->removeRigidBody(cp.object.get());
    cp.inWorld = false;
    unobserve(cp);
}

// The plain pose of the object, without the shape centre or centre of mass offset that the
// placement methods add.
btTransform BulletWorld::objectWorld(const Transform& t) const {
    return toBt(t.position(), t.rotation());
}

void BulletWorld::placeColliderObject(ColliderProxy& cp) {
    if (!cp.object) return;
    const Transform& t = cp.collider->object().transform();
    const Quat r = t.rotation();
    // The centre turns with the object but is not scaled again. An object at x = 5 with centre (1,
    // 0, 0), turned half a turn about y, puts its shape at x = 4.
    const btTransform xf = toBt(t.position() + r * cp.shapeCenter, r);
    cp.object->setWorldTransform(xf);
    cp.object->setInterpolationWorldTransform(xf);
    // addColliderObject calls this before the object is in the world, when there are no broadphase
    // bounds to update yet; adding it computes them.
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

// Builds the body's shape from its solids. The order matters: shape first, since the inertia is
// computed from it; then comLocal and the fields, then the pose, which uses comLocal; and the
// world last.
void BulletWorld::rebuildBody(BodyProxy& bp) {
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
        // Child poses are relative to the body's object, in its rotated axes. With the body at x =
        // 10 turned half a turn about y, a collider centred at x = 12 lands at local x = -2.
        children.push_back({cp, inv * (wc - bodyPos), inv * cr, shapeVolume(scaledShape(*cp->collider))});
    }
    // Centre of mass as if all solids had the same density. Volumes 1 and 3 at x = 0 and x = 4
    // give (0 + 12) / 4 = 3. With no volume at all it falls back to the object's origin.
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
        // A body needs some shape even without solids. applyBodyFields turns contact response off
        // when the solids list is empty.
        bp.body->setCollisionShape(&placeholder_);
    } else if (children.size() == 1 && &children[0].cp->collider->object() == &bp.rb->object()) {
        // The common body: one collider on its own object. Its shape serves directly, centred on the
        // centre of mass, which spares Bullet the compound's indirection in every test.
        children[0].cp->childIndex = 0;
        bp.body->setCollisionShape(children[0].cp->shape.get());
    } else {
        bp.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
        for (size_t i = 0; i < children.size(); ++i) {
            // Bullet takes a shape's origin as the centre of mass, so children are shifted by it:
            // those at x = 0 and x = 4 with the centre at 3 go to -3 and 1. childIndex follows the
            // order of adding.
            bp.compound->addChildShape(toBt(children[i].pos - com, children[i].rot),
                                       children[i].cp->shape.get());
            children[i].cp->childIndex = static_cast<int>(i);
        }
        bp.body->setCollisionShape(bp.compound.get());
    }
    // Solids without a shape yet (none built) keep index -1.
    for (ColliderProxy* cp : bp.solids)
        if (!cp->shape) cp->childIndex = -1;
    // usableMass never returns a negative value, so -1 is certain to differ and makes
    // applyBodyFields redo the mass block.
    bp.appliedMass = -1;  // mass properties follow the new shape
    applyBodyFields(bp);
    placeBodyFromTransform(bp);
    (void)wasIn;
    addBodyToWorld(bp);
    if (bp.vehicle) bp.vehicle->needsRebuild = true;
}

void BulletWorld::addBodyToWorld(BodyProxy& bp) {
    if (bp.inWorld) return;
    world_->addRigidBody(bp.body.get());
    if (bp.appliedKinematic) bp.body->setActivationState(DISABLE_DEACTIVATION);
    bp.inWorld = true;
}

void BulletWorld::removeBodyFromWorld(BodyProxy& bp) {
    if (!bp.inWorld) return;
    world_->removeRigidBody(bp.body.get());
    bp.inWorld = false;
}

namespace {

// Bullet reads zero mass as immovable, so zero and negative masses become 1e-7. Infinite and NaN
// masses become 1; a NaN kept as it is would never equal appliedMass and so would look changed at
// each check.
float usableMass(const Rigidbody& rb) {
    return std::isfinite(rb.mass) ? std::max(rb.mass, 1e-7f) : 1.0f;
}

}  // namespace

// Compares the fields that applyBodyFields records. A field handled there must be compared here
// too, or its changes go unnoticed.
bool BulletWorld::fieldsApplied(const BodyProxy& bp) {
    const Rigidbody& rb = *bp.rb;
    return rb.isKinematic == bp.appliedKinematic && usableMass(rb) == bp.appliedMass &&
           rb.inertiaTensor == bp.appliedInertia && rb.useGravity == bp.appliedGravity &&
           rb.constraints == bp.appliedConstraints;
}

// Applies only what differs from the applied values. The mass block comes first and invalidates
// the recorded constraints and gravity, so the two blocks below run again after it.
void BulletWorld::applyBodyFields(BodyProxy& bp) {
    Rigidbody& rb = *bp.rb;
    btRigidBody& b = *bp.body;
    const float mass = usableMass(rb);
    const bool kinematic = rb.isKinematic;
    if (kinematic != bp.appliedKinematic || mass != bp.appliedMass || rb.inertiaTensor != bp.appliedInertia) {
        // Bullet files static, kinematic and dynamic objects differently: take it out to switch.
        const bool wasIn = bp.inWorld;
        removeBodyFromWorld(bp);
        if (kinematic) {
            b.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // A zero tensor means "derive it from the shape", so the body must already carry its
            // current shape here.
            if (rb.inertiaTensor != Vec3{0, 0, 0})
                inertia = toBt(rb.inertiaTensor);
            else
                b.getCollisionShape()->calculateLocalInertia(mass, inertia);
            b.setMassProps(mass, inertia);
        }
        // Worked out after setMassProps, which marks a body of zero mass as static; a kinematic
        // body must lose that bit again.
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
        // Bullet stores gravity as a force scaled by the mass, so a new mass needs it set again.
        // Recording the opposite value forces that.
        bp.appliedGravity = !rb.useGravity;  // re-applied below
    }
    if (rb.useGravity != bp.appliedGravity) {
        if (rb.useGravity) {
            // The flag decides whether Bullet applies the world's gravity when the body is added.
            // Without it, a body that should float would get gravity back on its next return to
            // the world.
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(world_->getGravity());
        } else {
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
        bp.appliedGravity = rb.useGravity;
        // A sleeping body would not react to the change until something else woke it.
        if (!kinematic) b.activate(true);
    }
    if (rb.constraints != bp.appliedConstraints) {
        using C = RigidbodyConstraints;
        const C c = rb.constraints;
        b.setLinearFactor(toBt(componentMask(hasAll(c, C::FreezePositionX), hasAll(c, C::FreezePositionY),
                                             hasAll(c, C::FreezePositionZ))));
        b.setAngularFactor(toBt(componentMask(hasAll(c, C::FreezeRotationX), hasAll(c, C::FreezeRotationY),
                                              hasAll(c, C::FreezeRotationZ))));
        // A body that cannot turn has no spin for Bullet's gyroscopic term to work on (it comes out
        // exactly zero): spare the solver working it out every step.
        const int gyro = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        b.setFlags(hasAll(c, C::FreezeRotation) ? b.getFlags() & ~gyro : b.getFlags() | gyro);
        bp.appliedConstraints = c;
    }
}

// Bullet's origin for the body is the centre of mass, so the transform's position is shifted by
// the rotated comLocal.
void BulletWorld::placeBodyFromTransform(BodyProxy& bp) {
    const Transform& t = bp.rb->object().transform();
    const Quat r = t.rotation();
    const btTransform xf = toBt(t.position() + r * bp.comLocal, r);
    // Set before setCenterOfMassTransform, which for a kinematic body copies the previous world
    // transform into the interpolation one. With both already at the new pose, the jump is not
    // taken for motion.
    bp.body->setWorldTransform(xf);
    bp.body->setInterpolationWorldTransform(xf);
    bp.body->setCenterOfMassTransform(xf);
    if (bp.inWorld) world_->updateSingleAabb(bp.body.get());
    if (!bp.appliedKinematic) bp.body->activate(true);
    bp.stamp = t.changeStamp();
}

// This is the centre of mass, which differs from the object's position by the rotated comLocal.
Vec3 BulletWorld::bodyPosition(const BodyProxy& p) const {
    return toVec(p.body->getCenterOfMassPosition());
}

glm::mat3 BulletWorld::inverseInertiaWorld(const BodyProxy& p) const {
    const btMatrix3x3& m = p.body->getInvInertiaTensorWorld();
    glm::mat3 out;
    // glm indexes by column, Bullet by row, so the indices swap: m[0][2] goes to out[2][0].
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}

bool BulletWorld::isSleeping(const BodyProxy& p) const {
    // Only a body fully put to sleep counts. One merely waiting to sleep, or kept awake with
    // DISABLE_DEACTIVATION, reports false.
    return p.body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace mischief::detail
