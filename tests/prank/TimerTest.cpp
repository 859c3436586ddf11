// The countdown clock: display formats, tick timing and count, expiry, pause and the hurry warning
// with its start block.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "platform/ui/Text.h"
#include "prank/Timer.h"

namespace mischief::test {
namespace {

// Drives a countdown clock frame by frame and checks its label, its tick and its hurry warning.
// Time is held in units of which 60 make a second, and a tick takes off 7 units every 7/60 s, so
// the clock keeps real time in coarse steps. SetUp wires the clock and runs its first frame, which
// also starts the 5 s block on the warning. Tests of the warning therefore either stay inside that
// block or run past it before they start the clock.
class TimerTest : public HubTest {
  protected:
    void SetUp() override {
        HubTest::SetUp();
        SceneObject& o = make("Clock");
        text = make("ClockText").addComponent<Text>();
        hurry = &make("Hurry");
        timer = o.addComponent<Timer>();
        // The references and MaxTime must be in place before the step below, as that is the frame
        // in which the timer starts up.
        timer->TimerText = text;
        timer->HurryText = hurry;
        timer->MaxTime = 1200;
        step();  // the timer's first frame: stopped, warning blocked for 5 s
    }
    // Steps `seconds` and reports whether the warning showed in any of those frames.
    bool warnedDuring(float seconds) {
        bool shown = false;
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            step();
            shown = shown || hurry->activeSelf();
        }
        return shown;
    }
    Timer* timer = nullptr;
    Text* text = nullptr;
    SceneObject* hurry = nullptr;
    LogCapture log;
};

TEST_F(TimerTest, StartHidesTheWarningAndBlocksIt) {
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_FALSE(timer->isRunning);
    // With the warning hidden, a true isHurry means that a new warning is held back.
    EXPECT_TRUE(timer->isHurry);
}

TEST_F(TimerTest, DisplayFormats) {
    struct Case {
        float units;
        bool checkpoint;
        const char* text;
    };
    // The checkpoint format adds the leftover units as a third field: 90 units are 1 s and 30
    // units, so 00:01:30, while the short format drops the 30. Likewise 7 * 3600 + 61 gives 7 min,
    // 1 s and 1 unit. Negative time shows as zero, and fractions are cut, so 59.5 shows 59.
    for (Case c : {Case{600, false, "00:10"}, Case{90, true, "00:01:30"}, Case{90, false, "00:01"},
                   Case{3599, true, "00:59:59"}, Case{7 * 3600 + 61, true, "07:01:01"},
                   Case{0, false, "00:00"}, Case{-2, false, "00:00"}, Case{59.5f, true, "00:00:59"}}) {
        SCOPED_TRACE(c.text);
        timer->isCheckPointFormat = c.checkpoint;
        timer->CurrentTime = c.units;
        EXPECT_EQ(timer->GetTImeValueFormated(), c.text);
        // The clock is stopped here, yet one frame is enough to refresh the label and the stored
        // text.
        step();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(timer->formatedTime, c.text);
        // Unlike the text, the seconds value is not held at zero: -2 units give -2/60.
        EXPECT_FLOAT_EQ(timer->CurrentTimeSeconds, c.units / 60.0f);
    }
}

TEST_F(TimerTest, CountsDownInRealSecondsAndStopsAfterEightySixTicks) {
    timer->StartTimer(600);
    // StartTimer writes the label itself, so no frame is needed first.
    EXPECT_EQ(text->text(), "00:10");
    EXPECT_TRUE(timer->isRunning);
    runFor(1.0f);
    EXPECT_FLOAT_EQ(timer->CurrentTime, 600 - 8 * 7);  // a tick every 7/60 s
    runFor(8.95f);
    // After 9.95 s there have been 85 ticks, leaving 600 - 595 = 5 units. The 86th comes at about
    // 10.03 s.
    EXPECT_GT(timer->CurrentTime, 0);
    EXPECT_FALSE(log.contains("Time's Up . . . . .. . . . .  ."));
    runFor(0.2f);
    EXPECT_FLOAT_EQ(timer->CurrentTime, -2);  // 86 ticks of 7 from 600
    EXPECT_EQ(text->text(), "00:00");
    runFor(2);
    EXPECT_FLOAT_EQ(timer->CurrentTime, -2) << "the tick was cancelled";
    int upLines = 0;
    for (const auto& l : log.lines()) upLines += l.text == "Time's Up . . . . .. . . . .  .";
    EXPECT_EQ(upLines, 1);

    // Expired but still marked running: resuming needs a stop first.
    EXPECT_TRUE(timer->isRunning);
    // Has no effect while isRunning is still true.
    timer->ResumeTimer();
    runFor(0.5f);
    EXPECT_FLOAT_EQ(timer->CurrentTime, -2);
    timer->StopTimer();
    timer->ResumeTimer();
    runFor(0.13f);
    // One tick fits into 0.13 s, taking -2 to -9, so a resumed clock ticks once more even below
    // zero.
    EXPECT_FLOAT_EQ(timer->CurrentTime, -9);
}

TEST_F(TimerTest, PauseKeepsTheTimeAndResetRestoresMaxTime) {
    // The start value may exceed MaxTime, which is 1200 here and comes into play at the reset.
    timer->StartTimer(3000);
    runFor(1);
    timer->PauseTimer();
    EXPECT_FALSE(timer->isRunning);
    const float held = timer->CurrentTime;
    runFor(1);
    EXPECT_FLOAT_EQ(timer->CurrentTime, held);
    timer->ResumeTimer();
    EXPECT_TRUE(timer->isRunning);
    runFor(1);
    EXPECT_LT(timer->CurrentTime, held);
    timer->ResetTimer();
    EXPECT_FLOAT_EQ(timer->CurrentTime, 1200);
    EXPECT_TRUE(timer->isRunning) << "reset leaves the tick alone";
    timer->StartTimer(500);  // a restart while running replaces the tick rather than adding one
    runFor(1);
    // Eight ticks in a second take off 56. A second tick left alive from the earlier start would
    // take off about twice that.
    EXPECT_FLOAT_EQ(timer->CurrentTime, 500 - 8 * 7);
}

TEST_F(TimerTest, NoWarningWhileBlockedEvenWhenCrossingTheWindow) {
    // Both runs together last 3 s and so fit inside the 5 s block. Twelve ticks each take the
    // clock from 690 to 606 and from 720 to 636.
    for (float start : {690.0f, 720.0f}) {
        SCOPED_TRACE(start);
        timer->StartTimer(start);
        EXPECT_FALSE(warnedDuring(1.5f));
    }
}

TEST_F(TimerTest, StoppedInsideTheWindowWarnsOnceTheBlockEndsThenBlinks) {
    timer->StartTimer(680);
    // Stopping at once freezes the clock at 680, so it stays inside the window for the whole test.
    timer->StopTimer();
    EXPECT_FALSE(warnedDuring(4.9f));
    EXPECT_TRUE(warnedDuring(0.2f));
    runFor(4.7f);
    EXPECT_TRUE(hurry->activeSelf());
    // Hidden after 5 s and shown again on the next frame.
    bool hidden = false;
    for (int i = 0; i < 24; ++i) {
        step();
        hidden = hidden || !hurry->activeSelf();
    }
    // The flag is needed because the warning is gone for so short a time that a check after the
    // loop would miss it.
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(hurry->activeSelf());
    EXPECT_TRUE(timer->isHurry);
}

TEST_F(TimerTest, RunningClockWarnsOnceForFiveSeconds) {
    runFor(5.1f);  // past the start block
    timer->StartTimer(760);
    // Seven ticks bring 760 down to 711, still above the window. Within the next 0.2 s the ninth
    // tick reaches 697.
    EXPECT_FALSE(warnedDuring(0.9f));
    EXPECT_TRUE(warnedDuring(0.2f));
    runFor(4.7f);
    EXPECT_TRUE(hurry->activeSelf());
    runFor(0.3f);
    EXPECT_FALSE(hurry->activeSelf());
    // By now the clock has run down to about 396, below the window, so the warning does not return
    // as it does for a clock stopped inside it.
    EXPECT_FALSE(warnedDuring(3));
}

TEST_F(TimerTest, RestartAboveTheWindowHidesTheWarningAtOnce) {
    runFor(5.1f);
    timer->StartTimer(700);
    step();
    ASSERT_TRUE(hurry->activeSelf());
    timer->StartTimer(1000);
    // Checked without a step: StartTimer itself hides the warning and clears isHurry, rather than
    // leaving it to the next frame.
    EXPECT_FALSE(hurry->activeSelf());
    EXPECT_FALSE(timer->isHurry);
}

}  // namespace
}  // namespace mischief::test
