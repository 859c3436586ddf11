// The prank controller's start, timing meter, outcome index and the press in every branch.
#include <algorithm>
#include <cmath>

#include "PrankFixture.h"

namespace mischief::test {

namespace {

// Needle readings giving each outcome with the fixture's thresholds -60, -20, 20, 60.
float readingFor(int k) {
    // Any k other than 1 or 2 gives 100, which is past the last threshold and scores 0. The
    // reading -40 lies between -60 and -20; the band from 20 to 60 would score 1 as well.
    return k == 2 ? 0.f : k == 1 ? -40.f : 100.f;
}

// Adds set-up by level kind and searches over the recorded events. The times returned are engine
// times, so callers subtract the moment of the press or start themselves.
class PrankKindTest : public PrankTest {
  public:
    // The level data has to be complete before build, because the start that follows copies the
    // floors and derives the lift's direction from them. The kinds that have no use for floors
    // leave both at 0.
    void prepare(Kind kind, int startFloor = 0, int opponentFloor = 0) {
        LevelSpec spec;
        spec.info = infoOf(kind);
        spec.info.currentLiftFloor = startFloor;
        spec.info.clownStandingFloor = opponentFloor;
        spec.info.liftStayingTime = 4;
        if (kind == kBalloon) spec.items = {"Balloon"};
        build(spec);
        startPrank();
    }
    // The first pass or fail menu shown: (passed, time).
    std::optional<std::pair<bool, double>> menu() const {
        // The events are searched in the order they were recorded, so the first match is the
        // earliest. Hiding a menu is recorded as an active event too, hence the test for true.
        for (const Event& e : events)
            if (e.ev == "active" && e.flag("value") == true) {
                if (e.str("path") == "Canvas/PassMenu") return std::make_pair(true, e.t);
                if (e.str("path") == "Canvas/FailMenu") return std::make_pair(false, e.t);
            }
        return std::nullopt;
    }
    // Compares the whole message, not a part of it, so trailing spaces in an expected line count.
    size_t logged(const std::string& line) const {
        return find("log", [&](const Event& e) { return e.str("msg") == line; }).size();
    }
    double firstAnim(const std::string& who, const std::string& param, bool value) const {
        auto hits = find("anim", [&](const Event& e) {
            return e.str("path") == who && e.str("param") == param && e.flag("value") == value;
        });
        // -1 means that no such event was found. After subtracting the start time it stays below
        // zero, so a check for an expected time fails as well when the event is absent.
        return hits.empty() ? -1 : hits.front()->t;
    }
    double firstShown(const std::string& path) const {
        auto hits =
            find("active", [&](const Event& e) { return e.str("path") == path && e.flag("value") == true; });
        return hits.empty() ? -1 : hits.front()->t;
    }
};

// ---- start ----

struct StartCase {
    Kind kind;
    int index;
    bool elevator;
    int sceneView;  // -1 untouched, 0 hidden, 1 shown
};

class StartTest : public PrankKindTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, SetsTheObjectiveStepAndObjectsByLevelKind) {
    const StartCase& c = GetParam();
    LevelSpec spec;
    spec.info = infoOf(c.kind);
    // The opponent's floor 2 is below 5, so the direction must come out as down. Equal floors are
    // covered by the lift test further on.
    spec.info.currentLiftFloor = 5;
    spec.info.clownStandingFloor = 2;
    build(spec);
    // Starts the camera in the opposite of the expected state: hidden when it should be shown and
    // shown when it should be hidden. Otherwise the check could pass without the start having
    // touched it.
    handler->sceneViewCamera->setActive(c.sceneView != 1);
    startPrank();

    EXPECT_EQ(cpm->index, c.index);
    EXPECT_EQ(cpm->elevator->activeSelf(), c.elevator);
    if (c.sceneView >= 0) {
        EXPECT_EQ(cpm->sceneViewCamera.get(), handler->sceneViewCamera.get());
        EXPECT_EQ(handler->sceneViewCamera->activeSelf(), c.sceneView == 1);
    } else {
        EXPECT_FALSE(cpm->sceneViewCamera);
    }
    EXPECT_EQ(cpm->currentLevel, 1);
    EXPECT_EQ(cpm->currentLiftFloor, 5);
    EXPECT_FALSE(cpm->isLiftMovingUp);  // the opponent stands below the start floor
    EXPECT_EQ(cpm->liftFloorCounterText->text(), "5");
    EXPECT_FALSE(prankButton->object().activeSelf());
    for (auto& b : cpm->Blood) EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(cpm->player.get(), playerObj);
    EXPECT_EQ(cpm->opponentAnimator.get(), opponentAnim);
    EXPECT_EQ(cpm->carAnimator.get(), carAnim);
    EXPECT_EQ(cpm->doorAnimator.get(), doorAnim);
    EXPECT_EQ(cpm->soundManager.get(), prankSound);

    // The objective menu opens 2 s after the start.
    const double t0 = now();
    runFor(1.9f);
    EXPECT_FALSE(cpm->ObjectiveMenu->activeSelf());
    runFor(0.2f);
    EXPECT_TRUE(cpm->ObjectiveMenu->activeSelf());
    // The centre is one frame early and the tolerance one frame wide, so the menu may appear
    // between two frames before the 2 s mark and the mark itself.
    EXPECT_NEAR(firstShown("Canvas/ObjectiveMenu") - t0, 2 - kFrame, kFrame + 1e-3);
}

// The lift is the one row that expects the elevator. The car shows the scene view camera, the
// throw hides it, and the other rows expect the controller's reference to stay empty. No kind,
// lift and balloon share step 0.
INSTANTIATE_TEST_SUITE_P(Kinds, StartTest,
                         ::testing::Values(StartCase{kNone, 0, false, -1}, StartCase{kLift, 0, true, -1},
                                           StartCase{kBalloon, 0, false, -1}, StartCase{kHide, 4, false, -1},
                                           StartCase{kStill, 5, false, -1}, StartCase{kCar, 6, false, 1},
                                           StartCase{kThrow, 7, false, 0}, StartCase{kPipe, 12, false, -1}));

TEST_F(PrankKindTest, LiftGoesUpWhenTheOpponentIsNotBelow) {
    // Equal floors count as up; with 5 against 2 in the start test the lift goes down.
    prepare(kLift, 2, 2);
    EXPECT_TRUE(cpm->isLiftMovingUp);
}

TEST_F(PrankKindTest, OpponentAnimatorIsPickedUpLateWhenMissingAtStart) {
    LevelSpec spec;
    build(spec);
    // The animator exists all the time; without the tag the lookup at the start cannot find it.
    // Once the tag is back, a single frame must be enough to fill the reference.
    opponentObj->setTag("Untagged");
    startPrank();
    EXPECT_FALSE(cpm->opponentAnimator);
    opponentObj->setTag("Enemy");
    step();
    EXPECT_EQ(cpm->opponentAnimator.get(), opponentAnim);
}

// ---- meter ----

TEST_F(PrankKindTest, OutcomeIndexAtAndAroundEveryThreshold) {
    prepare(kStill);
    // A threshold belongs to the band that begins there: -60 scores 1 while -60.01 scores 0, and
    // 20 scores 1 while 19.99 still scores 2.
    const std::pair<float, int> table[] = {
        {-112, 0},   {-60.01f, 0}, {-60, 1},    {-20.01f, 1}, {-20, 2}, {0, 2},
        {19.99f, 2}, {20, 1},      {59.99f, 1}, {60, 0},      {112, 0},
    };
    for (auto [y, k] : table) {
        needleAt(y);
        EXPECT_EQ(cpm->getThresholdIndex(), k) << "y = " << y;
    }
}

TEST_F(PrankKindTest, OutcomeIndexWithAMissingMeterTypeScoresZero) {
    prepare(kStill);
    // The fixture has no thresholds for this type. A needle at 0 would normally score 2, so the 0
    // expected below can only come from the missing type.
    cpm->sliderType = 5;
    needleAt(0);
    EXPECT_EQ(cpm->getThresholdIndex(), 0);
}

struct TickCase {
    float y, s;
    bool rising;
    float expectY;
    bool expectRising;
};

TEST_F(PrankKindTest, NeedleTickReachesTheEndsExactlyAndTurnsThere) {
    prepare(kStill);
    // From 108 a step of 4 lands on 112 exactly, and from 110 it would reach 114 and is cut to
    // 112; both turn the needle. A step of 300, longer than the whole range of 224, must also stop
    // at the end it was moving to.
    const TickCase table[] = {
        {0, 4, true, 4, true},       {108, 4, true, 112, false},   {110, 4, true, 112, false},
        {112, 4, false, 108, false}, {-108, 4, false, -112, true}, {-110, 4, false, -112, true},
        {-112, 4, true, -108, true}, {0, 300, true, 112, false},   {0, 300, false, -112, true},
    };
    for (const TickCase& c : table) {
        needleAt(c.y);
        cpm->scalingFactor = c.s;
        cpm->isIncreasingSlider = c.rising;
        cpm->increaseScaleOfNeedle();
        // Compared exactly, since the sweep test below also recognises the ends by equality with
        // 112 and -112.
        EXPECT_EQ(needle->transform().localPosition().y, c.expectY) << c.y << " by " << c.s;
        EXPECT_EQ(cpm->isIncreasingSlider, c.expectRising) << c.y << " by " << c.s;
    }
    needleAt(5);
    // A press sets this flag, and it is what holds the reading still afterwards even if further
    // ticks arrive.
    cpm->isStopSlider = true;
    cpm->increaseScaleOfNeedle();
    EXPECT_EQ(needle->transform().localPosition().y, 5);
}

TEST_F(PrankKindTest, SetUiShowsTheMeterAndSwingsTheNeedleEveryFiveMilliseconds) {
    prepare(kStill);
    cpm->ObjectiveMenu->setActive(true);
    needle->transform().setLocalPosition({7, -100, 3});
    // So small a step keeps the needle clear of the ends: 201 ticks move it 20.1 units, from -100
    // to -79.9, and the result stays a plain product.
    cpm->scalingFactor = 0.1f;
    cpm->setUI();
    EXPECT_TRUE(outer->object().activeSelf());
    EXPECT_TRUE(needle->object().activeSelf());
    EXPECT_TRUE(prankButton->object().activeSelf());
    EXPECT_FALSE(cpm->ObjectiveMenu->activeSelf());
    EXPECT_TRUE(cpm->isInvoking("increaseScaleOfNeedle"));
    runFor(1);
    // A tick at once and one per 5 ms: about 201 in a second, several per frame.
    const Vec3 p = needle->transform().localPosition();
    // The tolerance of 0.25 allows for two ticks more or less at the edges of the second.
    EXPECT_NEAR(p.y, -100 + 201 * 0.1f, 0.25f);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.z, 3);
}

TEST_F(PrankKindTest, NeedleSweepsBetweenTheEndsWithoutOvershooting) {
    prepare(kStill);
    cpm->scalingFactor = 10;  // 224 is no multiple of 10: every end is reached by clamping
    needleAt(0);
    std::vector<float> ys;
    // The first end comes after 12 ticks and each later one after 23 more, 22 full steps and a cut
    // one. 200 ticks therefore reach nine ends, five on one side and four on the other, which is
    // where the bounds of 4 below come from.
    for (int i = 0; i < 200; ++i) {
        cpm->increaseScaleOfNeedle();
        ys.push_back(needle->transform().localPosition().y);
    }
    int tops = 0, bottoms = 0;
    for (size_t i = 0; i < ys.size(); ++i) {
        ASSERT_LE(std::abs(ys[i]), 112.0f) << i;
        if (ys[i] == 112) ++tops;
        if (ys[i] == -112) ++bottoms;
        // The direction changes only right after an end.
        if (i >= 2) {
            // The product is negative when the last two moves have opposite signs. The turning
            // point is then the middle one of the three readings, and three readings exist only
            // from i = 2 on.
            const bool turned = (ys[i] - ys[i - 1]) * (ys[i - 1] - ys[i - 2]) < 0;
            if (turned) {
                EXPECT_EQ(std::abs(ys[i - 1]), 112.0f) << i;
            }
        }
    }
    EXPECT_GE(tops, 4);
    EXPECT_GE(bottoms, 4);
}

// ---- the press ----

class PressTest;
// One row of the press table. The fixture is declared ahead of it because check takes a reference
// to a class that is defined further down.
struct PressCase {
    std::string name;
    Kind kind;
    bool windowOpen;
    // The wanted outcome, turned into a needle position by readingFor. It has no effect on the
    // menu where the window or the floor already rules the prank out.
    int k;
    char menu;  // 'p' pass, 'f' fail
    std::string explanation;
    float menuAt;  // seconds after the press; 0: the next frame
    // Runs after the common checks and may be left empty, as in the last row.
    std::function<void(PressTest&, double t0)> check;
    // Equal floors let the lift prank go ahead, so just the row for the wrong floor overrides
    // them.
    int startFloor = 3, opponentFloor = 3;
};

class PressTest : public PrankKindTest, public ::testing::WithParamInterface<PressCase> {
  public:
    // Movement is read when the check runs, after the 13 s, so it has to be still set by then and
    // not merely set once. The walk itself begins in the frame after the press.
    void expectWalkStarted(double t0) {
        EXPECT_TRUE(AnimationEvent::Movement);
        EXPECT_NEAR(firstAnim("Player", "walk", true) - t0, kFrame, 1e-3);
    }
    // For rows whose menu comes later than the walk's end. A menu that opens at once stops the
    // clock, and the walk parameter is then not taken back.
    void expectWalkStep(double t0) {
        expectWalkStarted(t0);
        EXPECT_NEAR(firstAnim("Player", "walk", false) - t0, 1, kFrame + 1e-3);
    }
    void expectShownAt(const std::string& path, double t0, float at) {
        const double t = firstShown(path);
        // Stops here when the object was not shown, so that the -1 is not reported as a strange
        // time.
        ASSERT_GE(t, 0) << path << " never shown";
        EXPECT_NEAR(t - t0, at, kFrame + 1e-3) << path;
    }
    void expectNeverShown(const std::string& path) { EXPECT_LT(firstShown(path), 0) << path; }
    void expectLogged(const std::string& line) { EXPECT_GE(logged(line), 1u) << line; }
    void expectNoAnim(const std::string& param) {
        EXPECT_TRUE(find("anim", [&](const Event& e) { return e.str("param") == param; }).empty()) << param;
    }
};

TEST_P(PressTest, TheButtonPicksTheBranchAndTheMenu) {
    const PressCase& c = GetParam();
    prepare(c.kind, c.startFloor, c.opponentFloor);
    cpm->setUI();
    step();
    // The needle has been swinging since setUI. It is placed after the last frame before the
    // press, because another frame would carry it off the chosen reading.
    needleAt(readingFor(c.k));
    if (c.windowOpen) cpm->setIsTimetoPrank();
    cpm->invoke("timeToPrankOver", 0.5f);  // a pending close must be cancelled by the press
    // Drops what the set-up recorded; the searches return the first match and could otherwise find
    // one from before the press.
    events.clear();
    const double t0 = now();
    prankButton->press();
    EXPECT_TRUE(cpm->isStopSlider);
    EXPECT_FALSE(cpm->isInvoking("timeToPrankOver"));
    // Outlasts the latest menu in the table, the hard car outcome at 3 + 9 = 12 s.
    runFor(13);

    const auto shown = menu();
    ASSERT_TRUE(shown.has_value()) << "no menu";
    EXPECT_EQ(shown->first, c.menu == 'p');
    const float at = c.menuAt > 0 ? c.menuAt : kFrame;
    EXPECT_NEAR(shown->second - t0, at, kFrame + 1e-3);
    const Text& text = shown->first ? *ui->prankPassedExplanation : *ui->prankFailedExplanation;
    EXPECT_EQ(text.text(), c.explanation);
    EXPECT_TRUE(prankButton->object().activeSelf()) << "the button stays after a press";
    if (c.check) c.check(*this, t0);
}

// The menu times are sums of the branch's lead-in and the outcome's own length: 4 s for slight, 9
// for hard and 5 for ignored. A slight balloon prank gives 1.8 + 4 = 5.8 s. Rows with 0 are turned
// down at the press and show the fail menu in the next frame.
const PressCase kPressCases[] = {
    {"lift_at_the_opponents_floor", kLift, false, 1, 'p', "slight", 4,
     [](PressTest& t, double t0) { t.expectLogged("paramter slight"); }},
    {"lift_elsewhere", kLift, true, 2, 'f', "wrong floor", 0,
     [](PressTest& t, double) {
         // The window is open and the needle is in the best band, yet floor 1 against 3 fails the
         // prank. The needle's repeating tick must be cancelled here too.
         EXPECT_FALSE(t.cpm->isInvoking("increaseScaleOfNeedle"));
         t.expectNoAnim("hard");
     },
     1, 3},
    {"balloon_window_closed", kBalloon, false, 2, 'f', "too early", 0,
     [](PressTest& t, double t0) {
         // The walk's end (1 s) and the reaction (1.8 s) are held by the menu's pause.
         t.expectWalkStarted(t0);
         EXPECT_LT(t.firstAnim("Player", "walk", false), 0);
         t.expectNoAnim("burst");
     }},
    {"balloon_window_open", kBalloon, true, 1, 'p', "slight", 1.8f + 4,
     [](PressTest& t, double t0) {
         t.expectWalkStep(t0);
         // The reaction may come up to two frames after 1.8 s: the centre is one frame late and
         // the tolerance one frame wide.
         EXPECT_NEAR(t.firstAnim("Player", "burst", true) - t0, 1.8 + kFrame, kFrame + 1e-3);
     }},
    {"hide_yourself", kHide, true, 2, 'p', "hard", 1.7f + 9,
     [](PressTest& t, double t0) {
         t.expectWalkStep(t0);
         t.expectLogged("hide you self level");
         t.expectLogged("stop walk");
         EXPECT_NEAR(t.firstAnim("Player", "hard", true) - t0, 1.7 + kFrame, kFrame + 1e-3);
     }},
    {"still_point", kStill, true, 0, 'f', "ignored", 5,
     [](PressTest& t, double t0) { EXPECT_NEAR(t.firstAnim("Player", "ignore", true) - t0, kFrame, 1e-3); }},
    {"still_point_window_closed", kStill, false, 2, 'f', "too early", 0,
     [](PressTest& t, double) { t.expectNoAnim("hard"); }},
    {"car_missed", kCar, true, 0, 'f', "ignored", 0.5f + 5,
     [](PressTest& t, double) {
         // A miss ends the branch before the car moves, so its menu counts from 0.5 s, not from
         // the 3 s of the hits.
         t.expectLogged("stop the car");
         t.expectNoAnim("moveCar");
         t.expectNeverShown("AfterHit0");
         t.expectNeverShown("AfterHit1");
     }},
    {"car_slight", kCar, true, 1, 'p', "slight", 3 + 4,
     [](PressTest& t, double t0) {
         // The drive lasts from 0.5 to 2.6 s. The object for the aftermath follows at 3 s, which
         // is also where the outcome's own 4 s begin.
         EXPECT_NEAR(t.firstAnim("Car", "moveCar", true) - t0, 0.5, kFrame + 1e-3);
         EXPECT_NEAR(t.firstAnim("Car", "moveCar", false) - t0, 2.6, kFrame + 1e-3);
         t.expectShownAt("AfterHit1", t0, 3);
         t.expectNeverShown("AfterHit0");
         EXPECT_EQ(t.logged("in the active AfterHit1"), 2u);  // at 3 and again at 5
     }},
    {"car_hard", kCar, true, 2, 'p', "hard", 3 + 9,
     [](PressTest& t, double t0) {
         // The objects are numbered against the score: outcome 2 shows number 0 and outcome 1
         // shows number 1. The pipes follow the same order.
         t.expectShownAt("AfterHit0", t0, 3);
         t.expectNeverShown("AfterHit1");
     }},
    {"throw_body", kThrow, true, 1, 'p', "slight", 4,
     [](PressTest& t, double) {
         // Outcome 1 throws the body and outcome 0 the hammer, both at 0.3 of the clip's normal
         // speed.
         AnimationState* clip = t.bodyAnim->state("throwBody");
         ASSERT_NE(clip, nullptr);
         EXPECT_FLOAT_EQ(clip->speed, 0.3f);
         t.expectNeverShown("Hammer");
     }},
    {"throw_hammer", kThrow, true, 0, 'f', "ignored", 5,
     [](PressTest& t, double t0) {
         AnimationState* clip = t.hammerAnim->state("throwHam");
         ASSERT_NE(clip, nullptr);
         EXPECT_FLOAT_EQ(clip->speed, 0.3f);
         t.expectLogged("hammer Hammer");
         t.expectShownAt("Hammer", t0, 0);
     }},
    {"pipe_missed", kPipe, true, 0, 'f', "ignored", 2 + 5,
     [](PressTest& t, double t0) {
         t.expectShownAt("DummyPlayer", t0, 0);
         t.expectLogged("Do somthign funny ");
         // A miss shows the dummy but none of the three pipes.
         for (const char* p : {"Pipe0", "Pipe1", "Pipe2"}) t.expectNeverShown(p);
     }},
    {"pipe_slight", kPipe, true, 1, 'p', "slight", 2 + 4,
     [](PressTest& t, double t0) {
         t.expectShownAt("Pipe1", t0, 0);
         t.expectNeverShown("Pipe0");
     }},
    {"pipe_hard", kPipe, true, 2, 'p', "hard", 2 + 9,
     [](PressTest& t, double t0) {
         t.expectShownAt("Pipe0", t0, 0);
         t.expectNeverShown("Pipe1");
     }},
    // A level without a kind flag plays the common outcome instead of stopping without a menu.
    {"no_kind_in_the_window", kNone, true, 1, 'p', "slight", 4,
     [](PressTest& t, double t0) { EXPECT_NEAR(t.firstAnim("Player", "slight", true) - t0, kFrame, 1e-3); }},
    {"no_kind_window_closed", kNone, false, 1, 'f', "too early", 0, {}},
};

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Branches, PressTest, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(PrankKindTest, ASecondPressRunsThePressAgainWithTheFrozenNeedle) {
    prepare(kStill);
    cpm->setUI();
    step();
    needleAt(readingFor(1));
    cpm->setIsTimetoPrank();
    prankButton->press();
    // Well short of the 4 s after which the slight outcome brings its menu, so the second press
    // falls into the running prank.
    runFor(1);
    needleAt(readingFor(1));
    prankButton->press();
    step();
    // Two of each line show that the second press went through the whole branch again instead of
    // being ignored.
    EXPECT_EQ(logged("Opponent name is : Opponent"), 2u);
    EXPECT_EQ(logged("paramter slight"), 2u);
    EXPECT_EQ(needle->transform().localPosition().y, readingFor(1));
}

TEST_F(PrankKindTest, WindowOpensWithTheTimerAndItsCloseFailsThePrank) {
    prepare(kStill);
    cpm->setIsTimetoPrank();
    EXPECT_TRUE(cpm->isTimeToPrank);
    ASSERT_TRUE(prankSound->timerAudioSource);
    EXPECT_TRUE(prankSound->timerAudioSource->isPlaying());
    // Called directly instead of waiting for the timer, so the checks below see the effect of the
    // close alone.
    cpm->timeToPrankOver();
    EXPECT_FALSE(cpm->isTimeToPrank);
    EXPECT_FALSE(prankSound->timerAudioSource->isPlaying());
    EXPECT_TRUE(ui->prankFailedMenu->activeSelf());
    EXPECT_EQ(ui->prankFailedExplanation->text(), "too late");
    // The game stands still behind the menu. This pause is also what holds back the walk's end in
    // the balloon row with the closed window.
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_FALSE(prankSound->object().getComponents<AudioSource>().empty()) << "this path keeps the sounds";
}

}  // namespace
}  // namespace mischief::test
