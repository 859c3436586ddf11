// Touch joystick, touch pad and touch button: axes follow the finger and the keyboard, reach the
// input layer's virtual axes and buttons, and return to rest on release.
#include "UiFixture.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchPad.h"

namespace mischief::test {

// Drives a stick, a pad and a jump button with touches, keys and scripted axis values, where each
// touch helper feeds one event and runs one frame. The stick's values are compared with the input
// layer's axes of the same name, since game code can read either. The pad keeps its movement to
// itself. Every test lifts the fingers, keys and overrides it set.
class TouchControls : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& c = canvas();
        SceneObject& base = image("Joystick", c, {200, 200}, {240, 240});
        // The knob's centre is the middle of the 240 wide base, so at rest it sits at (200, 200)
        // on screen, the point the tests press and measure from.
        SceneObject& knob = image("Knob", base, {120, 120}, {100, 100});
        stick = base.addComponent<TouchJoystick>();
        stick->knob = knob.getComponent<RectTransform>();
        // With a range of 100 pixels, an axis value is simply the finger's offset divided by 100.
        stick->movementRange = 100;
        SceneObject& padObj = image("Touchpad", c, {900, 360}, {600, 600});
        pad = padObj.addComponent<TouchPad>();
        step();
    }
    TouchJoystick* stick = nullptr;
    TouchPad* pad = nullptr;
};

TEST_F(TouchControls, JoystickAxesFollowTheDragWithinItsRange) {
    struct Case {
        Vec2 finger;
        float h, v;
    };
    press({200, 200});
    EXPECT_TRUE(stick->isDragging());
    // The offset is limited by its length, not per axis. The last finger is (300, 400) away, a
    // distance of 500, so it is shortened to (60, 80) and gives 0.6 and 0.8. Limiting each axis
    // alone would give 1 and 1 and change the direction.
    for (Case k : {Case{{250, 200}, 0.5f, 0}, Case{{200, 120}, 0, -0.8f}, Case{{500, 200}, 1, 0},
                   Case{{200 + 300, 200 + 400}, 0.6f, 0.8f}}) {
        SCOPED_TRACE(testing::Message() << k.finger.x << "," << k.finger.y);
        move(k.finger);
        EXPECT_NEAR(stick->horizontal(), k.h, 1e-4f);
        EXPECT_NEAR(stick->vertical(), k.v, 1e-4f);
        EXPECT_NEAR(engine.input().getAxis("Horizontal"), k.h, 1e-4f);
        EXPECT_NEAR(engine.input().getAxis("Vertical"), k.v, 1e-4f);
        // The knob is drawn where the stick points, never beyond the range.
        Vec2 knobCentre = stick->knob->screenCenter();
        EXPECT_NEAR(knobCentre.x, 200 + k.h * 100, 0.01f);
        EXPECT_NEAR(knobCentre.y, 200 + k.v * 100, 0.01f);
    }
    // The finger lifts far outside the range, yet values and knob return exactly to rest, so the
    // comparisons need no tolerance.
    release({500, 600});
    EXPECT_FALSE(stick->isDragging());
    EXPECT_EQ(stick->horizontal(), 0);
    EXPECT_EQ(stick->vertical(), 0);
    EXPECT_EQ(engine.input().getAxis("Horizontal"), 0);
    EXPECT_EQ(engine.input().getAxis("Vertical"), 0);
    EXPECT_EQ(stick->knob->screenCenter(), Vec2(200, 200));
}

TEST_F(TouchControls, SingleAxisStickIgnoresTheOtherAxis) {
    stick->axesToUse = JoystickAxes::OnlyHorizontal;
    press({200, 200});
    // The offset is (60, 80), exactly 100 long, so nothing is shortened: 0.6 remains and the
    // vertical 0.8 is dropped.
    move({260, 280});
    EXPECT_NEAR(stick->horizontal(), 0.6f, 1e-4f);
    EXPECT_EQ(stick->vertical(), 0);
    release({260, 280});
}

TEST_F(TouchControls, KeysMoveTheSameAxes) {
    struct Case {
        std::vector<Key> keys;
        float h, v;
    };
    // Opposite keys cancel, even when one is a letter and the other an arrow. Two keys at right
    // angles give 1 on both axes, without the shortening a finger gets.
    for (const Case& k :
         {Case{{Key::D}, 1, 0}, Case{{Key::Left}, -1, 0}, Case{{Key::W}, 0, 1}, Case{{Key::Down}, 0, -1},
          Case{{Key::A, Key::Right}, 0, 0}, Case{{Key::W, Key::D}, 1, 1}}) {
        for (Key key : k.keys) engine.input().setKey(key, true);
        step();
        EXPECT_EQ(stick->horizontal(), k.h);
        EXPECT_EQ(stick->vertical(), k.v);
        EXPECT_EQ(engine.input().getAxis("Horizontal"), k.h);
        EXPECT_EQ(engine.input().getAxis("Vertical"), k.v);
        if (k.h != 0 || k.v != 0) {
            EXPECT_NE(stick->knob->screenCenter(), Vec2(200, 200)) << "the knob shows the keys";
        }
        for (Key key : k.keys) engine.input().setKey(key, false);
        step();
        EXPECT_EQ(stick->horizontal(), 0);
        EXPECT_EQ(stick->knob->screenCenter(), Vec2(200, 200));
    }
}

TEST_F(TouchControls, ScriptedAxesMoveTheIdleStick) {
    engine.input().overrideAxis("Vertical", 0.75f);
    step();
    EXPECT_EQ(stick->vertical(), 0.75f);
    EXPECT_EQ(stick->horizontal(), 0.f);
    // An override holds across frames until it is cleared with nullopt; only then does the stick
    // fall back to rest.
    engine.input().overrideAxis("Vertical", std::nullopt);
    step();
    EXPECT_EQ(stick->vertical(), 0.f);
}

TEST_F(TouchControls, TouchWinsOverKeysWhileHeld) {
    engine.input().setKey(Key::A, true);
    // The press runs a frame with both inputs active, and the finger's 50 pixels give 0.5 instead
    // of the key's -1. The frame that lifts the finger already hands the axis back to the key.
    press({250, 200});
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-4f);
    release({250, 200});
    EXPECT_EQ(stick->horizontal(), -1);
    engine.input().setKey(Key::A, false);
}

TEST_F(TouchControls, DisabledStickLeavesTheAxesAtRest) {
    press({250, 250});
    // Disabling takes effect at once, with no frame in between: the drag ends and the virtual axis
    // is withdrawn, so a finger still resting on the screen cannot keep steering.
    stick->setEnabled(false);
    EXPECT_FALSE(stick->isDragging());
    EXPECT_EQ(engine.input().getAxis("Horizontal"), 0);
    EXPECT_FALSE(engine.input().hasVirtualAxis("Horizontal"));
    release({250, 250});
}

// Keys and scripts stand in for the stick: with the stick hidden (an intro, a menu) they steer nothing.
TEST_F(TouchControls, HiddenStickIgnoresKeysAndScripts) {
    stick->object().setActive(false);
    engine.input().setKey(Key::W, true);
    step();
    EXPECT_EQ(stick->vertical(), 0);
    engine.input().setKey(Key::W, false);
    engine.input().overrideAxis("Horizontal", 1.f);
    step();
    EXPECT_EQ(stick->horizontal(), 0);
    // The override was left in place while the stick was hidden, so the first frame after showing
    // it picks up the value of 1.
    stick->object().setActive(true);
    step();
    EXPECT_EQ(stick->horizontal(), 1);
    engine.input().overrideAxis("Horizontal", std::nullopt);
}

TEST_F(TouchControls, TouchPadReportsMovementSinceTheLastFrame) {
    press({900, 360}, 3);
    EXPECT_TRUE(pad->isTouched());
    EXPECT_EQ(pad->horizontal(), 0);
    // Ten pixels giving 0.5 makes 20 pixels in a frame the full swing. The later jump from 910 to
    // 1000 is 90 pixels and is cut to 1.
    move({910, 355}, 3);  // 10 px right, 5 px down in one frame: half and a quarter swing
    EXPECT_NEAR(pad->horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(pad->vertical(), -0.25f, 1e-4f);
    EXPECT_NEAR(pad->getAxis("Horizontal"), 0.5f, 1e-4f);
    step();  // held still
    // The value is the difference between frames, not the distance from where the finger landed,
    // so a still finger reads 0.
    EXPECT_EQ(pad->horizontal(), 0);
    move({1000, 360}, 3);  // a fast swipe saturates
    EXPECT_EQ(pad->horizontal(), 1);
    release({1000, 360}, 3);
    EXPECT_FALSE(pad->isTouched());
    EXPECT_EQ(engine.input().getAxis("Horizontal"), 0) << "the pad does not feed the stick's axes";
}

TEST_F(TouchControls, StickAndPadTakeOneFingerEach) {
    press({200, 200}, 0);
    press({900, 360}, 1);
    // Both moves are fed before a single step, so the two controls handle their fingers in the
    // same frame; the move() helper would run a frame after each.
    engine.input().touchEvent(0, {300, 200}, TouchPhase::Moved);
    engine.input().touchEvent(1, {920, 360}, TouchPhase::Moved);
    step();
    EXPECT_NEAR(stick->horizontal(), 1, 1e-4f);
    EXPECT_NEAR(pad->horizontal(), 1, 1e-4f);
    release({300, 200}, 0);
    release({920, 360}, 1);
}

TEST_F(TouchControls, SpaceAndTheTouchButtonBothJump) {
    // The button spans x 1150 to 1250 and overlaps the pad, which ends at 1200. A press at its
    // centre must still reach the button.
    SceneObject& jump = image("Jump", *engine.find("Canvas"), {1200, 100}, {100, 100});
    auto* tb = jump.addComponent<TouchButton>();
    step();
    EXPECT_FALSE(engine.input().getButton("Jump"));
    engine.input().setKey(Key::Space, true);
    step();
    EXPECT_TRUE(engine.input().getButton("Jump"));
    engine.input().setKey(Key::Space, false);
    step();
    EXPECT_FALSE(engine.input().getButton("Jump"));
    press({1200, 100}, 2);
    EXPECT_TRUE(tb->isHeld());
    EXPECT_TRUE(engine.input().getButton("Jump"));
    release({1200, 100}, 2);
    EXPECT_FALSE(engine.input().getButton("Jump"));
}

}  // namespace mischief::test
