// The hero's knob and speed buttons: drag offsets to the virtual axes and the helicopter's flags,
// release, the axis option, keys standing in for a finger, and the throttle operations.
#include <gtest/gtest.h>

#include "player/PlayerFixture.h"
#include "player/flight/HelicopterController.h"
#include "player/flight/Joystick.h"
#include "player/flight/speedhandler.h"

namespace mischief::test {
namespace {

// These tests drive a Joystick with synthetic touches and keys, then read the results from the
// engine's virtual axes, the knob's position and the HelicopterController's flags and Speed. SetUp
// builds the helicopter and the canvas but leaves the knob inactive, so a test can still configure
// the stick before calling wake. After that, press, drag and release each send one touch phase and
// run a frame, with offsets measured from the resting knob. The speedhandler on the canvas is
// tested separately, through method calls by name.
class JoystickTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        SceneObject& h = make("Heli");
        // Without gravity the helicopter doesn't drop while a test steps frames.
        h.addComponent<Rigidbody>()->useGravity = false;
        heli = h.addComponent<HelicopterController>();
        SceneObject& canvas = make("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        SceneObject& k = make("Knob", &canvas);
        knob = k.addComponent<RectTransform>();
        knob->anchoredPosition = {-400, -150};
        knob->sizeDelta = {150, 150};
        k.addComponent<Image>();
        // Deactivated before the Joystick is added, so the stick first becomes active in wake.
        k.setActive(false);
        stickObj = &k;
        stick = k.addComponent<Joystick>();
        speed = canvas.addComponent<speedhandler>();
    }
    void wake() {
        stickObj->setActive(true);
        step();
        // Read once while the knob is at rest. The knob moves with a drag, so reading it later
        // would shift every offset.
        centre = knob->screenRect().center();
    }
    void press(Vec2 offset) {
        engine.input().touchEvent(kFinger, centre + offset, TouchPhase::Began);
        step();
    }
    void drag(Vec2 offset) {
        engine.input().touchEvent(kFinger, centre + offset, TouchPhase::Moved);
        step();
    }
    void release(Vec2 offset) {
        engine.input().touchEvent(kFinger, centre + offset, TouchPhase::Ended);
        step();
    }

    // All three phases must carry the same id to count as one finger's gesture.
    static constexpr int kFinger = 3;
    HelicopterController* heli = nullptr;
    SceneObject* stickObj = nullptr;
    RectTransform* knob = nullptr;
    Joystick* stick = nullptr;
    speedhandler* speed = nullptr;
    Vec2 centre{0, 0};
    LogCapture log;
};

TEST_F(JoystickTest, FindsTheSceneHelicopterAndRegistersTheAxes) {
    wake();
    EXPECT_EQ(stick->hcc.get(), heli);
    EXPECT_TRUE(engine.input().hasVirtualAxis("Horizontal"));
    EXPECT_TRUE(engine.input().hasVirtualAxis("Vertical"));
    // Deactivating the knob must also take its axes out of the input system.
    stickObj->setActive(false);
    EXPECT_FALSE(engine.input().hasVirtualAxis("Horizontal"));
}

TEST_F(JoystickTest, DragOffsetsFeedTheAxesAndTheFlightFlags) {
    struct Case {
        const char* label;
        Vec2 offset;
        Vec2 axes;
        bool right, left, forward, reverse;
    };
    // Expected axes are the offset cut to whole units, limited to 100 and divided by 100: 50.7
    // gives 50, then 0.5, and 300 gives 1. Row order matters, because the last row has no
    // horizontal part and expects the right turn left by the row before.
    const Case cases[] = {
        {"up and right", {50.7f, 30.2f}, {0.5f, 0.3f}, true, false, true, false},
        {"down and left", {-20, -80}, {-0.2f, -0.8f}, false, true, false, true},
        {"beyond the range", {300, 250}, {1, 1}, true, false, true, false},
        {"straight up keeps the turn", {0, 40}, {0, 0.4f}, true, false, true, false},
    };
    wake();
    heli->IsOnGround = false;
    press({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set again for each row, so the zero checked below must come from this row's drag.
        heli->Speed = 1;
        drag(c.offset);
        EXPECT_NEAR(engine.input().getAxis("Horizontal"), c.axes.x, 1e-5f);
        EXPECT_NEAR(engine.input().getAxis("Vertical"), c.axes.y, 1e-5f);
        EXPECT_EQ(heli->TurnRightPressed, c.right);
        EXPECT_EQ(heli->TurnLeftPressed, c.left);
        EXPECT_EQ(heli->isForwardPressed, c.forward);
        EXPECT_EQ(heli->isReversePressed, c.reverse);
        EXPECT_EQ(heli->Speed, 0);  // a vertical drag takes the throttle off
        // The knob follows the processed value, not the raw finger: the first row puts it 50 right
        // and 30 up.
        EXPECT_EQ(knob->anchoredPosition, stick->startPosition() + c.axes * 100.f);
    }
    // Lifted away from the centre, so the knob's return is due to the release and not to the
    // finger's position.
    release({0, 40});
    EXPECT_EQ(knob->anchoredPosition, stick->startPosition());
    EXPECT_FLOAT_EQ(engine.input().getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(engine.input().getAxis("Vertical"), 0);
    EXPECT_FALSE(heli->TurnRightPressed || heli->TurnLeftPressed || heli->isForwardPressed || heli->isReversePressed);
}

TEST_F(JoystickTest, OnlyTheChosenAxisMoves) {
    // Set before wake, since activation is when the axes get registered.
    stick->axesToUse = JoystickAxes::OnlyHorizontal;
    wake();
    heli->Speed = 1;
    // The press alone, with no move after it, already yields 30 / 100 = 0.3, while the vertical 60
    // is ignored and so leaves Speed alone.
    press({30, 60});
    EXPECT_NEAR(stick->horizontalValue(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(stick->verticalValue(), 0);
    EXPECT_FALSE(heli->isForwardPressed);
    EXPECT_EQ(heli->Speed, 1);
    EXPECT_FALSE(engine.input().hasVirtualAxis("Vertical"));
}

TEST_F(JoystickTest, KeysMoveTheKnobAndTheFlightFlagsWhenTheyChange) {
    wake();
    heli->IsOnGround = false;
    engine.input().setKey(Key::W, true);
    step();
    EXPECT_TRUE(heli->isForwardPressed);
    EXPECT_EQ(knob->anchoredPosition, stick->startPosition() + Vec2(0, 100));
    EXPECT_FLOAT_EQ(engine.input().getAxis("Vertical"), 1);  // the key's own, not doubled
    // A throttle pressed while the key stays down keeps working.
    heli->SpeedUpBtnPressedPointerDown();
    // Several frames with the key unchanged: if the stick handled the held key anew each frame, it
    // would put Speed back to 0.
    step(3);
    EXPECT_EQ(heli->Speed, 1);
    engine.input().setKey(Key::W, false);
    step();
    EXPECT_FALSE(heli->isForwardPressed);
    EXPECT_EQ(knob->anchoredPosition, stick->startPosition());
}

TEST_F(JoystickTest, SpeedButtonsSetTheThrottleThroughTheJoystick) {
    // By name, as the buttons' event lists call them.
    struct Case {
        const char* method;
        int speed;
        const char* logLine;
    };
    const Case cases[] = {
        {"speedup", 1, "speed up"},
        {"speedDown", 0, "speed down"},
        {"SpeedLift", -1, nullptr},
        {"SpeedControl", 0, nullptr},
    };
    wake();
    EXPECT_EQ(speed->js.get(), stick);
    for (const Case& c : cases) {
        // A value no row expects, so a method that did nothing can't pass, even where the result
        // is 0.
        heli->Speed = 7;
        SCOPED_TRACE(c.method);
        ASSERT_TRUE(speed->callMethod(c.method));
        EXPECT_EQ(heli->Speed, c.speed);
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
    }
    // The total also catches a stray line from the two methods whose logLine is null, which the
    // loop doesn't check.
    EXPECT_EQ(log.count(LogLevel::Info), 2 + 1);  // the two lines and the flight model's own
}

}  // namespace
}  // namespace mischief::test
