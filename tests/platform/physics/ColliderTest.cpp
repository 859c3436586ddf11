// Static colliders (no Rigidbody): a script that moves, rescales or reparents one after it has sat
// still moves it in the world, and bodies around it notice.
#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"
#include "core/SceneObject.h"

namespace mischief::test {

using StaticColliders = PhysicsTest;

TEST_F(StaticColliders, ScriptedMovesReachTheWorldAfterLongRest) {
    // A box that should end up at x = 5 (and 2 wide there), however the script gets it there.
    struct Case {
        const char* how;
        std::function<void(SceneObject& box, SceneObject& holder)> move;
    };
    const Case cases[] = {
        {"own position",
         [](SceneObject& b, SceneObject&) {
             b.transform().setPosition({5, 0, 0});
         }},
        {"parent's position",
         [](SceneObject&, SceneObject& h) {
             h.transform().setPosition({5, 0, 0});
         }},
        {"reparented",
         [](SceneObject& b, SceneObject&) {
             b.transform().setParent(nullptr);
             b.transform().setPosition({5, 0, 0});
         }},
        {"parent's scale",
         [](SceneObject& b, SceneObject& h) {
             h.transform().setLocalScale({2, 2, 2});
             b.transform().setPosition({5, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SceneObject& holder = object(std::string("Holder ") + c.how);
        SceneObject& o = engine.activeScene().createObject(std::string("Box ") + c.how, &holder);
        o.addComponent<BoxCollider>();
        step(20);
        RaycastHit hit;
        ASSERT_TRUE(physics->raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10, hit));
        c.move(o, holder);
        step();
        EXPECT_FALSE(physics->raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10, hit)) << "gone from where it was";
        ASSERT_TRUE(physics->raycast(Ray{{5, 5, 0}, {0, -1, 0}}, 10, hit));
        EXPECT_NEAR(hit.point.y, 0.5f * o.transform().lossyScale().y, 1e-3f);
        engine.destroy(holder);
        step();
    }
}

TEST_F(StaticColliders, TriggerMovedOntoASleepingBodyReportsIt) {
    ground();
    SceneObject& crate = object("Crate", {0, 0.5f, 0});
    crate.addComponent<BoxCollider>();
    Rigidbody& rb = body(crate, 10);
    logOn(crate);
    BoxCollider& zone = box("Zone", {20, 0, 0}, {2, 2, 2}, true);
    logOn(zone.object());
    step(200);
    ASSERT_TRUE(rb.isSleeping());
    zone.object().transform().setPosition({0, 0.5f, 0});
    step(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Crate:trigger-enter:Zone"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Zone:trigger-enter:Crate"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Zone:trigger-stay:Crate"), 1);
    zone.object().transform().setPosition({20, 0, 0});
    step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Crate:trigger-exit:Zone"), 1);
}

TEST_F(StaticColliders, EditedFieldsApplyWhenMovedOrSynced) {
    BoxCollider& b = box("Wall", {0, 0, 0}, {1, 1, 1});
    step(5);
    RaycastHit hit;
    b.size = {4, 1, 1};
    physics->sync();
    ASSERT_TRUE(physics->raycast(Ray{{1.5f, 5, 0}, {0, -1, 0}}, 10, hit)) << "sync reads the new size";
    b.size = {1, 3, 1};
    b.object().transform().setPosition({0, 0, 0});
    step();
    ASSERT_TRUE(physics->raycast(Ray{{0, 5, 0}, {0, -1, 0}}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f) << "a move reads the fields too";
    // A script's set step goes through the registry: the next step reads it, nothing moved.
    engine.loader().setField(b, "size", "[1, 5, 1]", "test");
    step();
    ASSERT_TRUE(physics->raycast(Ray{{0, 9, 0}, {0, -1, 0}}, 10, hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f) << "a field set by name reaches the world";
}

// Colliders of equal size share one shape in the world: removing or resizing one of them leaves the
// others as they were, and the size is built again once none is left.
TEST_F(StaticColliders, EqualShapesStayApartThroughRemovalAndResize) {
    auto capsule = [&](const std::string& name, float x, bool onBody) -> CapsuleCollider& {
        SceneObject& o = object(name, {x, 0, 0});
        if (onBody) body(o, 1, false).isKinematic = true;
        return *o.addComponent<CapsuleCollider>();
    };
    auto topAt = [&](float x) {
        RaycastHit hit;
        return physics->raycast(Ray{{x, 5, 0}, {0, -1, 0}}, 10, hit) ? hit.point.y : -100.f;
    };
    CapsuleCollider& first = capsule("First", 0, true);
    CapsuleCollider& second = capsule("Second", 3, true);
    capsule("Third", 6, false);
    step();
    for (float x : {0.f, 3.f, 6.f}) EXPECT_NEAR(topAt(x), 1, 1e-3f) << x;

    engine.destroy(first.object());
    step();
    EXPECT_EQ(topAt(0), -100.f);
    EXPECT_NEAR(topAt(3), 1, 1e-3f) << "the shape outlives the collider that made it";
    EXPECT_NEAR(topAt(6), 1, 1e-3f);

    second.height = 4;
    step();
    EXPECT_NEAR(topAt(3), 2, 1e-3f);
    EXPECT_NEAR(topAt(6), 1, 1e-3f) << "a resize makes a shape of its own";

    engine.destroy(*engine.find("Third"));
    step();
    capsule("Again", 9, true);
    second.height = 2;
    step();
    EXPECT_NEAR(topAt(9), 1, 1e-3f) << "a size none has any more is built again";
    EXPECT_NEAR(topAt(3), 1, 1e-3f);
}

}  // namespace mischief::test
