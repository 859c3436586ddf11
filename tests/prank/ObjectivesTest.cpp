// The objective menu: the help texts and the flow of OK presses for every level kind, up to the
// prank's start (meter, walk, path follower and window).
#include "PrankFixture.h"

namespace mischief::test {
namespace {

class ObjectivesTest : public PrankTest {
  public:
    // The floors and staying time replace whatever infoOf() put there. The defaults 1 and 3 are
    // the numbers in the composed lift help, and a stay of 30 s outlasts the 10 s that a flow test
    // runs.
    void prepare(Kind kind, int levelNo, int startFloor = 1, int opponentFloor = 3) {
        LevelSpec spec;
        spec.levelNo = levelNo;
        spec.info = infoOf(kind);
        spec.info.currentLiftFloor = startFloor;
        spec.info.clownStandingFloor = opponentFloor;
        spec.info.liftStayingTime = 30;
        build(spec);
        startPrank();
    }
    // Counts exact matches since events was last cleared, so tests can check for zero or one as
    // well as for presence.
    size_t logged(const std::string& line) const {
        return find("log", [&](const Event& e) { return e.str("msg") == line; }).size();
    }
    // Returns the absolute game time of the first match, or -1 for none; callers subtract their
    // own start time.
    double firstAt(const std::string& ev, const std::function<bool(const Event&)>& pred) const {
        auto hits = find(ev, pred);
        return hits.empty() ? -1 : hits.front()->t;
    }
};

TEST_F(ObjectivesTest, LevelZeroHelpIsItsOwnTwoTextsAndShowsOnlyOnce) {
    prepare(kNone, 0);
    runFor(2.1f);
    EXPECT_TRUE(cpm->ObjectiveMenu->activeSelf());
    EXPECT_EQ(cpm->objectiveText->text(), "Walk and prank");
    EXPECT_EQ(cpm->index, 1);
    EXPECT_EQ(logged("index value 0"), 1u);
    // A marker text: if the second showHelp() wrote the help again, "kept" would be gone. The menu
    // is hidden as well, to show that the call still opens it.
    cpm->objectiveText->setText("kept");
    cpm->ObjectiveMenu->setActive(false);
    cpm->showHelp();
    EXPECT_EQ(cpm->objectiveText->text(), "kept");
    EXPECT_TRUE(cpm->ObjectiveMenu->activeSelf());
    EXPECT_EQ(logged("index value 1"), 1u);
}

TEST_F(ObjectivesTest, LiftAndBalloonHelpComposesTheFloors) {
    prepare(kLift, 2, 1, 3);
    runFor(2.1f);
    EXPECT_EQ(cpm->objectiveText->text(), "Lift at 1, clown at 3 press on arrival");
    // The composed help moves the index to 2, where a level 0 help leaves it at 1, so the OK
    // presses of a lift level start at step 2.
    EXPECT_EQ(cpm->index, 2);
}

TEST_F(ObjectivesTest, AnOkPressWithoutARowOnlyAdvancesTheStep) {
    prepare(kThrow, 1);
    // Sets a step that this level kind has no action for. The event count then shows that the
    // press did nothing but log and advance.
    cpm->index = 9;
    const size_t before = events.size();
    cpm->objectiveMenuOkButton();
    EXPECT_EQ(cpm->index, 10);
    ASSERT_EQ(events.size(), before + 1);  // just the log line
    EXPECT_EQ(events.back().str("msg"), "In Objective Menu Button 9");
    cpm->index = 1;  // step 1 belongs to level 0 only
    cpm->objectiveMenuOkButton();
    EXPECT_EQ(cpm->index, 2);
    EXPECT_FALSE(needle->object().activeSelf());
}

// What one objective flow does, from the prank's start.
struct FlowCase {
    std::string name;
    Kind kind;
    int levelNo;
    std::string firstHelp;
    std::vector<std::string> moreHelp;  // texts shown by the presses before the last
    std::vector<std::string> logs;      // log lines of the last press
    bool walks;
    // Seconds from the last press to the walk animation's start and end; not read when walks is
    // false.
    float walkFrom, walkTo;
    bool follower;
    bool lift;          // the lift travels instead of a window
    // Seconds from the last press; an open of 0 means at once, checked as the next frame. Neither
    // is read for a lift row.
    float open, close;  // the window (setIsTimetoPrank, timeToPrankOver)
    bool openDoor = false;
};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from the fixture.
class FlowTest : public ObjectivesTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowTest, OkPressesFollowTheLevelKindsRow) {
    const FlowCase& c = GetParam();
    prepare(c.kind, c.levelNo);
    runFor(2.1f);
    ASSERT_TRUE(cpm->ObjectiveMenu->activeSelf());
    if (!c.firstHelp.empty()) {
        EXPECT_EQ(cpm->objectiveText->text(), c.firstHelp);
    }
    // Presses before the last only change the text: the menu stays up and the meter stays off.
    for (const std::string& help : c.moreHelp) {
        cpm->objectiveMenuOkButton();
        EXPECT_EQ(cpm->objectiveText->text(), help);
        EXPECT_TRUE(cpm->ObjectiveMenu->activeSelf());
        EXPECT_FALSE(needle->object().activeSelf());
    }
    // Read at run time, so rows need no step number. For the lift row the help leaves 2 and one
    // more press makes it 3, so the last press logs step 3 and leaves 4.
    const int s = cpm->index;
    events.clear();
    const double t0 = now();
    const Vec3 startPos = opponentObj->transform().position();
    cpm->objectiveMenuOkButton();
    EXPECT_EQ(cpm->index, s + 1);
    EXPECT_EQ(logged("In Objective Menu Button " + std::to_string(s)), 1u);
    for (const std::string& line : c.logs) EXPECT_EQ(logged(line), 1u) << line;
    // Only the car and pipe rows log this line; other rows with a follower, such as hide_yourself,
    // expect it zero times.
    EXPECT_EQ(logged("spline movement"), c.follower && (c.kind == kCar || c.kind == kPipe) ? 1u : 0u);
    // The meter always starts.
    EXPECT_TRUE(needle->object().activeSelf());
    EXPECT_TRUE(prankButton->object().activeSelf());
    EXPECT_FALSE(cpm->ObjectiveMenu->activeSelf());
    EXPECT_EQ(follower->enabled(), c.follower);
    EXPECT_EQ(cpm->isInvoking("manageLiftFloor"), c.lift);
    EXPECT_EQ(doorAnim->getBool("openDoor"), c.openDoor);

    // The latest window closes at 9 s, so 10 s covers each timed row.
    runFor(10);
    auto animAt = [&](bool v) {
        return firstAt("anim", [&](const Event& e) {
            return e.str("path") == "Opponent" && e.str("param") == "walk" && e.flag("value") == v;
        });
    };
    if (c.walks) {
        EXPECT_NEAR(animAt(true) - t0, c.walkFrom, kFrame + 1e-3);
        EXPECT_NEAR(animAt(false) - t0, c.walkTo, kFrame + 1e-3);
    } else {
        EXPECT_LT(animAt(true), 0);
    }
    if (c.follower) {
        EXPECT_GT(glm::distance(opponentObj->transform().position(), startPos), 1.0f)
            << "the opponent walks its path";
    }
    // A lift row is skipped because its lift needs 6 s to arrive and then stays 30 s, so no
    // failure can fall within this run.
    if (!c.lift) {
        const double opened = firstAt("sound", [](const Event& e) { return e.str("clip") == "timer"; });
        const double failed =
            firstAt("active", [](const Event& e) { return e.str("path") == "Canvas/FailMenu"; });
        EXPECT_NEAR(opened - t0, c.open > 0 ? c.open : kFrame, kFrame + 1e-3);
        EXPECT_NEAR(failed - t0, c.close, kFrame + 1e-3);
        EXPECT_EQ(ui->prankFailedExplanation->text(), "too late");
    }
}

// Rows are filled by position, so a new field has to go at the end of FlowCase or be added to each
// row. The level number matters as well as the kind: kStill walks on level 3 but opens a door on
// level 1, the one row that sets openDoor.
const FlowCase kFlows[] = {
    {"level_zero", kNone, 0, "Walk and prank", {}, {}, true, 0.1f, 7.5f, true, false, 2.5f, 9},
    {"lift",
     kLift,
     2,
     "Lift at 1, clown at 3 press on arrival",
     {"help3"},
     {"case 44"},
     false,
     0,
     0,
     false,
     true,
     0,
     0},
    {"balloon_on_level_9",
     kBalloon,
     9,
     "Lift at 1, clown at 3 press on arrival",
     {"help3"},
     {"objectiveMenuOkButton, case 6", "case 44"},
     true,
     0.1f,
     7.5f,
     true,
     false,
     2.5f,
     9},
    {"hide_yourself",
     kHide,
     1,
     "help4",
     {},
     {"objectiveMenuOkButton, case 5"},
     true,
     0.1f,
     7.5f,
     true,
     false,
     2.5f,
     9},
    {"still_point_on_level_3",
     kStill,
     3,
     "help5",
     {},
     {"objectiveMenuOkButton, case 6"},
     true,
     0.1f,
     7.5f,
     true,
     false,
     2.5f,
     9},
    {"still_point", kStill, 1, "help5", {}, {}, false, 0, 0, false, false, 3, 7, true},
    {"car_crushing",
     kCar,
     1,
     "help6",
     {},
     {"objectiveMenuOkButton, case 7"},
     true,
     0.2f,
     5.2f,
     true,
     false,
     4.5f,
     8},
    {"throw_from_the_building", kThrow, 1, "help7", {}, {}, false, 0, 0, false, false, 0, 4},
    {"pipe_prank",
     kPipe,
     1,
     "help12",
     {"help13"},
     {"objectiveMenuOkButton, case 14"},
     true,
     0.5f,
     5,
     true,
     false,
     5,
     8},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FlowTest, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mischief::test
