// The physics service: one Bullet world per engine, stepped in the fixed-step stage, and the queries
// game code asks of it (ray and sphere casts, overlaps) against layer masks.
//
// Contacts: after each step the service reports trigger enter / stay / exit and collision
// enter / stay / exit to every component (with its own enabled flag on) of both objects, and of the
// attached body's object when a collider sits on a child. Stay is reported every step the pair
// still touches, sleeping bodies included. Order within a step: exits, then enters, then stays.
// A pair needs a Rigidbody (dynamic or kinematic) on at least one side; two kinematic or static
// solids report nothing, and a body's own trigger never touches the body's own colliders.
// Contacts are those of the poses at the start of the step (after scripted moves).
// When a collider leaves the world while touching something (disabled, its object hidden, its body
// removed), both sides get the matching exit hook: at the next physics step, or at once at the end
// of the frame when the collider is being destroyed (so the hook still gets a live collider).
// Components of an object that is being destroyed get no exit. If the object comes back while it
// still overlaps, both sides get a fresh enter. A scene that unloads reports no exits at all: its
// objects and whatever touched them part silently.
// Queries see the world as of the last step (or Physics::sync()); newly enabled colliders join
// at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "core/Service.h"
#include "platform/physics/RaycastHit.h"

namespace mischief {

class Collider;
class Engine;
namespace detail {
class PhysicsWorld;
}

class Physics : public Service {
  public:
    // Every layer except 2 ("Ignore Raycast"), what casts use when no mask is given.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // A cast with no limit stops here (metres).
    static constexpr float kMaxCastDistance = 100000.0f;

    explicit Physics(Engine& engine);
    ~Physics() override;

    // The physics service of Engine::current(); logs and throws when none was installed.
    static Physics& get();
    // The service of `engine`, or null.
    static Physics* of(Engine& engine);

    const char* name() const override { return "physics"; }
    void fixedStep(float step) override;
    void sceneUnloading(Scene& scene) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // ---- casts: a zero or non-finite direction, or maxDistance <= 0, hits nothing. Colliders that
    // contain the origin (for a sphere cast: that already overlap the sphere) are not hit. Triggers
    // are skipped unless queryTriggers. The direction need not be unit length. ----
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kDefaultRaycastLayers, bool queryTriggers = false);
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kDefaultRaycastLayers, bool queryTriggers = false);
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kMaxCastDistance,
                 uint32_t layerMask = kDefaultRaycastLayers, bool queryTriggers = false);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kMaxCastDistance,
                                       uint32_t layerMask = kDefaultRaycastLayers,
                                       bool queryTriggers = false);
    // From a to b; true when something is in between.
    bool linecast(Vec3 from, Vec3 to, RaycastHit& hit, uint32_t layerMask = kDefaultRaycastLayers,
                  bool queryTriggers = false);
    // Sweeps a sphere of `radius` from `origin` along `direction`.
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                    float maxDistance = kMaxCastDistance, uint32_t layerMask = kDefaultRaycastLayers,
                    bool queryTriggers = false);
    bool sphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kMaxCastDistance,
                    uint32_t layerMask = kDefaultRaycastLayers, bool queryTriggers = false);
    // Colliders touching or inside the sphere (in no particular order).
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                         bool queryTriggers = false);
    bool checkSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers, bool queryTriggers = false);

    // ---- which layers collide (triggers included); all pairs do by default ----
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    // Two particular colliders never touch (until called with ignore = false).
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);

    // Bodies below this speed for a while fall asleep (m/s and rad/s).
    void setSleepThresholds(float linear, float angular);

    // ---- debug drawing (the renderer's overlay calls drawDebug each frame) ----
    using LineSink = std::function<void(Vec3 from, Vec3 to, Color color)>;
    // While on, casts are remembered until the next drawDebug.
    void setDebugDrawEnabled(bool on);
    bool debugDrawEnabled() const { return debugDraw_; }
    // Collider outlines (green static, yellow dynamic, grey sleeping, blue triggers) and the casts
    // since the last call (red ray / white hit normal).
    void drawDebug(const LineSink& line);

    // Brings the world up to date with scripted edits (teleports, resized colliders) now, the
    // fields of static colliders that did not move included; steps do this themselves for
    // colliders on bodies and for static ones that moved.
    void sync();
    detail::PhysicsWorld& world() { return *world_; }

  private:
    Engine& engine_;
    std::unique_ptr<detail::PhysicsWorld> world_;
    bool debugDraw_ = false;
};

}  // namespace mischief
