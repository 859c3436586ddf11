// Trigger and collision hooks: order over a pass through, what each side receives, what hiding
// or removing an object inside a trigger reports, layers and bodies with child colliders.
#include <algorithm>

#include "PhysicsFixture.h"
#include "core/SceneObject.h"

namespace mischief::test {

using Contacts = PhysicsTest;

namespace {

// Takes its argument by value, so the caller's journal keeps its order. The tests use it where
// both sides must have reported but the order between them is left open.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Collapses runs of "stay" so a sequence reads enter, stay..., exit.
std::vector<std::string> phases(const std::vector<std::string>& journal, const std::string& prefix) {
    // The last line kept is what the next one is compared with. Lines of other objects are
    // filtered out first, so stays interleaved with the other side's messages still collapse into
    // one.
    std::vector<std::string> out;
    for (const std::string& line : journal) {
        // A match at position 0 picks the lines an object received. With prefix "Zone:",
        // "Zone:trigger-stay:Ball" passes and "Ball:trigger-stay:Zone" does not.
        if (line.rfind(prefix, 0) != 0) continue;
        // Only repeated stays are dropped. A doubled enter or exit stays in the result, so the
        // comparison with the expected sequence fails on it.
        if (!out.empty() && out.back() == line && line.find("stay") != std::string::npos) continue;
        out.push_back(line);
    }
    return out;
}

}  // namespace

TEST_F(Contacts, BodyPassingThroughATriggerGetsEnterStayEachStepThenExitOnBothSides) {
    BoxCollider& zone = box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    logOn(zone.object());
    // The ball starts clear of the zone, which spans x from -0.5 to 0.5. Gravity is off, so the
    // path is a straight line along x.
    SceneObject& ball = object("Ball", {-2, 0, 0});
    ball.addComponent<SphereCollider>()->radius = 0.25f;
    Rigidbody& rb = body(ball, 1, false);
    logOn(ball);
    rb.setVelocity({5, 0, 0});
    // 60 steps of 0.02 s at 5 m/s carry the ball 6 m, from x = -2 to x = 4. Overlap begins after
    // 1.25 m and ends after 2.75 m, so the whole pass fits in the run.
    step(60);
    const std::vector<std::string> zoneSide = {"Zone:trigger-enter:Ball", "Zone:trigger-stay:Ball",
                                               "Zone:trigger-exit:Ball"};
    const std::vector<std::string> ballSide = {"Ball:trigger-enter:Zone", "Ball:trigger-stay:Zone",
                                               "Ball:trigger-exit:Zone"};
    EXPECT_EQ(phases(journal, "Zone:"), zoneSide);
    EXPECT_EQ(phases(journal, "Ball:"), ballSide);
    // Overlap lasts while |x| < 0.75: 1.5 m at 5 m/s is 15 steps; every one of them reports.
    const auto enters = std::count(journal.begin(), journal.end(), "Zone:trigger-enter:Ball");
    const auto stays = std::count(journal.begin(), journal.end(), "Zone:trigger-stay:Ball");
    EXPECT_EQ(enters, 1);
    // The first overlapping step reports an enter instead of a stay, hence the sum. At 0.1 m per
    // step the boundaries can fall between steps, so 14 to 16 are accepted.
    EXPECT_NEAR(static_cast<double>(stays + enters), 15, 1.5);
    EXPECT_EQ(rb.velocity(), Vec3(5, 0, 0)) << "a trigger pushes nothing";
}

// Runs each body shape inside both a box and a sphere trigger. The bodies start inside and rest
// there, so the contact has to be found from the overlap alone, with no motion across the zone's
// surface.
TEST_F(Contacts, BodyDeepInsideATriggerStaysEveryStepAndExitsWhenItLeaves) {
    struct Case {
        const char* body;
        bool sphereZone;
    };
    const Case cases[] = {{"Box", false}, {"Ball", false}, {"Capsule", false},
                          {"Box", true},  {"Ball", true},  {"Capsule", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + (c.sphereZone ? " in a sphere" : " in a box"));
        // Drops anything logged while the previous case was torn down. The zone has the same name
        // in each case, so old lines would be counted again.
        journal.clear();
        SceneObject& zone = object("Zone");
        if (c.sphereZone) {
            auto* s = zone.addComponent<SphereCollider>();
            s->radius = 2;
            s->isTrigger = true;
        } else {
            auto* b = zone.addComponent<BoxCollider>();
            b->size = {4, 4, 4};
            b->isTrigger = true;
        }
        logOn(zone);
        SceneObject& o = object(c.body, {0.3f, 0.2f, 0});
        if (std::string(c.body) == "Box") o.addComponent<BoxCollider>();
        if (std::string(c.body) == "Ball") o.addComponent<SphereCollider>();
        if (std::string(c.body) == "Capsule") o.addComponent<CapsuleCollider>();
        body(o, 1, false);
        step(10);
        const std::string in = std::string("Zone:trigger-");
        EXPECT_EQ(std::count(journal.begin(), journal.end(), in + "enter:" + c.body), 1);
        // Ten steps give one enter and nine stays; the enter step does not report a stay as well.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), in + "stay:" + c.body), 9);
        // The jump to x = 30 lands far outside the zone, which reaches only 2 m from the origin.
        // The stay count must still be 9 afterwards, so no stay may come with or after the exit.
        o.transform().setPosition({30, 0, 0});
        step(2);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), in + "exit:" + c.body), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), in + "stay:" + c.body), 9);
        engine.destroy(zone);
        engine.destroy(o);
        // Lets the removals take effect before the next case places a new zone at the same spot.
        step();
    }
}

TEST_F(Contacts, DroppedCrateReportsCollisionWithContactsAndRelativeVelocity) {
    BoxCollider& g = ground();
    logOn(g.object());
    SceneObject& crate = object("Crate", {0, 2, 0});
    crate.addComponent<BoxCollider>();
    Rigidbody& rb = body(crate, 5);
    ContactLog& log = logOn(crate);
    // The fall of 1.5 m takes about 0.55 s, or 28 steps, which leaves the rest of the 60 for the
    // crate to lie on the ground and report stays.
    step(60);
    ASSERT_EQ(phases(journal, "Crate:"),
              (std::vector<std::string>{"Crate:collision-enter:Ground", "Crate:collision-stay:Ground"}));
    EXPECT_EQ(phases(journal, "Ground:").front(), "Ground:collision-enter:Crate");
    const auto enter = std::find(journal.begin(), journal.end(), "Crate:collision-enter:Ground");
    (void)enter;
    // Each stay overwrites lastCollision, so what is checked here is the resting contact from the
    // latest stay and not the impact.
    const Collision& c = log.lastCollision;
    EXPECT_EQ(c.collider, &g);
    EXPECT_EQ(c.rigidbody, nullptr) << "static ground has no body";
    EXPECT_EQ(&c.gameObject(), &g.object());
    // Without this the loop below would pass on an empty contact list.
    ASSERT_GE(c.contactCount(), 1);
    for (const ContactPoint& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-4f) << "from the ground towards the crate";
        EXPECT_NEAR(p.point.y, 0, 0.02f);
    }
    (void)rb;

    // The first contact: the crate fell about 1.5 m, so it met the floor at roughly -5.4 m/s.
    journal.clear();
    // The journal is cleared before the teleport, so the exit it causes comes first and the enter
    // of the second fall follows.
    crate.transform().setPosition({0, 2, 0});
    rb.setVelocity({0, 0, 0});
    Vec3 firstRelative{0};
    // The velocity has to be taken on the step that logs the enter, because the stay of the next
    // step replaces lastCollision. If no enter comes within 60 steps, the value stays zero and the
    // check below fails.
    for (int i = 0; i < 60 && firstRelative == Vec3(0); ++i) {
        step();
        if (std::find(journal.begin(), journal.end(), "Crate:collision-enter:Ground") != journal.end())
            firstRelative = log.lastCollision.relativeVelocity;
    }
    // Falling 1.5 m gives sqrt(2 * 9.81 * 1.5), about 5.4 m/s. The sign is negative because the
    // crate moves down relative to the ground; the bound leaves room for stepping error.
    EXPECT_LT(firstRelative.y, -4.5f);
    EXPECT_EQ(phases(journal, "Crate:").front(), "Crate:collision-exit:Ground")
        << "the teleport up ended the contact";

    // Lifting it off the ground ends the contact.
    journal.clear();
    // A kinematic body is not pulled by gravity, so the crate stays at the height it is put at and
    // the exit is the only message expected.
    rb.isKinematic = true;
    crate.transform().setPosition({0, 5, 0});
    step(2);
    EXPECT_EQ(phases(journal, "Crate:"), (std::vector<std::string>{"Crate:collision-exit:Ground"}));
}

TEST_F(Contacts, HidingOrRemovingAnObjectInsideATriggerEndsTheContactOnBothSides) {
    enum class Action { HideVisitor, HideZone, DisableVisitorCollider, DestroyVisitor, DestroyZone };
    // The two lists separate when a message arrives. Hiding or disabling reports nothing until the
    // next physics step, while destroying reports at the end of the frame and must add nothing in
    // later steps.
    struct Case {
        Action action;
        const char* name;
        std::vector<std::string> expected;   // what the action produces (before any step)
        std::vector<std::string> afterStep;  // the step after it
    } cases[] = {
        {Action::HideVisitor, "hide visitor", {}, {"Zone:trigger-exit:Ball", "Ball:trigger-exit:Zone"}},
        {Action::HideZone, "hide zone", {}, {"Zone:trigger-exit:Ball", "Ball:trigger-exit:Zone"}},
        {Action::DisableVisitorCollider,
         "disable collider",
         {},
         {"Zone:trigger-exit:Ball", "Ball:trigger-exit:Zone"}},
        // The destroyed side gets nothing; the other side hears of it at the end of that frame.
        {Action::DestroyVisitor, "destroy visitor", {"Zone:trigger-exit:Ball"}, {}},
        {Action::DestroyZone, "destroy zone", {"Ball:trigger-exit:Zone"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        logOn(zone.object());
        SceneObject& ball = object("Ball", {0, 0, 0});
        auto* sphere = ball.addComponent<SphereCollider>();
        body(ball, 1, false);
        logOn(ball);
        step(3);
        // Makes sure the contact is established before the action; otherwise a missing exit could
        // simply mean there was nothing to end.
        ASSERT_NE(std::find(journal.begin(), journal.end(), "Zone:trigger-stay:Ball"), journal.end());
        journal.clear();
        switch (c.action) {
            case Action::HideVisitor:
                ball.setActive(false);
                break;
            case Action::HideZone:
                zone.object().setActive(false);
                break;
            case Action::DisableVisitorCollider:
                sphere->setEnabled(false);
                break;
            case Action::DestroyVisitor:
                engine.destroy(ball);
                break;
            case Action::DestroyZone:
                engine.destroy(zone.object());
                break;
        }
        if (c.action == Action::DestroyVisitor || c.action == Action::DestroyZone) {
            // Picks the object that is not being destroyed, so that it can be removed once the
            // checks are done.
            Ref<SceneObject> survivor(c.action == Action::DestroyVisitor ? &zone.object() : &ball);
            engine.frame(0.001f);  // a frame with no fixed step: removal happens at its end
            EXPECT_EQ(journal, c.expected);
            journal.clear();
            step(2);
            // The exit was delivered at the end of the frame, so further steps must not repeat it.
            EXPECT_EQ(journal, c.afterStep);
            engine.destroy(*survivor);
        } else {
            EXPECT_EQ(journal, c.expected);
            step();
            // Both sides must get their exit, but which side hears first is not fixed, so both
            // lists are sorted.
            EXPECT_EQ(sorted(journal), sorted(c.afterStep));
            journal.clear();
            step(2);
            EXPECT_TRUE(journal.empty()) << "exactly one exit each";
            // Back again while still overlapping: a fresh enter on both sides.
            ball.setActive(true);
            // All three switches are turned on whichever one the case turned off, so one path
            // restores the hide and disable cases alike.
            zone.object().setActive(true);
            sphere->setEnabled(true);
            step();
            // The expected list is written in sorted order, Ball before Zone, to match the sorted
            // journal.
            EXPECT_EQ(sorted(journal),
                      (std::vector<std::string>{"Ball:trigger-enter:Zone", "Zone:trigger-enter:Ball"}));
            engine.destroy(ball);
            engine.destroy(zone.object());
        }
        // Runs the pending removals, then the journal is emptied so that the next case starts with
        // neither old objects nor old lines.
        engine.frame(0.001f);
        journal.clear();
    }
}

TEST_F(Contacts, ChildCollidersMoveWithTheBodyAndReportToItsObjectToo) {
    ground();
    SceneObject& car = object("Car", {0, 3, 0});
    // The body sits on the parent and has no collider of its own; the colliders come from children
    // that are added after it.
    body(car, 10);
    logOn(car);
    SceneObject& shell = engine.activeScene().createObject("Shell", &car);
    // The shell is 1 m high and centred 0.5 m above the car, so its underside is level with the
    // car's origin. Resting on ground whose top is y = 0 therefore puts the car at y = 0.
    shell.transform().setLocalPosition({0, 0.5f, 0});
    shell.addComponent<BoxCollider>()->size = {2, 1, 4};
    logOn(shell);
    SceneObject& sensor = engine.activeScene().createObject("Sensor", &car);
    auto* s = sensor.addComponent<SphereCollider>();
    s->isTrigger = true;
    s->radius = 0.4f;
    // The sensor spans -0.6 to 0.2 in the car's height and the shell 0 to 1, so the two overlap
    // from the start. That makes the absence of a report between them meaningful.
    s->center = {0, -0.2f, 0};
    step(100);
    EXPECT_NEAR(car.transform().position().y, 0, 0.05f) << "the shell rests on the ground";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Shell:collision-enter:Ground"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Car:collision-enter:Ground"), journal.end())
        << "the body's object hears of its child's contacts";
    // Sensor has no ContactLog, so its name could only show up as the other object in lines
    // received by Car or Shell.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](auto& l) { return l.find("Sensor") != std::string::npos; }),
              0)
        << "a body's own trigger does not touch its own shell";
}

TEST_F(Contacts, IgnoredLayerPairsPassThroughEachOther) {
    BoxCollider& g = ground();
    g.object().setLayer(9);
    SceneObject& ghost = object("Ghost", {0, 1, 0});
    ghost.setLayer(10);
    ghost.addComponent<SphereCollider>();
    body(ghost, 1);
    physics->ignoreLayerCollision(9, 10);
    // The pair was set as (9, 10) and is asked for as (10, 9): the order of the layers does not
    // matter.
    EXPECT_TRUE(physics->getIgnoreLayerCollision(10, 9));
    // 50 steps are one second, a free fall of about 4.9 m. From y = 1 the ghost ends well below
    // the ground slab, which fills y from -1 to 0.
    step(50);
    EXPECT_LT(ghost.transform().position().y, -1);
    // Lifting the rule must make the same two layers collide again, which a second sphere on layer
    // 10 shows by coming to rest one radius above the ground.
    physics->ignoreLayerCollision(9, 10, false);
    SceneObject& solid = object("Solid", {3, 1, 0});
    solid.setLayer(10);
    solid.addComponent<SphereCollider>();
    body(solid, 1);
    step(50);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Contacts, IgnoredColliderPairsStopTouchingAtOnce) {
    BoxCollider& g = ground();
    SceneObject& crate = object("Crate", {0, 0.5f, 0});
    auto* shell = crate.addComponent<BoxCollider>();
    body(crate, 1);
    logOn(crate);
    step(10);
    ASSERT_NE(std::find(journal.begin(), journal.end(), "Crate:collision-stay:Ground"), journal.end());
    journal.clear();
    // Applied while the two are touching, so the running contact has to end: one exit and no
    // further stay.
    physics->ignoreCollision(*shell, g);
    // 0.6 s of free fall is about 1.8 m, enough to take the crate from 0.5 to below the middle of
    // the slab.
    step(30);
    EXPECT_EQ(phases(journal, "Crate:"), (std::vector<std::string>{"Crate:collision-exit:Ground"}));
    EXPECT_LT(crate.transform().position().y, -0.5f) << "falls through";
}

TEST_F(Contacts, SceneChangeEndsContactsSilentlyAndKeptObjectsCarryOn) {
    box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject& ball = object("Ball", {0, 0, 0});
    ball.addComponent<SphereCollider>();
    Rigidbody& rb = body(ball, 1, false);
    logOn(ball);
    // Only the ball is kept across the scene change; Zone belongs to the scene that is replaced.
    engine.dontDestroyOnLoad(ball);
    step(3);
    ASSERT_FALSE(journal.empty());
    journal.clear();
    engine.activate(std::make_unique<Scene>(engine, "Next", -1));
    EXPECT_TRUE(journal.empty()) << "no exit from a scene that went away";
    // The reference taken before the change is still used: the kept ball has the same Rigidbody in
    // the next scene.
    rb.setVelocity({1, 0, 0});
    box("NewZone", {2, 0, 0}, {1, 1, 1}, true);
    // 200 steps at 1 m/s move the ball 4 m. NewZone spans x from 1.5 to 2.5 and the ball's radius
    // is 0.5, so they overlap between x = 1 and x = 3 and the exit falls well inside the run.
    step(200);
    EXPECT_NEAR(ball.transform().position().x, 4, 0.01f);
    EXPECT_EQ(phases(journal, "Ball:"),
              (std::vector<std::string>{"Ball:trigger-enter:NewZone", "Ball:trigger-stay:NewZone",
                                        "Ball:trigger-exit:NewZone"}));
}

}  // namespace mischief::test
