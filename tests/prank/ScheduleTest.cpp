// The action and reaction schedules: every step of the common, throw and balloon tables at its
// time for each outcome, and the menu that ends them (time scale 0 freezing what is still pending).
#include <algorithm>

#include "PrankFixture.h"

namespace mischief::test {
namespace {

// Negative, so it can't clash with a real due time. A step due at 0 may still come one frame
// later; a step marked with this may not.
constexpr float kNow = -1;  // "at once": in the same instant, not a frame later

// One expected step. kind: 'a' animator bool on `who`, 's' sound clip `name`, 'v' object `who`
// shown or hidden, 'l' log line `name`.
struct Step {
    // matches() reads just the fields its kind uses, so the helpers below leave who or name empty
    // where they play no part. t counts seconds from the call that starts the schedule.
    char kind;
    std::string who;
    std::string name;
    bool value;
    float t;
};

Step anim(const std::string& who, const std::string& param, bool v, float t) {
    return {'a', who, param, v, t};
}
Step sound(const std::string& clipName, float t) {
    return {'s', "", clipName, true, t};
}
Step visible(const std::string& path, bool v, float t) {
    return {'v', path, "", v, t};
}
Step logged(const std::string& line, float t) {
    return {'l', "", line, true, t};
}

struct ScheduleCase {
    std::string name;
    char kind;  // 'c' common (still point), 't' throw, 'b' balloon
    // Outcome: 2 hard, 1 slight, 0 ignore.
    int k;
    std::vector<Step> steps;
    // Paths that may have no active event during the run, neither shown nor hidden.
    std::vector<std::string> neverShown;
    bool passed;
    // Index into prankPassedStrList or prankFailedStr, depending on passed.
    int explanation;
    float menuAt;
};

// Needle readings giving each outcome with thresholds -60, -20, 20, 60.
float readingFor(int k) {
    // Takes one reading from the middle band for 2, one from the band below it for 1, and one past
    // the last threshold for any other k.
    return k == 2 ? 0.f : k == 1 ? -40.f : 100.f;
}

// The menu times depend on the outcome and not on the kind: 9 for hard, 4 for slight, 5 for
// ignore. No step is due after its own menu, since time stands still from there on. Log texts are
// compared exactly, so spelling and leading spaces have to be those of the logged line.
std::vector<ScheduleCase> cases() {
    // Adds the two scene-view steps that the throw rows share. The path starts with Level1 because
    // prepare() leaves LevelSpec at its default level number.
    const auto sceneView = [](std::vector<Step> s) {
        s.push_back(visible("Level1/SceneView", true, 0.1f));
        s.push_back(visible("Level1/SceneView", false, 4));
        return s;
    };
    // A parameter set and cleared at the same time, as in "throw ignore" at 3, gives two steps
    // that are looked up separately, so their order within the frame isn't checked. In the common
    // and throw slight rows, steps due at 4 share their time with the menu and must still happen.
    return {
        {"common hard",
         'c',
         2,
         {anim("Player", "hard", true, 0), anim("Opponent", "hard", true, 1.7f), sound("action3", 1.5f),
          sound("reaction3", 2.2f), visible("Blood0", true, 1.5f), visible("Blood1", true, 1.5f),
          anim("Player", "hard", false, 3), anim("Opponent", "hard", false, 5),
          logged("paramter hard", kNow)},
         {},
         true,
         1,
         9},
        {"common slight",
         'c',
         1,
         {anim("Player", "slight", true, 0), anim("Opponent", "slight", true, 1), sound("action2", 1),
          sound("reaction2", 2), visible("Body", true, 1), visible("Blood0", true, 1),
          anim("Player", "slight", false, 2), anim("Opponent", "slight", false, 4),
          logged("paramter slight", kNow), logged("in the active Body", 1)},
         {"Blood1"},
         true,
         0,
         4},
        {"common ignore",
         'c',
         0,
         {anim("Player", "ignore", true, 0), anim("Opponent", "ignore", true, 2), sound("action1", 0.4f),
          sound("reaction1", 2), anim("Player", "ignore", false, 1), anim("Opponent", "ignore", false, 3),
          logged("paramter ignore", kNow)},
         {"Blood0", "Blood1", "Body"},
         false,
         1,
         5},
        {"throw hard",
         't',
         2,
         sceneView({anim("Opponent", "Sit", false, kNow), anim("Player", "kick", true, 0),
                    anim("Player", "kick", false, 0.2f), visible("Body", true, 3),
                    anim("Opponent", "hard", true, 3), anim("Opponent", "hard", false, 5),
                    sound("reaction3", 3), visible("Blood0", true, 3.1f), visible("Blood1", true, 3.1f),
                    logged("actionReactionGamePlay, else threshhold 2", kNow)}),
         {"Hammer"},
         true,
         1,
         9},
        {"throw slight",
         't',
         1,
         sceneView({anim("Opponent", "Sit", false, kNow), anim("Player", "kick", true, 0),
                    anim("Player", "kick", false, 0.2f), anim("Opponent", "slight", true, 0.1f),
                    anim("Opponent", "slight", false, 4), visible("Body", true, 3),
                    visible("Blood0", true, 3.1f), sound("reaction2", 3),
                    logged("actionReactionGamePlay, else threshhold 1", kNow)}),
         {"Blood1", "Hammer"},
         true,
         0,
         4},
        {"throw ignore",
         't',
         0,
         sceneView({anim("Opponent", "Sit", false, kNow), visible("Hammer", true, kNow),
                    anim("Player", "kick", true, 0), anim("Player", "kick", false, 0.2f),
                    anim("Opponent", "ignore", true, 3), anim("Opponent", "ignore", false, 3),
                    sound("reaction1", 3), logged("actionReactionGamePlay, else threshhold 0", kNow)}),
         {"Body", "Blood0"},
         false,
         1,
         5},
        {"balloon hard",
         'b',
         2,
         {logged(" balloon threshhold hard", kNow), anim("Player", "burst", true, 0),
          anim("Opponent", "hard", true, 0.1f), sound("action3", 1.5f), sound("reaction3", 2.2f),
          anim("Player", "burst", false, 1), anim("Opponent", "hard", false, 3),
          visible("Player/Prop4", true, kNow), visible("Player/Prop5", true, kNow),
          visible("Player/Prop3", false, kNow)},
         {"Body"},
         true,
         1,
         9},
        {"balloon slight",
         'b',
         1,
         {logged(" balloon threshhold medium", kNow), anim("Player", "burst", true, 0),
          anim("Opponent", "slight", true, 0.1f), sound("action3", 1.5f), sound("reaction3", 2.2f),
          anim("Player", "burst", false, 1), anim("Opponent", "slight", false, 3),
          visible("Player/Prop4", true, kNow)},
         {"Body", "Blood0"},
         true,
         0,
         4},
        {"balloon ignore",
         'b',
         0,
         {logged(" balloon threshhold light", kNow), anim("Player", "burst", true, 0),
          anim("Opponent", "ignore", true, 0.1f), sound("action3", 1.5f), sound("reaction3", 2.2f),
          anim("Player", "burst", false, 1), anim("Opponent", "ignore", false, 3),
          visible("Player/Prop5", true, kNow)},
         {"Body", "Blood0"},
         false,
         1,
         5},
    };
}

// Shared by the table-driven test and the plain one at the end. GetParam() works in the former
// alone, so the helpers take what they need as arguments.
class ScheduleTest : public PrankTest, public ::testing::WithParamInterface<ScheduleCase> {
  protected:
    void prepare(char kind) {
        LevelSpec spec;
        spec.info.isStillPointLevel = kind == 'c';
        spec.info.isThrowFromBuildingLevel = kind == 't';
        spec.info.isBalloonBurstLevel = kind == 'b';
        if (kind == 'b') spec.items = {"Balloon"};
        build(spec);
        startPrank();
        // Done after the first frame and for every kind, so that the throw schedules have a true
        // "Sit" to turn off.
        opponentAnim->setBool("Sit", true);
    }

    bool matches(const Event& e, const Step& s) const {
        switch (s.kind) {
            case 'a':
                return e.ev == "anim" && e.str("path") == s.who && e.str("param") == s.name &&
                       e.flag("value") == s.value;
            case 's':
                return e.ev == "sound" && e.str("clip") == s.name;
            case 'v':
                return e.ev == "active" && e.str("path") == s.who && e.flag("value") == s.value;
            default:
                return e.ev == "log" && e.str("msg") == s.name;
        }
    }

    // The first matching event after t0 must come in the frame the step is due.
    void expectStep(const Step& s, double t0) {
        // Names the step in the failure message, since the caller runs through many in a loop.
        SCOPED_TRACE(std::string(1, s.kind) + " " + s.who + " " + s.name + " " + std::to_string(s.value) +
                     " at " + std::to_string(s.t));
        // Takes the first match alone: one that comes early fails the time check, while a later
        // repeat goes unnoticed. The small margin lets an event at t0 itself count despite
        // rounding.
        const Event* hit = nullptr;
        for (const Event& e : events)
            if (e.t >= t0 - 1e-6 && matches(e, s)) {
                hit = &e;
                break;
            }
        // Leaves this function and not the test, so the remaining steps are still checked.
        ASSERT_NE(hit, nullptr) << "never happened";
        if (s.t == kNow) {
            EXPECT_NEAR(hit->t, t0, 1e-6);
        } else {
            // Never early and at most a frame late: a step due at 1.5 passes from 1.499 to about
            // 1.518 seconds after t0.
            EXPECT_GE(hit->t - t0, s.t - 1e-3);
            EXPECT_LE(hit->t - t0, s.t + kFrame + 1e-3);
        }
    }

    double menuTime(bool passed) const {
        const std::string path = passed ? "Canvas/PassMenu" : "Canvas/FailMenu";
        auto shown =
            find("active", [&](const Event& e) { return e.str("path") == path && e.flag("value") == true; });
        // -1 stands for a menu that never showed; the tests tell it apart by its sign.
        return shown.empty() ? -1 : shown.front()->t;
    }
};

TEST_P(ScheduleTest, EveryStepAtItsTimeAndTheMenuAtTheEnd) {
    const ScheduleCase& c = GetParam();
    prepare(c.kind);
    needleAt(readingFor(c.k));
    // Drops what setting up recorded, so that neverShown and the log count below see this schedule
    // alone. No frame runs between needleAt() and the call, so the reading is the one set here.
    events.clear();
    const double t0 = now();
    cpm->actionReactionGamePlay();
    // Past the latest menu, which is due at 9, with time left for a wrong second menu to show.
    runFor(10);
    for (const Step& s : c.steps) expectStep(s, t0);
    EXPECT_EQ(
        find("log", [](const Event& e) { return e.str("msg") == "Opponent name is : Opponent"; }).size(), 1u);
    for (const std::string& path : c.neverShown)
        EXPECT_TRUE(find("active", [&](const Event& e) { return e.str("path") == path; }).empty()) << path;

    const double at = menuTime(c.passed);
    ASSERT_GE(at, 0) << "no menu";
    EXPECT_NEAR(at - t0, c.menuAt, kFrame + 1e-3);
    EXPECT_LT(menuTime(!c.passed), 0) << "the other menu showed too";
    const Text& text = c.passed ? *ui->prankPassedExplanation : *ui->prankFailedExplanation;
    EXPECT_EQ(text.text(),
              c.passed ? ui->prankPassedStrList[c.explanation] : ui->prankFailedStr[c.explanation]);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(cpm->object().getComponents<AudioSource>().empty()) << "sounds not removed";
    if (c.kind == 'b') {
        EXPECT_TRUE(burstParticles->isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ScheduleTest, ::testing::ValuesIn(cases()), [](const auto& info) {
    // GoogleTest doesn't allow spaces in test names: "common hard" becomes "common_hard".
    std::string n = info.param.name;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

// A second schedule started before the first one's menu: the menu's time scale 0 holds every step
// of it that is still pending, so nothing moves and no second menu appears.
TEST_F(ScheduleTest, TheMenuFreezesWhatIsStillPending) {
    prepare('c');
    needleAt(readingFor(1));
    const double t0 = now();
    cpm->actionReactionGamePlay();
    runFor(2);
    cpm->actionReactionGamePlay();  // its menu would come at 6, its opponent "slight" false at 6
    // Runs to 10 seconds after t0, well past 6, so a second menu would have had time to appear.
    runFor(8);
    EXPECT_NEAR(menuTime(true) - t0, 4, kFrame + 1e-3);
    for (const Event& e : events)
        EXPECT_LE(e.t, t0 + 4 + kFrame + 1e-3) << e.ev << " " << e.str("path") << " " << e.str("msg");
    // Counted over the whole test, as events isn't cleared here, so the second start must not have
    // added one.
    EXPECT_EQ(find("log", [](const Event& e) { return e.str("msg") == "laughing"; }).size(), 1u);
}

}  // namespace
}  // namespace mischief::test
