// The physics world as the service and the physics components see it: registration, stepping,
// queries and the state of registered bodies and cars. Bullet stays behind an opaque pointer: its
// implementation, BulletWorld, lives in this folder, and only this folder includes Bullet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "platform/physics/Physics.h"

namespace mischief {
class CarBody;
class Collider;
class Engine;
class Rigidbody;
class Scene;
struct RaycastHit;
}  // namespace mischief

namespace mischief::detail {

class BulletWorld;

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- registration (components call these from onEnable / onDestroy) ----
    void addCollider(Collider& c);
    void colliderDestroyed(Collider& c);
    // Its fields were set from outside (a script, an editor): rebuilt at the next step even if it
    // is a static collider that has not moved.
    void colliderEdited(Collider& c);
    void addBody(Rigidbody& rb);
    void addCar(CarBody& car);
    void sceneUnloading(Scene& scene);

    // ---- stepping ----
    void step(float dt);
    // Structure, shapes and poses brought up to date with the components.
    void sync();

    Vec3 gravity() const;
    // Bodies that use gravity pick the new value up and wake.
    void setGravity(Vec3 g);

    // ---- queries ----
    bool raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, uint32_t mask, bool triggers,
                 std::vector<RaycastHit>* all);
    bool sphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, RaycastHit& hit, uint32_t mask,
                    bool triggers);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t mask, bool triggers);

    // ---- filtering ----
    void ignoreLayers(int a, int b, bool ignore);
    bool layersIgnored(int a, int b) const;
    void ignorePair(Collider& a, Collider& b, bool ignore);
    void setSleepThresholds(float linear, float angular);

    // ---- debug ----
    void setRecordCasts(bool on);
    void drawDebug(const Physics::LineSink& line);

    // ---- a component's side: calls on the world the component is registered with, read through
    // its opaque proxy (an unregistered component gets the answer given in each line) ----
    // Leaves the world; touching pairs get their exits at the next step (onDisable).
    static void leave(Collider& c);
    static void leave(Rigidbody& rb);
    static void leave(CarBody& car);
    // Leaves the world without hooks: the component is going away (engine teardown included).
    static void forget(Collider& c);
    static void forget(Rigidbody& rb);
    static void forget(CarBody& car);
    // Every collider along the ray, nearest first, triggers included; false when unregistered.
    static bool raycastAll(const Collider& c, Vec3 origin, Vec3 dir, float maxDistance,
                           std::vector<RaycastHit>& all);
    // Centre of mass in the object's rotated frame; false when unregistered.
    static bool centreOfMassOffset(const Rigidbody& rb, Vec3& offset);
    // Inverse world inertia (zero for kinematic bodies); false when unregistered.
    static bool inverseInertiaWorld(const Rigidbody& rb, glm::mat3& inverseInertia);
    static bool isSleeping(const Rigidbody& rb);  // false when unregistered
    static void wakeUp(Rigidbody& rb);
    // Wheels of the built vehicle; -1 while none is built.
    static int builtWheelCount(const CarBody& car);
    static bool isWheelGrounded(const CarBody& car, int index);  // false without a built vehicle

  private:
    std::unique_ptr<BulletWorld> impl_;
};

}  // namespace mischief::detail
