// Ease curves, rotation/position tweens (once and ping-pong, from argument tables) and the waypoint
// path follower.
#include <cmath>

#include "AnimationFixture.h"
#include "platform/animation/Tween.h"
#include "platform/animation/WaypointPathFollower.h"

namespace mischief::test {

using TweenAndPath = AnimationTest;

// Each test moves the engine through fixed stretches of simulated time and compares transforms
// with values worked out by hand. Tweens are started through static calls that hand back a handle,
// and the live ones are counted through the animation service; the path follower is a component
// that moves its object while enabled. Time adds up across successive runFor calls within a test,
// so changing one duration shifts the checks after it.
TEST_F(TweenAndPath, EaseCurvesStartAtZeroEndAtOneAndCubicInOutIsSymmetric) {
    // Walks the enum by integer value, so a curve is covered only if its value lies from Linear to
    // Spring; a failure prints that integer.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::Spring); ++e) {
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 0), 0.f, 1e-5f) << e;
        EXPECT_NEAR(evaluateEase(static_cast<Ease>(e), 1), 1.f, 1e-5f) << e;
    }
    EXPECT_NEAR(evaluateEase(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
    // The first half follows 4t³: 4 × 0.25³ = 0.0625. The second half mirrors it, giving 0.9375 at
    // 0.75.
    EXPECT_NEAR(evaluateEase(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(evaluateEase(Ease::InOutCubic, 0.75f), 1 - 0.0625f, 1e-6f);
    Ease parsed;
    ASSERT_TRUE(parseEase("easeInOutCubic", parsed));
    EXPECT_EQ(parsed, Ease::InOutCubic);
    EXPECT_FALSE(parseEase("wobbly", parsed));
}

TEST_F(TweenAndPath, PingPongRotationReturnsToItsStart) {
    SceneObject& o = engine.activeScene().createObject("Swing");
    o.transform().setLocalEulerAngles(Vec3{0, 10, 0});
    TweenHandle h = Tween::rotateTo(o, Vec3{0, 50, 0}, 1.f, Ease::InOutCubic, LoopType::PingPong);
    ASSERT_TRUE(h);
    auto yaw = [&] { return o.transform().localEulerAngles().y; };
    runFor(0.25f);
    // A quarter of the one-second way is eased to 0.0625, so 2.5 of the 40 degrees are done and
    // the yaw is near 12.5; a linear tween would be at 20.
    EXPECT_NEAR(yaw(), 10 + 40 * 0.0625f, 0.5f) << "eased: slow at first";
    runFor(0.75f);
    EXPECT_NEAR(yaw(), 50.f, 0.1f) << "at the target after one way";
    runFor(1.f);
    EXPECT_NEAR(yaw(), 10.f, 0.1f) << "back at the start after the return";
    runFor(0.5f);
    // At 2.5 s the tween is halfway through its second outward trip, where the cubic gives 0.5: 10
    // + 40 × 0.5 = 30.
    EXPECT_NEAR(yaw(), 30.f, 0.5f) << "and on again";
    EXPECT_TRUE(Tween::isRunning(o, h)) << "ping-pong runs for ever";
    Tween::cancel(o, h);
    EXPECT_FALSE(Tween::isRunning(o, h));
    // Cancelling leaves the object where the tween last put it, neither at the start nor at the
    // target, hence the exact comparison after more frames.
    const float held = yaw();
    runFor(0.5f);
    EXPECT_EQ(yaw(), held);

    SceneObject& doomed = engine.activeScene().createObject("Doomed");
    // A looping tween has no end of its own, so the count can drop from 2 to 1 only through the
    // object's destruction. The one-second scale on the other object outlasts the two frames
    // stepped below.
    Tween::rotateTo(doomed, Vec3{0, 90, 0}, 1.f, Ease::Linear, LoopType::Loop);
    Tween::scaleTo(o, Vec3{2, 2, 2}, 1.f);
    AnimationService& service = *engine.service<AnimationService>();
    EXPECT_EQ(service.tweenCount(), 2u);
    engine.destroy(doomed);
    step(2);
    EXPECT_EQ(service.tweenCount(), 1u) << "a tween ends with its object";
    Tween::cancelAll(o);
    EXPECT_EQ(service.tweenCount(), 0u);
}

TEST_F(TweenAndPath, OnceEndsAtTheTargetAndArgumentTablesWork) {
    SceneObject& o = engine.activeScene().createObject("Lid");
    LogCapture log;
    // Options come as a name-to-value table whose values differ in type. An unknown key costs one
    // warning and is passed over; the tween still starts with the other options.
    TweenHandle h = Tween::rotateTo(o, TweenArgs{{"rotation", Vec3{0, 0, 350}},
                                                 {"time", 0.5f},
                                                 {"easetype", std::string("linear")},
                                                 {"looptype", std::string("none")},
                                                 {"islocal", true},
                                                 {"colour", 3}});
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "the unknown key";
    runFor(0.25f);
    // From 0 to 350 the short way is -10 degrees, so half the time gives -5. The angle may read
    // back as 355, which deltaAngle folds to -5 before comparing.
    EXPECT_NEAR(deltaAngle(0, o.transform().localEulerAngles().z), -5.f, 0.5f) << "the short way round";
    runFor(0.5f);
    EXPECT_FALSE(Tween::isRunning(o, h));
    EXPECT_NEAR(o.transform().localEulerAngles().z, 350.f, 0.1f);

    // Frames still run at scale 0, but the tween advances by scaled time and so gains nothing; x
    // stays exactly 0.
    engine.time().setTimeScale(0);
    Tween::moveTo(o, Vec3{5, 0, 0}, 1.f);
    runFor(1.f);
    EXPECT_EQ(o.transform().position().x, 0) << "scaled time: holds at time scale 0";
    engine.time().setTimeScale(1);
}

TEST_F(TweenAndPath, FollowerWalksThePathOnceEnabledAndStopsAtTheLastPoint) {
    SceneObject& walker = engine.activeScene().createObject("Opponent");
    std::vector<Ref<SceneObject>> points;
    // Three legs of 2 units each, starting from the walker at the origin: 6 units, or 3 s at speed
    // 2.
    const Vec3 where[] = {{2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    for (int i = 0; i < 3; ++i) {
        SceneObject& p = engine.activeScene().createObject("wp" + std::to_string(i));
        p.transform().setPosition(where[i]);
        points.emplace_back(&p);
    }
    auto* f = walker.addComponent<WaypointPathFollower>();
    f->waypoints = points;
    f->speed = 2;
    f->turnSpeed = 0;
    // Disabled before any frame has run, so the first second of waiting covers no ground.
    f->setEnabled(false);
    runFor(1.f);
    EXPECT_EQ(walker.transform().position(), Vec3(0, 0, 0)) << "waits until enabled";

    f->setEnabled(true);
    runFor(0.5f);
    EXPECT_NEAR(walker.transform().position().x, 1.f, 0.05f);
    EXPECT_NEAR(walker.transform().forward().x, 1.f, 1e-3f) << "faces the way it walks";
    runFor(1.f);
    // After 1.5 s enabled, 3 units are covered: 2 along x, then 1 along z, halfway up the second
    // leg.
    EXPECT_NEAR(walker.transform().position().z, 1.f, 0.05f);
    EXPECT_NEAR(walker.transform().forward().z, 1.f, 1e-3f);
    f->setEnabled(false);
    const Vec3 paused = walker.transform().position();
    runFor(1.f);
    EXPECT_EQ(walker.transform().position(), paused) << "disabled, it stands";
    f->setEnabled(true);
    // Three units are left, 1.5 s at speed 2, so 3 s is ample for arriving and finishing.
    runFor(3.f);
    EXPECT_TRUE(f->finished());
    EXPECT_NEAR(glm::length(walker.transform().position() - where[2]), 0.f, 1e-4f)
        << "reached the last point";
    runFor(1.f);
    EXPECT_NEAR(glm::length(walker.transform().position() - where[2]), 0.f, 1e-4f) << "and stays there";
}

TEST_F(TweenAndPath, FollowerWithPlainPointsLoopsThroughALongFrame) {
    SceneObject& walker = engine.activeScene().createObject("Walker");
    auto* f = walker.addComponent<WaypointPathFollower>();
    f->points = {{1, 0, 0}, {0, 0, 0}};
    f->speed = 1;
    f->loop = true;
    step(1, 0.25f);
    step(1, 1.5f);  // passes (1,0,0), turns back and goes on past (0,0,0)
    EXPECT_FALSE(f->finished());
    // 0.25 + 1.5 = 1.75 units walked: 1 out to the first point and 0.75 back, ending at 0.25.
    // Distance left over at a point has to carry on into the next leg within the same frame.
    EXPECT_NEAR(walker.transform().position().x, 0.25f, 1e-3f);
}

}  // namespace mischief::test
