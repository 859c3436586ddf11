// Polled input: key edges, axes from keys, virtual axes and overrides, touch as the primary button,
// and the random source's ranges.
#include "CoreFixture.h"

namespace mischief::test {

using InputModel = CoreTest;

TEST_F(InputModel, KeyEdgesLastOneFrame) {
    Input& in = engine.input();
    in.setKey(Key::Space, true);
    EXPECT_TRUE(in.getKeyDown(Key::Space));
    EXPECT_TRUE(in.getButtonDown("Jump"));
    step();
    EXPECT_FALSE(in.getKeyDown(Key::Space));
    EXPECT_TRUE(in.getKey(Key::Space));
    in.setKey(Key::Space, false);
    EXPECT_TRUE(in.getKeyUp(Key::Space));
    step();
    EXPECT_FALSE(in.getKeyUp(Key::Space));
}

TEST_F(InputModel, AxesCombineKeysVirtualAndOverrides) {
    Input& in = engine.input();
    in.setKey(Key::D, true);
    EXPECT_EQ(in.getAxis("Horizontal"), 1.f);
    in.registerVirtualAxis("Horizontal");
    in.setVirtualAxis("Horizontal", 0.5f);
    EXPECT_EQ(in.getAxis("Horizontal"), 1.f) << "clamped to -1..1";
    step();  // a key let go in the frame it went down stays down for that frame
    in.setKey(Key::D, false);
    EXPECT_EQ(in.getAxis("Horizontal"), 0.5f);
    in.overrideAxis("Horizontal", -0.25f);
    EXPECT_EQ(in.getAxis("Horizontal"), -0.25f);
    in.overrideAxis("Horizontal", std::nullopt);
    EXPECT_EQ(in.getAxis("Unknown"), 0.f);
}

TEST_F(InputModel, ThePointersFirstPositionIsNoMove) {
    Input& in = engine.input();
    in.setPointer({640, 360});  // the pointer enters the window
    EXPECT_EQ(in.mouseDelta(), Vec2(0, 0));
    EXPECT_EQ(in.getAxis("Mouse X"), 0.f) << "a mouse look must not jump on the first frame";
    step();
    in.setPointer({650, 350});
    EXPECT_EQ(in.mouseDelta(), Vec2(10, -10));
}

TEST_F(InputModel, TouchCountsAsPrimaryButton) {
    Input& in = engine.input();
    in.touchEvent(0, {100, 50}, TouchPhase::Began);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vec2(100, 50));
    EXPECT_EQ(in.touchCount(), 1);
    step();
    in.touchEvent(0, {120, 50}, TouchPhase::Ended);
    EXPECT_TRUE(in.getMouseButtonUp(0));
    step();
    EXPECT_EQ(in.touchCount(), 0);
}

// Drags to look round start from where the finger lands, wherever the last one lifted.
TEST_F(InputModel, ANewTouchIsNoMoveFromTheLastOne) {
    Input& in = engine.input();
    in.touchEvent(0, {100, 100}, TouchPhase::Began);
    step();
    in.touchEvent(0, {140, 100}, TouchPhase::Moved);
    EXPECT_EQ(in.mouseDelta(), Vec2(40, 0));
    step();
    in.touchEvent(0, {140, 100}, TouchPhase::Ended);
    step();
    step();
    in.touchEvent(1, {900, 500}, TouchPhase::Began);
    EXPECT_EQ(in.mouseDelta(), Vec2(0, 0));
    EXPECT_EQ(in.getAxis("Mouse Y"), 0.f);
    in.touchEvent(1, {910, 490}, TouchPhase::Moved);  // in the same frame
    EXPECT_EQ(in.mouseDelta(), Vec2(10, -10));
}

// A press and its release can both arrive before one frame (a quick tap while a frame takes long):
// the press is seen in that frame and the release in the next.
TEST_F(InputModel, PressAndReleaseBeforeOneFrameAreBothSeen) {
    Input& in = engine.input();
    in.setKey(Key::Return, true);
    in.setKey(Key::Return, false);
    EXPECT_TRUE(in.getKeyDown(Key::Return));
    step();
    EXPECT_TRUE(in.getKeyUp(Key::Return));
    EXPECT_FALSE(in.getKey(Key::Return));

    in.setPointer({30, 40});
    in.setMouseButton(0, true);
    in.setMouseButton(0, false);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began) << "the mouse's touch too";
    step();
    EXPECT_TRUE(in.getMouseButtonUp(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    step();
    EXPECT_EQ(in.touchCount(), 0);

    in.touchEvent(3, {100, 50}, TouchPhase::Began);
    in.touchEvent(3, {104, 50}, TouchPhase::Ended);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].position, Vec2(104, 50));
    step();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputModel, RandomRangesExcludeIntUpperBound) {
    Random r(42);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        const float f = r.range(1.f, 2.f);
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 2.f);
    }
    EXPECT_EQ(r.range(5, 5), 5);
}

}  // namespace mischief::test
