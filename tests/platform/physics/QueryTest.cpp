// Ray and sphere casts, overlaps, degenerate input, mesh colliders, and colliders reshaped at run time.
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "core/SceneObject.h"

namespace mischief::test {

using Queries = PhysicsTest;

TEST_F(Queries, RayAndSphereCastsRespectMasksAndSkipTriggersUnlessAsked) {
    // Along +x from the origin: a trigger at 2, box "Near" (layer 8) at 5, box "Far" (layer 0) at 9.
    box("Zone", {2, 0, 0}, {1, 1, 1}, true);
    box("Near", {5, 0, 0}, {1, 1, 1}).object().setLayer(8);
    box("Far", {9, 0, 0}, {1, 1, 1});
    // Bit n of the mask stands for layer n. The distances are those of the near faces: Near is
    // centred at 5 with half size 0.5, which gives 4.5. With only bit 8 set, Zone is skipped by
    // its layer even though triggers are asked for.
    struct Case {
        uint32_t mask;
        bool triggers;
        const char* hit;  // nullptr: no hit
        float distance;
    } cases[] = {
        {Physics::kAllLayers, false, "Near", 4.5f},
        {Physics::kAllLayers & ~(1u << 8), false, "Far", 8.5f},
        {Physics::kAllLayers, true, "Zone", 1.5f},
        {1u << 8, true, "Near", 4.5f},
        {0, true, nullptr, 0},
        {1u << 3, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit ray, sphere;
        const bool rayHit = physics->raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 100, ray, c.mask, c.triggers);
        const bool sphereHit =
            physics->sphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, sphere, 100, c.mask, c.triggers);
        // The checks below read the hit objects, so a wrong result has to stop the test here.
        ASSERT_EQ(rayHit, c.hit != nullptr) << "mask " << c.mask;
        ASSERT_EQ(sphereHit, c.hit != nullptr) << "mask " << c.mask;
        if (!c.hit) continue;
        EXPECT_EQ(ray.object()->name(), c.hit);
        EXPECT_EQ(sphere.object()->name(), c.hit);
        EXPECT_NEAR(ray.distance, c.distance, 1e-3f);
        EXPECT_NEAR(ray.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(ray.normal.x, -1, 1e-4f);
        // For Near this is 4.5 - 0.25 = 4.25: the distance is how far the centre travelled, while
        // the point lies on the surface that was hit.
        EXPECT_NEAR(sphere.distance, c.distance - 0.25f, 0.02f) << "the centre stops a radius short";
        EXPECT_NEAR(sphere.point.x, c.distance, 0.02f);
    }
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {1, 0, 0}, 4.0f)) << "out of reach";
    const auto all = physics->raycastAll(Ray{{0, 0, 0}, {1, 0, 0}}, 100, Physics::kAllLayers, true);
    ASSERT_EQ(all.size(), 3u);
    // Hits come nearest first.
    EXPECT_EQ(all[0].object()->name(), "Zone");
    EXPECT_EQ(all[2].object()->name(), "Far");
}

TEST_F(Queries, DegenerateCastsHitNothing) {
    // The wall's near face is z = -5, so a valid cast of 100 m from z = -20 along +z would hit
    // after 15 m. A miss is therefore due to the bad value in the row.
    box("Wall", {0, 0, 0}, {10, 10, 10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vec3 origin, dir;
        float distance, radius;
    } cases[] = {
        {{0, 0, -20}, {0, 0, 0}, 100, 1},   {{0, 0, -20}, {nan, 0, 1}, 100, 1},
        {{nan, 0, -20}, {0, 0, 1}, 100, 1}, {{0, 0, -20}, {0, 0, 1}, 0, 1},
        {{0, 0, -20}, {0, 0, 1}, -5, 1},    {{0, 0, -20}, {0, 0, 1}, nan, 1},
        {{0, 0, -20}, {0, 0, 1}, 100, 0},   {{0, 0, -20}, {0, 0, 1}, 100, -1},
        {{0, 0, -20}, {inf, 0, 1}, 100, 1},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // In the rows with a radius of zero or less the ray itself is valid and would hit, so only
        // the sphere cast is checked there.
        if (c.radius > 0) {
            EXPECT_FALSE(physics->raycast(c.origin, c.dir, c.distance, hit));
        }
        EXPECT_FALSE(physics->sphereCast(c.origin, c.radius, c.dir, hit, c.distance));
    }
    EXPECT_TRUE(physics->raycast({0, 0, -20}, {0, 0, 3}, inf))
        << "an unnormalised direction and no limit work";
    EXPECT_TRUE(physics->overlapSphere({0, 0, -20}, 0).empty());
}

TEST_F(Queries, CastsStartingInsideAColliderSeeWhatIsBeyondIt) {
    ground();
    SceneObject& hero = object("Hero", {0, 1, 0});
    hero.addComponent<CapsuleCollider>();
    // Frozen rotation keeps the capsule upright, so the offsets used below stay inside it.
    body(hero, 70).setFreezeRotation(true);
    step(20);
    // The ground probe starts inside the hero's own capsule.
    RaycastHit hit;
    // The probe starts at about y = 0.3 and reaches down to -0.2, so the ground at 0 is within
    // range. The hero's own capsule around the start must not be reported in its place.
    ASSERT_TRUE(physics->raycast(hero.transform().position() + Vec3(0, -0.7f, 0), {0, -1, 0}, 0.5f, hit,
                                 Physics::kAllLayers));
    EXPECT_EQ(hit.object()->name(), "Ground");
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // The headroom check sweeps up from inside the capsule: open sky is no hit.
    EXPECT_FALSE(
        physics->sphereCast(hero.transform().position() + Vec3(0, 0.25f, 0), 0.25f, {0, 1, 0}, hit, 1.75f));
    // The underside is at y = 2.5. The sphere's top starts at about 1.5 and sweeps 1.75 m up, so
    // it meets the ceiling after roughly 1 m. No step runs in between: the cast already sees the
    // new box.
    box("Ceiling", {0, 2.6f, 0}, {4, 0.2f, 4});
    ASSERT_TRUE(
        physics->sphereCast(hero.transform().position() + Vec3(0, 0.25f, 0), 0.25f, {0, 1, 0}, hit, 1.75f));
    EXPECT_EQ(hit.object()->name(), "Ceiling");
}

TEST_F(Queries, OverlapSphereAndCheckSphereFindTouchingColliders) {
    box("A", {0, 0, 0}, {1, 1, 1});
    box("B", {3, 0, 0}, {1, 1, 1}).object().setLayer(4);
    box("T", {0, 0, 3}, {1, 1, 1}, true);
    // Sorts the names, so the checks do not depend on the order in which the overlaps are
    // returned.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The centre is 1 m from the facing sides of A and B, so a radius of 1.1 touches both and 0.9,
    // used below, touches neither.
    EXPECT_EQ(names(physics->overlapSphere({1.5f, 0, 0}, 1.1f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(physics->overlapSphere({1.5f, 0, 0}, 1.1f, ~(1u << 4))), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(physics->overlapSphere({0, 0, 3}, 0.2f).empty()) << "triggers skipped";
    // The small sphere lies wholly inside T, so being contained counts as an overlap too.
    EXPECT_EQ(names(physics->overlapSphere({0, 0, 3}, 0.2f, Physics::kAllLayers, true)),
              (std::vector<std::string>{"T"}));
    EXPECT_FALSE(physics->checkSphere({1.5f, 0, 0}, 0.9f));
    EXPECT_TRUE(physics->checkSphere({1.5f, 0, 0}, 1.1f));
}

TEST_F(Queries, CapsuleResizedAtRunTimeCollidesWithItsNewShape) {
    ground();
    SceneObject& hero = object("Hero", {0, 1, 0});
    auto* cap = hero.addComponent<CapsuleCollider>();
    Rigidbody& rb = body(hero, 70);
    rb.setFreezeRotation(true);
    step(30);
    ASSERT_NEAR(hero.transform().position().y, 1, 0.03f);
    RaycastHit hit;
    // At y = 1.7 the ray passes just below the top of the standing capsule, which spans 0 to 2.
    const Ray chest{{-3, 1.7f, 0}, {1, 0, 0}};
    ASSERT_TRUE(physics->raycast(chest, 10, hit));
    // Crouch: half the height and centre; the body stays put, the top half is gone.
    cap->height = 1;
    // Height 1 around -0.5 spans -1 to 0 relative to the body. The bottom stays where it was, at
    // world y = 0, and the top drops from 2 to 1, below the chest ray.
    cap->center = {0, -0.5f, 0};
    step(30);
    EXPECT_NEAR(hero.transform().position().y, 1, 0.03f);
    EXPECT_FALSE(physics->raycast(chest, 10, hit));
    RaycastHit knee;
    ASSERT_TRUE(physics->raycast(Ray{{-3, 0.5f, 0}, {1, 0, 0}}, 10, knee));
    EXPECT_NEAR(knee.point.x, -0.5f, 0.01f);
    // Grow it below the feet: the ground pushes the body up until the new bottom rests on it.
    cap->height = 4;
    // Height 4 around the body's origin puts the bottom 2 m below it. With the body at y = 1 that
    // is 1 m inside the ground, so the body has to rise to y = 2.
    cap->center = {0, 0, 0};
    step(60);
    EXPECT_NEAR(hero.transform().position().y, 2, 0.05f);
    cap->radius = 1;
    step(5);
    ASSERT_TRUE(physics->raycast(Ray{{-3, 2, 0}, {1, 0, 0}}, 10, hit));
    EXPECT_NEAR(hit.point.x, -1, 0.01f);
}

TEST_F(Queries, MeshColliderIsHitWhereItsScaledTrianglesLie) {
    SceneObject& floor = object("Floor");
    // Doubling the scale puts the square at y = 1 with x from -2 to 2, so a ray at x = 1.5 hits
    // it. At scale 1 the edge is at x = 1 and the same ray misses.
    floor.transform().setLocalScale({2, 2, 2});
    auto* mesh = floor.addComponent<MeshCollider>();
    mesh->vertices = {{-1, 0.5f, -1}, {1, 0.5f, -1}, {1, 0.5f, 1}, {-1, 0.5f, 1}};
    // Both triangles are wound so that their normals point up, towards the rays cast from above.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    step();
    // Returns -1 for a miss, a value that none of the expected heights takes.
    auto heightAt = [&](float x) {
        RaycastHit hit;
        return physics->raycast(Ray{{x, 5, 0.1f}, {0, -1, 0}}, 10, hit) ? hit.point.y : -1.f;
    };
    EXPECT_NEAR(heightAt(1.5f), 1, 1e-3f);
    floor.transform().setLocalScale({1, 1, 1});
    step();
    EXPECT_EQ(heightAt(1.5f), -1) << "the shape is built again at the new scale";
    EXPECT_NEAR(heightAt(0.5f), 0.5f, 1e-3f);
    LogCapture log;
    // The mesh has four vertices, so index 9 refers to none of them. The scale is changed along
    // with it, which the step above has shown to rebuild the shape.
    mesh->triangles = {0, 1, 9};
    floor.transform().setLocalScale({1.5f, 1, 1});
    step();
    // This ray hit before the change: the old shape is not kept when the new one cannot be built.
    EXPECT_EQ(heightAt(0.5f), -1);
    EXPECT_TRUE(log.contains("has no usable triangles"));
}

TEST_F(Queries, DebugDrawOutlinesCollidersAndTheCastsSinceLastTime) {
    box("Static", {0, 0, 0}, {1, 1, 1});
    box("Zone", {0, 0, 5}, {1, 1, 1}, true);
    step();
    physics->setDebugDrawEnabled(true);
    RaycastHit hit;
    // Cast after debug drawing was switched on, so that it is among the lines drawn below.
    ASSERT_TRUE(physics->raycast({-5, 0, 0}, {1, 0, 0}, 10, hit));
    int green = 0, blue = 0, red = 0;
    // Lines are told apart by colour alone: green for the solid box, blue for the trigger and red
    // for the cast.
    physics->drawDebug([&](Vec3, Vec3, Color c) {
        if (c.g > 0.8f && c.r < 0.5f) ++green;
        if (c.b > 0.9f && c.r < 0.5f) ++blue;
        if (c.r > 0.9f && c.g < 0.5f) ++red;
    });
    EXPECT_GE(green, 12) << "a box has twelve edges";
    EXPECT_GE(blue, 12);
    EXPECT_EQ(red, 1) << "the one cast";
    red = 0;
    // Drawing a second time with no cast in between must give no red line. The condition is added
    // as 0 or 1.
    physics->drawDebug([&](Vec3, Vec3, Color c) { red += c.r > 0.9f && c.g < 0.5f; });
    EXPECT_EQ(red, 0) << "casts are drawn once";
}

}  // namespace mischief::test
