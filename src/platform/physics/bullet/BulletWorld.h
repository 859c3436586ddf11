// The Bullet side of the physics service: owns the dynamics world and one proxy per registered
// collider, body and car, keeps them in step with the components, and turns Bullet's contact
// manifolds into enter / stay / exit hooks. Included only inside bullet/: everything else reaches
// it through PhysicsWorld.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "core/PackedList.h"
#include "core/Transform.h"
#include "platform/physics/CarBody.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/MovingWorld.h"

namespace mischief {
class CarBody;
class Engine;
class Scene;
}  // namespace mischief

namespace mischief::detail {

struct BodyProxy;
struct ColliderProxy;
struct VehicleProxy;

// What a btCollisionObject's user pointer leads to.
struct ObjectTag {
    BodyProxy* body = nullptr;          // body the object belongs to or follows
    ColliderProxy* collider = nullptr;  // its one collider; null for a body's compound
};

// The values a collider's Bullet shape was built from; a difference means rebuild.
struct ShapeKey {
    ColliderShape kind = ColliderShape::Box;
    Vec3 center{0, 0, 0};
    Vec3 dims{0, 0, 0};
    Vec3 scale{1, 1, 1};
    int direction = 1;
    bool trigger = false;
    size_t meshVerts = 0, meshTris = 0;
    const void* meshData = nullptr;
    bool operator==(const ShapeKey&) const = default;
};

class BulletWorld;

// The triangles of a MeshCollider's shape, scaled into place; Bullet reads them where they lie.
struct MeshTriangles {
    std::vector<float> verts;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

struct ColliderProxy {
    // What every sync compares for each collider on a body (refreshShape), together at the front.
    Collider* collider = nullptr;
    std::shared_ptr<btCollisionShape> shape;  // a box, sphere or capsule is shared (see primitiveShape)
    ShapeKey key;
    Vec3 scale{1, 1, 1};
    int childIndex = -1;
    uint64_t scaleStamp = ~0ull;

    BulletWorld* world = nullptr;
    ObjectId id;
    // Order of joining this world: what orders the contact hooks of one step, the same in every
    // run of a scene (object ids depend on what the process freed before).
    uint64_t serial = 0;
    BodyProxy* body = nullptr;  // attached body: a solid is a child of its compound, a trigger follows it
    std::unique_ptr<btRigidBody> object;  // own object (static solid or any trigger)
    std::unique_ptr<MeshTriangles> mesh;  // a MeshCollider's only
    ObjectTag tag;
    Vec3 shapeCenter{0, 0, 0};  // scaled centre offset in the object's rotated frame
    uint64_t stamp = ~0ull;
    uint64_t listenStep = 0;
    bool listens = false;
    bool inWorld = false;
    bool warnedStatic = false;
    bool pending = false;   // a static collider to compare and place at the next sync
    bool observed = false;  // a static one in the world: its transform tells of moves
};

struct BodyProxy {
    BulletWorld* world = nullptr;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    // Mostly one solid and no trigger: lists that hold one item in place.
    PackedList<ColliderProxy*> solids;
    PackedList<ColliderProxy*> triggers;
    ObjectTag tag;
    Vec3 comLocal{0, 0, 0};  // centre of mass in the object's rotated frame
    float appliedMass = -1;
    Vec3 appliedInertia{0, 0, 0};
    bool appliedKinematic = false;
    bool appliedGravity = true;
    RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
    bool needsRebuild = true;
    bool inWorld = false;
    uint64_t stamp = ~0ull;
    Vec3 preVelocity{0, 0, 0};
    bool sweptLastStep = false;  // kinematic: Bullet gave it a velocity from its last sweep
    VehicleProxy* vehicle = nullptr;
};

struct VehicleProxy {
    BulletWorld* world = nullptr;
    CarBody* car = nullptr;
    BodyProxy* body = nullptr;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<CarWheel> wheels;  // as built (the defaults filled in)
    bool needsRebuild = true;
};

class BulletWorld : public TransformObserver {
  public:
    explicit BulletWorld(Engine& engine);
    ~BulletWorld();

    Engine& engine() { return engine_; }
    btDiscreteDynamicsWorld& bt() { return *world_; }

    // ---- registration (components call these from onEnable / onDisable / onDestroy) ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c, bool deliverLater);
    void colliderDestroyed(Collider& c);
    // Re-checked at the next step (joined, moved, or edited in place).
    void markPending(ColliderProxy& cp);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCar(CarBody& car);
    void removeCar(CarBody& car);
    void sceneUnloading(Scene& scene);
    // A component going away without hooks (engine teardown): drop it silently.
    void forgetCollider(Collider& c);
    void forgetBody(Rigidbody& rb);
    void forgetCar(CarBody& car);

    // ---- stepping ----
    void step(float dt);
    // Structure, shapes and poses brought up to date with the components: those on bodies and the
    // static ones that joined or moved since the last sync; with `everything`, every collider's
    // fields are compared as well (edits of static colliders that did not move).
    void sync(bool forStep, float dt, bool everything = false);
    void syncIfStructureChanged() {
        if (structureDirty_) sync(false, 0);
    }

    // ---- queries ----
    bool raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, uint32_t mask, bool triggers,
                 std::vector<RaycastHit>* all, const btCollisionObject* exclude = nullptr);
    bool sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, RaycastHit& hit, uint32_t mask,
                    bool triggers);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t mask, bool triggers);

    // ---- filtering ----
    void ignoreLayers(int a, int b, bool ignore);
    bool layersIgnored(int a, int b) const { return (layerMatrix_[a & 31] >> (b & 31)) & 1u; }
    void ignorePair(Collider& a, Collider& b, bool ignore);
    void refilterPairs();
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    // During a step: true (and the pair noted as touching) when one of the two is a trigger box or
    // sphere that wholly holds the other, a single collider. Bullet's narrowphase is spared then:
    // it would work out a penetration depth and contact points that a trigger has no use for.
    bool noteTriggerHolding(const btCollisionObject* a, const btCollisionObject* b);
    void setSleepThresholds(float linear, float angular);

    // ---- state for bodies ----
    Vec3 bodyPosition(const BodyProxy& p) const;
    // Inverse world inertia of a registered body (zero for kinematic ones).
    glm::mat3 inverseInertiaWorld(const BodyProxy& p) const;
    bool isSleeping(const BodyProxy& p) const;

    // ---- debug ----
    struct CastRecord {
        Vec3 from, to;
        bool hit;
        Vec3 point, normal;
    };
    void setRecordCasts(bool on) { recordCasts_ = on; }
    void drawDebug(const Physics::LineSink& line);

    Collider* colliderOf(const btCollisionObject* o, int childIndex) const;

    // A static collider's object (or an ancestor) moved: look at it at the next sync.
    void transformChanged(Transform& observed) override;
    const std::vector<VehicleProxy*>& vehicles() const { return vehicleList_; }

  private:
    struct PairKey {
        uint64_t a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairState {
        Ref<Collider> a, b;
        bool trigger = false;
    };
    struct ContactAccum {
        PairKey key{0, 0};
        bool listened = false;  // someone on either side has hooks to call
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> points;  // from a's side
        Vec3 impulseOnA{0, 0, 0};
    };

    // Attaches colliders to the bodies above them: all of them after a body came or went, else
    // only `changed` (those that joined, moved or ride on a body).
    void resolveStructure(const std::vector<ColliderProxy*>& changed);
    void resolveCollider(ColliderProxy& cp);
    // Compares the collider's fields and scale with what its shape was built from; true when the
    // shape was rebuilt.
    bool refreshShape(ColliderProxy& cp);
    void observe(ColliderProxy& cp);
    void unobserve(ColliderProxy& cp);
    void attachCollider(ColliderProxy& cp, BodyProxy* body);
    void detachCollider(ColliderProxy& cp);
    bool buildShape(ColliderProxy& cp);
    // What a box, sphere or capsule shape is made from: equal ones share one Bullet shape.
    struct PrimitiveKey {
        int type = 0;  // Bullet's shape type
        int axis = 1;  // a capsule's
        float a = 0, b = 0, c = 0;
        auto operator<=>(const PrimitiveKey&) const = default;
    };
    // The shape for `key`, made by `make` unless a collider already has one. Shapes never change
    // once built, so any number of colliders and compounds can point at one.
    template <class Make>
    std::shared_ptr<btCollisionShape> primitiveShape(const PrimitiveKey& key, Make&& make);
    void rebuildBody(BodyProxy& bp);
    void addBodyToWorld(BodyProxy& bp);
    void removeBodyFromWorld(BodyProxy& bp);
    void addColliderObject(ColliderProxy& cp);
    void removeColliderObject(ColliderProxy& cp);
    void applyBodyFields(BodyProxy& bp);
    static bool fieldsApplied(const BodyProxy& bp);
    // True when the body has anything to do this sync: it is dynamic, was edited, moved, carries
    // riders or was swept; a kinematic body standing still answers false.
    static bool needsSync(const BodyProxy& bp);
    void placeBodyFromTransform(BodyProxy& bp);
    void placeColliderObject(ColliderProxy& cp);
    // Rebuilds, fields, teleports and riders of one body, and with `dt` > 0 its state for the step.
    void syncBody(BodyProxy& bp, bool forStep, float dt);
    void prepareBodyForStep(BodyProxy& bp, float dt);
    // The body's forces and pending state are used up by this step, and it is read back after it.
    void takeStepInputs(BodyProxy& bp);
    void writeBackBody(BodyProxy& bp);
    void updateVehicles(float dt);
    void rebuildVehicle(VehicleProxy& vp);
    void writeBackVehicle(VehicleProxy& vp);
    void reportContacts();
    bool listens(ColliderProxy* cp, Collider& c);
    void deliverPair(const PairState& pair, int phase, const ContactAccum* accum);
    void deliverPendingExits();
    void endPairsOf(Collider& c, bool now);
    // Unregisters a collider whose pairs have been dealt with.
    void dropCollider(ColliderProxy& cp);
    btTransform objectWorld(const Transform& t) const;

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btConvexPenetrationDepthSolver> penetration_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<MovingWorld> world_;

    btSphereShape placeholder_{0.05f};  // the shape of every body without solid colliders
    // The primitive shapes in use, each dropped with its last user; before every holder of
    // shapes below, so that it outlives them.
    std::map<PrimitiveKey, std::weak_ptr<btCollisionShape>> primitives_;
    // The proxies, in registration order (for deterministic steps); a component finds its own
    // through its proxy pointer.
    std::vector<std::unique_ptr<ColliderProxy>> colliderList_;
    std::vector<std::unique_ptr<BodyProxy>> bodyList_;
    std::map<const CarBody*, std::unique_ptr<VehicleProxy>> vehicles_;
    std::vector<VehicleProxy*> vehicleList_;
    bool structureDirty_ = false;
    bool bodiesChanged_ = false;  // a body or car came or went: every collider's attachment is asked
    std::vector<ColliderProxy*> pending_;
    std::vector<ColliderProxy*> looked_;  // this sync's colliders to compare (kept for its capacity)
    std::vector<ColliderProxy*> rebuilt_;
    std::vector<BodyProxy*> stepped_;
    std::vector<BodyProxy*> toSync_;  // this step's bodies to read back: dynamic and swept ones
    std::unordered_map<Transform*, std::vector<ColliderProxy*>> observed_;

    std::map<PairKey, PairState> pairs_;
    bool stepping_ = false;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> held_;  // trigger, inside
    std::vector<ContactAccum> accums_;
    std::vector<ContactAccum*> order_;
    uint64_t stepCount_ = 0;
    uint64_t colliderSerial_ = 0;
    std::vector<PairState> pendingExits_;
    std::set<std::pair<uint64_t, uint64_t>> ignoredPairs_;
    uint32_t layerMatrix_[32] = {};
    bool anyLayersIgnored_ = false;
    float sleepLinear_ = 0.05f, sleepAngular_ = 0.05f;
    std::vector<std::shared_ptr<btCollisionShape>> retiredShapes_;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> retiredMeshes_;

    bool recordCasts_ = false;
    std::vector<CastRecord> casts_;
};

uint64_t packId(ObjectId id);

inline const ObjectTag* tagOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectTag*>(o->getUserPointer()) : nullptr;
}

inline bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace mischief::detail
