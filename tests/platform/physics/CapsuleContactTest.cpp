// Capsules against boxes: standing, lying and tipped, dropped on a floor or a turned slab, and a
// crate dropped on a standing post. Each comes to rest on the surface (neither sunk into it nor
// held off it) and reports a contact whose normal is the surface's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsFixture.h"

namespace mischief::test {
namespace {

class CapsuleContacts : public PhysicsTest {};

TEST_F(CapsuleContacts, RestOnTheBoxSurfaceWithItsNormal) {
    struct Case {
        const char* name;
        int direction;      // the capsule's axis in its own frame
        Vec3 tilt;          // the capsule's rotation, degrees
        float slabTurn;     // the floor's turn about y, degrees
        float restHeight;   // height of the capsule's centre at rest above the surface
    };
    // radius 0.3, height 1.6: a standing capsule rests 0.8 above, a lying one 0.3.
    const Case cases[] = {
        {"standing", 1, {0, 0, 0}, 0, 0.8f},
        {"standing on a turned slab", 1, {0, 30, 0}, 35, 0.8f},
        {"x axis, stood up", 0, {0, 0, 90}, 0, 0.8f},
        {"z axis, stood up", 2, {90, 0, 0}, 20, 0.8f},
        {"lying along x", 0, {0, 0, 0}, 0, 0.3f},
        {"lying across a turned slab", 2, {0, 10, 0}, 35, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        SceneObject& floor = object("Floor", {0, -0.5f, 0});
        floor.transform().setEulerAngles({0, c.slabTurn, 0});
        floor.addComponent<BoxCollider>()->size = {8, 1, 8};
        SceneObject& o = object("Capsule", {0.4f, c.restHeight + 0.3f, -0.2f});
        o.transform().setEulerAngles(c.tilt);
        auto* cap = o.addComponent<CapsuleCollider>();
        cap->radius = 0.3f;
        cap->height = 1.6f;
        cap->direction = c.direction;
        Rigidbody& rb = body(o, 2);
        rb.setFreezeRotation(true);
        ContactLog& log = logOn(o);
        step(100);
        const Vec3 p = o.transform().position();
        EXPECT_NEAR(p.y, c.restHeight, 0.01f) << "rests on the surface";
        EXPECT_NEAR(p.x, 0.4f, 0.01f) << "no sideways creep";
        EXPECT_NEAR(p.z, -0.2f, 0.01f) << "no sideways creep";
        EXPECT_LT(glm::length(rb.velocity()), 0.01f);
        ASSERT_FALSE(log.lastCollision.contacts.empty());
        for (const ContactPoint& pt : log.lastCollision.contacts) {
            EXPECT_NEAR(pt.normal.y, 1, 1e-3f) << "the floor's normal, towards the capsule";
            EXPECT_NEAR(pt.point.y, 0, 0.01f) << "on the floor's surface";
        }
        engine.destroy(floor);
        engine.destroy(o);
        step();
    }
}

TEST_F(CapsuleContacts, CrateComesToRestOnAStandingPost) {
    // The capsule static, the box the body: the pair the other way round.
    SceneObject& post = object("Post", {0, 1, 0});
    auto* cap = post.addComponent<CapsuleCollider>();
    cap->radius = 0.25f;
    cap->height = 2;
    SceneObject& crate = object("Crate", {0.05f, 2.6f, 0});
    crate.addComponent<BoxCollider>()->size = {1, 0.2f, 1};
    Rigidbody& rb = body(crate, 1);
    rb.setFreezeRotation(true);
    ContactLog& log = logOn(crate);
    step(100);
    EXPECT_NEAR(crate.transform().position().y, 2.1f, 0.01f) << "on the post's cap";
    ASSERT_FALSE(log.lastCollision.contacts.empty());
    EXPECT_NEAR(log.lastCollision.contacts.front().normal.y, 1, 1e-3f) << "from the post towards the crate";
}

}  // namespace
}  // namespace mischief::test
