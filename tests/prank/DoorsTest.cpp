// The door triggers, the self-opening door, the thrown body and the guidance arrow.
#include <cmath>

#include "PrankFixture.h"
#include "prank/ArrowMovement.h"
#include "prank/DetectObjects.h"
#include "prank/DisappearDummyBody.h"
#include "prank/Door.h"
#include "prank/OpenCloseDoor.h"

namespace mischief::test {
namespace {

// Fires the door triggers by calling their enter and exit methods with hand-made colliders, then
// steps frames and reads clip times, flags and positions. A plain fixture with physics serves the
// parts that work alone, and a second one builds a level for those that report to the hub and its
// menus. Entering a door zone hands the door to the hub, whose Open then acts on it, and leaving
// starts a delayed reset. The body and arrow tests let frames pass and check where the object ends
// up.
class DoorsTest : public PrankTest {
  public:
    void SetUp() override {
        PrankTest::SetUp();
        installPhysics(engine);
    }
    Collider& collider(const std::string& name, const std::string& tag) {
        SceneObject& o = make(name, nullptr, tag);
        auto& c = add<BoxCollider>(o);
        c.isTrigger = true;
        return c;
    }
};

TEST_F(DoorsTest, DoorSwingsOpenAndBackFromWhereItIs) {
    // Made inactive so that the clip and the speed are in place before the components start.
    SceneObject& doorObj = make("SwingDoor", nullptr, {}, false);
    Animation& anim = add<Animation>(doorObj);
    anim.playAutomatically = false;
    anim.clip = motion("swing", 2);
    anim.applyFields();
    Door& door = add<Door>(doorObj);
    door.AnimSpeed = 1;
    doorObj.setActive(true);
    step();
    ASSERT_EQ(door.anim.get(), &anim);
    ASSERT_EQ(door._animName, "swing");
    Collider& player = collider("PlayerCollider", "Player");
    Collider& other = collider("Crate", "Untagged");

    door.onTriggerEnter(other);
    EXPECT_FALSE(anim.isPlaying());
    door.onTriggerEnter(player);
    runFor(1);
    AnimationState* clip = anim.state("swing");
    // The clip lasts 2 s, so one second is half of it.
    EXPECT_NEAR(clip->normalizedTime(), 0.5f, 0.02f);
    // Leaving half-way reverses the swing from there.
    door.onTriggerExit(player);
    EXPECT_FLOAT_EQ(clip->speed, -1);
    EXPECT_NEAR(clip->normalizedTime(), 0.5f, 0.02f);
    runFor(0.5f);
    // Half a second backwards takes a quarter of the 2 s clip off the 0.5.
    EXPECT_NEAR(clip->normalizedTime(), 0.25f, 0.02f);
    EXPECT_TRUE(anim.isPlaying());

    // Entering again starts from the closed pose; leaving after the swing ended closes from open.
    door.onTriggerEnter(player);
    // The clip was at 0.25 on its way back; entering does not carry on from there but jumps to the
    // start.
    EXPECT_FLOAT_EQ(clip->speed, 1);
    EXPECT_NEAR(clip->normalizedTime(), 0, 1e-4);
    runFor(2.5f);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_NEAR(doorObj.transform().localEulerAngles().y, 90, 0.5f);
    door.onTriggerExit(player);
    // After the swing has ended, the exit has to put the clip at its end first. Played backwards
    // from the start, it would have nothing left to run.
    EXPECT_NEAR(clip->normalizedTime(), 1, 1e-4);
    runFor(0.5f);
    EXPECT_NEAR(clip->normalizedTime(), 0.75f, 0.02f);
    // Three quarters of the 90 degree swing.
    EXPECT_NEAR(doorObj.transform().localEulerAngles().y, 67.5f, 2);
}

class DoorTriggerTest : public DoorsTest {
  public:
    void SetUp() override {
        DoorsTest::SetUp();
        LevelSpec spec;
        build(spec);
    }
};

TEST_F(DoorTriggerTest, SideMarkersLeaveTheSideEnteredLast) {
    SceneObject& playerBody = make("PlayerBody", nullptr, "Player");
    DetectObjects& detect = add<DetectObjects>(playerBody);
    Collider& outside = collider("MarkerOut", "OpenOutSide");
    Collider& inside = collider("MarkerIn", "OpenInside");
    Collider& other = collider("Wall", "Untagged");
    struct Case {
        Collider* entered;
        bool outSide, inside;
    };
    // An untagged collider follows each of the first two markers and must leave both flags as they
    // were. The last row goes back outside, so the change is seen in both directions.
    const Case table[] = {{&outside, true, false},
                          {&other, true, false},
                          {&inside, false, true},
                          {&other, false, true},
                          {&outside, true, false}};
    for (const Case& c : table) {
        detect.onTriggerEnter(*c.entered);
        EXPECT_EQ(hub->outSide, c.outSide) << c.entered->object().name();
        EXPECT_EQ(hub->inside, c.inside) << c.entered->object().name();
    }
}

TEST_F(DoorTriggerTest, DoorTriggerHandsOverItsAnimatorAndResetsItTenSecondsAfterEachWalkOut) {
    SceneObject& doorObj = make("WalkDoor");
    Animator& doorAnimator = animated(doorObj);
    OpenCloseDoor& trigger = add<OpenCloseDoor>(make("DoorTrigger"));
    trigger.anim = &doorAnimator;
    Collider& player = collider("PlayerCollider", "Player");
    Collider& crate = collider("Crate", "Untagged");

    trigger.onTriggerEnter(crate);
    EXPECT_FALSE(ui->doorsObj->activeSelf());
    trigger.onTriggerEnter(player);
    // From here on the hub's door button acts on this door.
    EXPECT_EQ(hub->doorAnimController.get(), &doorAnimator);
    EXPECT_TRUE(ui->doorsObj->activeSelf());

    // Set by hand because no side marker is involved here; without a side Open does nothing.
    hub->outSide = true;
    hub->Open();
    EXPECT_TRUE(doorAnimator.getBool("OpenFromOutSide"));
    trigger.onTriggerExit(player);
    EXPECT_FALSE(ui->doorsObj->activeSelf());
    runFor(3);
    // Back in and out again: the first reset stays pending.
    trigger.onTriggerEnter(player);
    EXPECT_TRUE(ui->doorsObj->activeSelf());
    runFor(1);
    trigger.onTriggerExit(player);
    // The second walk-out came 4 s after the first and would on its own reset the door at 14 s. A
    // reset just after 10 s therefore belongs to the first.
    runFor(5.9f);  // 9.9 s after the first walk-out
    EXPECT_TRUE(doorAnimator.getBool("OpenFromOutSide"));
    runFor(0.2f);
    EXPECT_FALSE(doorAnimator.getBool("OpenFromOutSide"));
    EXPECT_TRUE(hub->opened) << "the reset leaves the door's state alone";
}

TEST_F(DoorsTest, ThrownBodyDisappearsWhenItsClipEnds) {
    SceneObject& bodyObj = make("Thrown", nullptr, {}, false);
    Animation& anim = add<Animation>(bodyObj);
    anim.playAutomatically = false;
    anim.clip = motion("throwBody", 1, "disappearBody");
    anim.applyFields();
    add<DisappearDummyBody>(bodyObj);
    bodyObj.setActive(true);
    anim.play();
    // The clip lasts 1 s, so the body is checked just before its end and again just after it.
    runFor(0.9f);
    EXPECT_TRUE(bodyObj.activeSelf());
    runFor(0.2f);
    EXPECT_FALSE(bodyObj.activeSelf());
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(DoorsTest, ArrowGlidesToItsTargetAndSettlesTowardHeightOne) {
    SceneObject& target = make("Target");
    target.transform().setPosition({0, 3, 10});
    SceneObject& arrowObj = make("Arrow");
    ArrowMovement& arrow = add<ArrowMovement>(arrowObj);
    arrow.targetPoint = &target;

    // Far away: only the glide, 0.2 units per second.
    runFor(1);
    // The arrow starts sqrt(109) = 10.44 from the target, so 10.24 should remain after one second.
    EXPECT_NEAR(glm::distance(arrowObj.transform().position(), Vec3(0, 3, 10)),
                std::sqrt(9.0f + 100.0f) - 0.2f, 0.01f);
    EXPECT_TRUE(find("log", [](const Event& e) { return e.str("msg").rfind("if: ", 0) == 0; }).empty());

    // Close: the second move drifts it down while the first pulls it back.
    arrowObj.transform().setPosition({0.1f, 3, 10});
    events.clear();
    float lowest = 3;
    for (int f = 0; f < 300; ++f) {
        step();
        const Vec3 p = arrowObj.transform().position();
        // The downward drift must not win: the arrow stays within about 0.2 of the target in every
        // one of the 300 frames, yet has to sink by more than 0.05 at some point.
        EXPECT_LE(glm::distance(p, Vec3(0, 3, 10)), 0.2f + 0.01f);
        lowest = std::min(lowest, p.y);
    }
    EXPECT_LT(lowest, 3 - 0.05f);
    EXPECT_FALSE(find("log", [](const Event& e) { return e.str("msg").rfind("if: ", 0) == 0; }).empty());
}

}  // namespace
}  // namespace mischief::test
