// Headless runs of a small prank scene (tests/data/prank_levels), one level per kind: each script
// starts the level, presses the objective menu's OK button and the prank button as a player would,
// and the trace must show the right menu with its explanation and the pause at the expected time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/Bootstrap.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/ScenarioScript.h"
#include "app/TraceWriter.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "prank/PrankTypes.h"

namespace mischief {
namespace {

const std::string kAssets = std::string(MISCHIEF_TEST_DATA) + "/prank_levels";

struct Scenario {
    // File name of the script without its extension. It also names the trace file and the test, so
    // it must be unique and use just letters, digits and underscores, as GoogleTest demands.
    std::string script;
    int level;
    bool passed;
    std::string explanation;
    double menuAt;                   // seconds from the start of the run
    std::vector<std::string> anims;  // "path param" pairs that must turn true on the way
};

class ScenarioTest : public test::GameFixture, public ::testing::WithParamInterface<Scenario> {
  protected:
    std::vector<nlohmann::json> run(const Scenario& s) {
        Options o;
        o.headless = true;
        o.scene = "PrankLevels";
        // The saved preference picks the level, so one scene serves every row of the table.
        o.prefs.emplace_back("SelectedLevel", PrefValue{s.level});
        configureEngine(engine, o, kAssets);
        // The process id keeps tests running in parallel processes from writing to the same file.
        const std::string file = ::testing::TempDir() + "/prank_" + s.script + "_" + std::to_string(::getpid()) + ".jsonl";
        {
            // The writer exists before the scene loads, so events from loading are traced too, and
            // the block ends its life before the file is read back below. The load is checked with
            // EXPECT because a fatal assertion can't be used in a function that returns a value.
            TraceWriter trace(engine, file, "");
            EXPECT_TRUE(loadFirstScene(engine, o));
            ScenarioScript script = ScenarioScript::fromFile(kAssets + "/scripts/" + s.script + ".json");
            runHeadless(engine, o, &script);
        }
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_P(ScenarioTest, EndsInTheExpectedMenu) {
    const Scenario& s = GetParam();
    const auto trace = run(s);
    ASSERT_FALSE(trace.empty());

    auto first = [&](auto pred) -> const nlohmann::json* {
        for (const auto& l : trace)
            if (pred(l)) return &l;
        return nullptr;
    };
    // A warning or an error fails the test even if the right menu shows; a log line without a
    // level counts as one.
    for (const auto& l : trace)
        if (l["ev"] == "log" && l.value("level", "") != "info") ADD_FAILURE() << l.dump();

    const std::string menuPath = s.passed ? "Canvas/PassMenu" : "Canvas/FailMenu";
    const std::string otherPath = s.passed ? "Canvas/FailMenu" : "Canvas/PassMenu";
    const auto* menu = first(
        [&](const auto& l) { return l["ev"] == "active" && l["path"] == menuPath && l["value"] == true; });
    ASSERT_NE(menu, nullptr) << "no menu";
    EXPECT_NEAR((*menu)["ut"].template get<double>(), s.menuAt, 0.05);
    // No active event at all may exist for the other menu, not even one that hides it.
    EXPECT_EQ(first([&](const auto& l) { return l["ev"] == "active" && l["path"] == otherPath; }), nullptr);

    const std::string textPath = menuPath + (s.passed ? "/PassText" : "/FailText");
    // The first text event for the label counts, so it must be right at once, and in the frame the
    // menu shows.
    const auto* text = first([&](const auto& l) { return l["ev"] == "text" && l["path"] == textPath; });
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["value"], s.explanation);
    EXPECT_EQ((*text)["frame"], (*menu)["frame"]);

    // Looks at the first pause of the whole run, so one that comes before the menu fails here as
    // well.
    const auto* paused = first([&](const auto& l) { return l["ev"] == "timescale" && l["value"] == 0.0; });
    ASSERT_NE(paused, nullptr) << "no pause";
    EXPECT_EQ((*paused)["frame"], (*menu)["frame"]);

    for (const std::string& a : s.anims) {
        // Splits at the first space: "Opponent walk" gives path "Opponent" and param "walk". The
        // pairs are looked up one by one over the whole run, so their order isn't checked.
        const std::string path = a.substr(0, a.find(' ')), param = a.substr(a.find(' ') + 1);
        EXPECT_NE(first([&](const auto& l) {
                      return l["ev"] == "anim" && l["path"] == path && l["param"] == param &&
                             l["value"] == true;
                  }),
                  nullptr)
            << a;
    }
}

// Rows need not follow level order, and a level may appear more than once: level 7 has a pass, an
// ignored prank and a late one, each with its own script. menuAt goes with the script's timing and
// is met within 0.05 s, so lift_pass must show its menu between 12.45 and 12.55.
const Scenario kScenarios[] = {
    {"level0_pass", 0, true, "Legendary prank!", 15.0, {"Opponent walk", "Player hard", "Opponent hard"}},
    {"lift_pass", 1, true, "Nice one!", 12.5, {"LiftDoor isDoorOpen", "Player slight", "Opponent slight"}},
    {"car_pass", 2, true, "Legendary prank!", 19.5, {"Opponent walk", "Car moveCar", "Opponent hard"}},
    {"throw_pass", 5, true, "Nice one!", 7.0, {"Player kick", "Opponent slight"}},
    {"pipe_pass", 6, true, "Legendary prank!", 19.5, {"Opponent walk", "Player hard"}},
    {"hide_pass", 4, true, "Nice one!", 11.2, {"Opponent walk", "Player walk", "Player slight"}},
    {"still_pass", 7, true, "Legendary prank!", 15.0, {"LiftDoor openDoor", "Player hard"}},
    {"balloon_pass",
     9,
     true,
     "Nice one!",
     11.8,
     {"Opponent walk", "Player walk", "Player burst", "Opponent slight"}},
    {"fail0_wrong_floor", 1, false, "The clown was not on this floor.", 4.0, {}},
    {"fail1_ignored", 7, false, "He did not even notice.", 11.0, {"Player ignore"}},
    {"fail2_too_late", 7, false, "Too late: the moment has passed.", 9.5, {}},
    {"fail3_too_early", 4, false, "Too early: wait for the signal.", 3.0, {}},
};

INSTANTIATE_TEST_SUITE_P(Levels, ScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return info.param.script; });

}  // namespace
}  // namespace mischief
