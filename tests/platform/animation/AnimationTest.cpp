// Clip animation without a state machine: default clip, loops, stops, playing backwards and time
// scale 0.
#include "AnimationFixture.h"

namespace mischief::test {

namespace {

// Plays once. The arm's z is twice the clip time, so the tests can read the playback position from
// it: z 3 means 1.5 s, or normalized time 0.75. The event lies half-way, not at the end.
constexpr const char* kSwing = R"({"length": 2, "events": [{"time": 1, "function": "ping"}],
    "tracks": {"Arm": {"localPosition": [[0, [0, 0, 0]], [2, [0, 0, 4]]]}}})";
// Loops. The scale is 1 plus twice the fraction of the pass, so 0.6 of a pass gives 2.2.
constexpr const char* kSpin = R"({"length": 1, "loop": true, "events": [{"time": 0.5, "function": "ping"}],
    "tracks": {"Arm": {"localScale": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}}})";

}  // namespace

class ClipAnimationTest : public AnimationTest {
  protected:
    // Builds the object while it is inactive and activates it last, so that the clips and
    // playAutomatically are set by the time the animation is enabled. The default clip goes in
    // `clip`, the other one in `clips`.
    Animation& animated(bool playAutomatically) {
        SceneObject& o = engine.activeScene().createObject("Door");
        engine.activeScene().createObject("Arm", &o);
        o.setActive(false);
        Animation* a = o.addComponent<Animation>();
        a->clip = Motion::fromJson(kSwing, "swing.json", "swing");
        a->clips = {Motion::fromJson(kSpin, "spin.json", "spin")};
        a->playAutomatically = playAutomatically;
        sink = o.addComponent<EventSink>();
        o.setActive(true);
        return *a;
    }
    float armZ(Animation& a) { return a.transform().find("Arm")->localPosition().z; }
    // Set by animated(); the component belongs to the object it was added to.
    EventSink* sink = nullptr;
};

TEST_F(ClipAnimationTest, NegativeSpeedFromTheEndRunsBackwards) {
    Animation& a = animated(false);
    EXPECT_EQ(a.defaultClipName(), "swing");
    AnimationState* s = a.state(a.defaultClipName());
    ASSERT_NE(s, nullptr);
    s->speed = -1;
    // Speed and time are set before play(), which must start from them and not rewind.
    s->setNormalizedTime(1);
    ASSERT_TRUE(a.play(a.defaultClipName()));
    EXPECT_NEAR(armZ(a), 4.f, 1e-4f) << "starts at the end pose";
    // Half a second backwards is a quarter of the 2 s clip: normalized time goes from 1 to 0.75
    // and z from 4 to 3.
    runFor(0.5f);
    EXPECT_NEAR(s->normalizedTime(), 0.75f, 0.01f);
    EXPECT_NEAR(armZ(a), 3.f, 0.05f);
    runFor(1.f);
    EXPECT_NEAR(armZ(a), 1.f, 0.05f);
    EXPECT_TRUE(a.isPlaying("swing"));
    // Brings the total to 2.1 s, just past the clip's length.
    runFor(0.6f);
    EXPECT_FALSE(a.isPlaying()) << "stops at the start";
    EXPECT_NEAR(armZ(a), 0.f, 1e-4f);
    EXPECT_EQ(sink->pings, 1) << "the end event fires once, when playback passes it";
}

TEST_F(ClipAnimationTest, ReversingMidSwingAndAfterTheEnd) {
    // The door pattern: open at +speed from 0; on leaving, reverse from the current time, or from
    // the end when the clip had already finished (a finished clip reads 0).
    Animation& a = animated(false);
    AnimationState* s = a.state("swing");
    s->speed = 2;
    s->setNormalizedTime(0);
    a.play("swing");
    // 0.5 s at speed 2 covers 1 s of clip, so z is 2. The reverse run of 0.25 s then takes off 0.5
    // s of clip, leaving z at 1.
    runFor(0.5f);
    EXPECT_NEAR(armZ(a), 2.f, 0.05f);
    s->speed = -2;
    s->setNormalizedTime(s->normalizedTime() > 0 ? s->normalizedTime() : 1);
    a.play("swing");
    runFor(0.25f);
    EXPECT_NEAR(armZ(a), 1.f, 0.05f) << "swings back from where it was";

    s->speed = 2;
    s->setNormalizedTime(0);
    a.play("swing");
    runFor(1.5f);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(s->normalizedTime(), 0.f) << "a finished clip rewinds";
    EXPECT_NEAR(armZ(a), 4.f, 1e-4f) << "and keeps its end pose";
    s->speed = -2;
    // The clip has finished and reads 0, so this picks 1, where the previous reversal kept its
    // 0.5.
    s->setNormalizedTime(s->normalizedTime() > 0 ? s->normalizedTime() : 1);
    a.play("swing");
    runFor(0.25f);
    EXPECT_NEAR(armZ(a), 3.f, 0.05f);
}

TEST_F(ClipAnimationTest, PlaysDefaultClipLoopsAndStops) {
    Animation& a = animated(true);
    EXPECT_TRUE(a.isPlaying("swing")) << "plays automatically when enabled";
    ASSERT_TRUE(a.play("spin"));
    EXPECT_FALSE(a.isPlaying("swing")) << "playing one clip stops the others";
    a.state("spin")->speed = 0.5f;
    // At half speed 3.2 s make 1.6 passes, which cross the event at 0.5 and at 1.5: two pings.
    runFor(3.2f);  // 1.6 passes
    EXPECT_TRUE(a.isPlaying("spin"));
    EXPECT_NEAR(a.state("spin")->normalizedTime(), 1.6f, 0.02f);
    EXPECT_NEAR(a.transform().find("Arm")->localScale().x, 2.2f, 0.05f);
    EXPECT_EQ(sink->pings, 2) << "once per pass of a loop";
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    runFor(0.5f);
    EXPECT_EQ(sink->pings, 2);

    LogCapture log;
    // Two calls to play() and one to state() ask for the same missing name and share one warning.
    EXPECT_FALSE(a.play("nope"));
    EXPECT_FALSE(a.play("nope"));
    EXPECT_EQ(a.state("nope"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "a missing clip plays nothing and warns once";
}

TEST_F(ClipAnimationTest, HoldsAtTimeScaleZero) {
    Animation& a = animated(true);
    runFor(0.5f);
    const float z = armZ(a);
    engine.time().setTimeScale(0);
    runFor(1.f);
    // Exact equality, since no clip time may pass at all.
    EXPECT_EQ(armZ(a), z);
    engine.time().setTimeScale(1);
    runFor(0.1f);
    EXPECT_GT(armZ(a), z);
}

}  // namespace mischief::test
