// Delayed calls and timed routines: scaled time, catch-up, cancelling by name, hidden and removed
// components, due order.
#include "CoreFixture.h"

namespace mischief::test {

using Timeline = CoreTest;

TEST_F(Timeline, DelayedCallWaitsScaledTime) {
    Probe& p = probe("p");
    p.invoke("hit", 0.5f);
    runFor(0.45f);
    EXPECT_EQ(p.hits, 0);
    engine.time().setTimeScale(0);
    runFor(2.f);
    EXPECT_EQ(p.hits, 0) << "time scale 0 holds delayed calls";
    engine.time().setTimeScale(1);
    runFor(0.1f);
    EXPECT_EQ(p.hits, 1);
    EXPECT_FALSE(p.isInvoking("hit"));
}

TEST_F(Timeline, ShortRepeatCatchesUpEveryInterval) {
    Probe& p = probe("p");
    p.invokeRepeating("hit", 0, 0.005f);
    step(1, 1.f / 60.f);
    EXPECT_GE(p.hits, 3);
    EXPECT_LE(p.hits, 4);
    step(59, 1.f / 60.f);
    EXPECT_NEAR(p.hits, 200, 1) << "one second of 0.005 s ticks";
}

TEST_F(Timeline, CancelByNameCancelsEveryCallOfThatName) {
    Probe& p = probe("p");
    Probe& q = probe("q");
    p.invoke("hit", 0.1f);
    p.invoke("hit", 0.2f);
    p.invokeRepeating("hit", 0.3f, 0.1f);
    q.invoke("hit", 0.1f);
    EXPECT_TRUE(p.isInvoking("hit"));
    p.cancelInvoke("hit");
    EXPECT_FALSE(p.isInvoking("hit"));
    runFor(1.f);
    EXPECT_EQ(p.hits, 0);
    EXPECT_EQ(q.hits, 1) << "another component's call of the same name stays";
}

TEST_F(Timeline, AnyPendingCallFollowsScheduleFireAndCancel) {
    Probe& p = probe("p");
    EXPECT_FALSE(p.isInvoking());
    p.invoke("hit", 0.1f);
    p.invoke("hitWith", 0.5f);
    EXPECT_TRUE(p.isInvoking());
    runFor(0.2f);
    EXPECT_TRUE(p.isInvoking()) << "hitWith still waits";
    p.cancelInvoke("hitWith");
    EXPECT_FALSE(p.isInvoking());
    p.invoke("hit", 0.1f);
    p.cancelInvoke();
    EXPECT_FALSE(p.isInvoking());
    p.invoke("hit", 0.1f);
    runFor(0.2f);
    EXPECT_FALSE(p.isInvoking()) << "fired, nothing left";
    EXPECT_EQ(p.hits, 2) << "the first call and the last fired; the cancelled ones did not";

    // A removed component's calls go with it; whatever takes its place starts with none.
    p.invoke("hit", 1.f);
    engine.destroy(p);
    step(1, 0.f);
    Probe& q = probe("q");
    EXPECT_FALSE(q.isInvoking());
    EXPECT_FALSE(q.isInvoking("hit"));
}

TEST_F(Timeline, HiddenObjectKeepsCallsRemovedComponentDropsThem) {
    Probe& p = probe("p");
    Probe& q = probe("q");
    p.invoke("hit", 0.1f);
    q.invoke("hit", 0.1f);
    p.object().setActive(false);
    engine.destroy(q);
    runFor(0.5f);
    EXPECT_EQ(p.hits, 1);
    EXPECT_EQ(engine.timeline().pendingCount(), 0u);
}

TEST_F(Timeline, UnknownMethodIsAnErrorNotACrash) {
    Probe& p = probe("p");
    LogCapture log;
    p.invoke("noSuchMethod", 0.1f);
    EXPECT_TRUE(log.contains("Trying to Invoke method: Probe.noSuchMethod couldn't be called."));
}

TEST_F(Timeline, RoutineFollowsScaledTimeAndStopsWhenHidden) {
    Probe& p = probe("p");
    p.startRoutine(p.waitAndHit(1.f));
    runFor(0.9f);
    EXPECT_EQ(p.hits, 0);
    engine.time().setTimeScale(0.5f);
    runFor(0.1f);
    EXPECT_EQ(p.hits, 0);
    runFor(0.2f);
    EXPECT_EQ(p.hits, 1);

    engine.time().setTimeScale(1);
    p.startRoutine(p.waitAndHit(0.5f));
    p.object().setActive(false);
    p.object().setActive(true);
    runFor(1.f);
    EXPECT_EQ(p.hits, 1) << "hiding stops routines";
    EXPECT_EQ(engine.timeline().routineCount(), 0u);
}

// A routine that waits, then acts, never acts in the frame that started it, even at a delay of 0.
TEST_F(Timeline, DelayWaitsAtLeastOneFrame) {
    struct Case {
        float delay;
        int quietFrames;  // frames after the start with nothing done yet
        int doneBy;       // frames after the start by which it has acted
    };
    for (const Case c : {Case{0, 0, 1}, Case{-1, 0, 1}, Case{0.001f, 0, 1}, Case{0.5f, 29, 31}}) {
        Probe& p = probe("p");
        p.startRoutine(p.delayThenHit(c.delay));
        step(c.quietFrames);
        EXPECT_EQ(p.hits, 0) << c.delay;
        step(c.doneBy - c.quietFrames);
        EXPECT_EQ(p.hits, 1) << c.delay;
        engine.destroy(p.object());
    }
}

TEST_F(Timeline, RoutineByNameAndDueOrder) {
    Probe& p = probe("p");
    EXPECT_TRUE(p.startRoutine("waitAndHit", 0.2f));
    p.invoke("hit", 0.1f);
    runFor(0.15f);
    EXPECT_EQ(p.hits, 1);
    runFor(0.1f);
    EXPECT_EQ(p.hits, 2);
}

// One long frame makes everything due at once: enough entries that most leave the heap together.
// Calls and routines re-armed while firing, and a cancel from a call that fires first, must keep
// the order of due time, then scheduling order.
TEST_F(Timeline, ManyDueInOneFrameFireInDueThenSchedulingOrder) {
    struct Expected {
        double due;
        std::string label;
    };
    std::vector<Expected> expected;
    const double start = engine.time().frameTime();
    const auto once = [&](const std::string& label, float delay, const std::string& method = "note") {
        Probe& p = probe(label);
        p.invoke(method, delay);
        expected.push_back({start + delay, label});
        return &p;
    };
    std::vector<float> delays;
    for (int i = 0; i < 40; ++i) delays.push_back(0.0125f * static_cast<float>((i * 17) % 40));
    for (int i = 0; i < 40; ++i) once("a" + std::to_string(i), delays[i]);
    // Same due times as earlier calls: they go after them.
    for (int i = 0; i < 10; ++i) once("b" + std::to_string(i), delays[i * 4]);
    Probe* cancelled = once("c", 0.45f);
    once("x", 0.101f, "cancelBuddy")->buddy = cancelled;
    probe("r").invokeRepeating("note", 0.003f, 0.05f);
    Probe& w = probe("w");
    w.startRoutine(w.noteEvery(0.21f, 4));
    Journal::lines().clear();
    step(1, 1.f);

    const double end = engine.time().frameTime();
    for (double due = start + 0.003f; due <= end; due += 0.05f) expected.push_back({due, "r"});
    double due = start;
    for (int i = 0; i < 4; ++i) expected.push_back({due += 0.21f, "w"});
    std::erase_if(expected, [](const Expected& e) { return e.label == "c"; });
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.due < b.due; });
    std::vector<std::string> want;
    for (const Expected& e : expected) want.push_back(e.label);
    std::vector<std::string> fired;
    for (const std::string& line : Journal::lines())
        if (line.find('.') == std::string::npos) fired.push_back(line);
    EXPECT_EQ(fired, want);
    EXPECT_FALSE(cancelled->isInvoking("note"));
}

}  // namespace mischief::test
