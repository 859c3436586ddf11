// The scene fixture with the physics and navigation services, stepped one fixed step (0.02 s) per frame,
// and helpers that build bodies, colliders and a contact journal in code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace mischief::test {

// Writes every contact hook it gets as "<own object>:<kind>:<other object>".
class ContactLog : public Component {
  public:
    // Not owned. While it is null, add() writes nothing; logOn() points it at the fixture's
    // journal.
    std::vector<std::string>* journal = nullptr;
    // Copied on enter and stay but not on exit, so after a contact ends it still holds the last
    // touching state.
    Collision lastCollision;

    void onTriggerEnter(Collider& o) override { add("trigger-enter", o); }
    void onTriggerStay(Collider& o) override { add("trigger-stay", o); }
    void onTriggerExit(Collider& o) override { add("trigger-exit", o); }
    void onCollisionEnter(const Collision& c) override {
        lastCollision = c;
        add("collision-enter", *c.collider);
    }
    void onCollisionStay(const Collision& c) override {
        lastCollision = c;
        add("collision-stay", *c.collider);
    }
    void onCollisionExit(const Collision& c) override { add("collision-exit", *c.collider); }

  private:
    void add(const char* kind, Collider& other) {
        if (journal) journal->push_back(object().name() + ":" + kind + ":" + other.object().name());
    }
};

class PhysicsTest : public SceneFixture {
  protected:
    static constexpr float kStep = 0.02f;

    // Every frame is exactly one fixed step.
    PhysicsTest() { frameTime = kStep; }
    void registerTypes(TypeRegistry& reg) override { registerPhysicsTypes(reg); }
    // The services have to be installed before Physics::of() can look them up; until this runs,
    // physics is null.
    void addServices() override {
        installPhysics(engine);
        physics = Physics::of(engine);
    }

    // Creates the object in the scene that is active at the time of the call, so after a scene
    // change new objects land in the new scene.
    SceneObject& object(const std::string& name, Vec3 position = {0, 0, 0}) {
        SceneObject& o = engine.activeScene().createObject(name);
        o.transform().setPosition(position);
        return o;
    }

    // Returns the collider, not the object; callers reach the object through object(). Without a
    // Rigidbody the box is static.
    BoxCollider& box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        SceneObject& o = object(name, position);
        auto* b = o.addComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return *b;
    }

    Rigidbody& body(SceneObject& o, float mass = 1, bool gravity = true) {
        auto* rb = o.addComponent<Rigidbody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        return *rb;
    }

    // The slab is 1 m thick and centred at y = -0.5, so its top face is y = 0 and resting heights
    // can be read off directly. The default size reaches 20 m each way.
    BoxCollider& ground(float size = 40) { return box("Ground", {0, -0.5f, 0}, {size, 1, size}); }

    // Logs only what this object receives. To see both sides of a contact, call it on both
    // objects.
    ContactLog& logOn(SceneObject& o) {
        auto* l = o.addComponent<ContactLog>();
        l->journal = &journal;
        return *l;
    }

    Physics* physics = nullptr;
    // Shared by all logs of a test, so the lines of different objects stand in the order the hooks
    // were called.
    std::vector<std::string> journal;
};

}  // namespace mischief::test
