// Recorded runs play back frame for frame: the replay's trace is the recorded run's; a replay asked
// to run otherwise, from another build, cut short or gone astray stops with a message that says
// where, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "HeadlessRun.h"
#include "app/CommandLine.h"
#include "app/Replay.h"
#include "core/Log.h"
#include "framework/base/PrefKeys.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

class Replay : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart, and the test's name
        // does the same for tests within one process.
        dir = fs::temp_directory_path() / ("mischief_replay_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    // The menu, the level selection and the first prank level, as the first-run demo plays them.
    std::vector<nlohmann::json> recordMenuToLevel(const std::string& replay, float seconds = 12) {
        Options o;
        o.script = std::string(MISCHIEF_ASSETS) + "/demo/first-run.json";
        // At 60 frames a second, 0.2 seconds give about 12 frames, 2 seconds about 120 and 3
        // seconds about 180; tests that edit a given frame need a run long enough to contain it.
        o.seconds = seconds;
        return recordHeadless(o, replay, file("recorded.jsonl"));
    }
    std::vector<std::string> lines(const std::string& path) const {
        std::ifstream in(path);
        std::vector<std::string> out;
        // getline drops the newline, so a final newline adds no empty entry; a file that cannot be
        // opened gives an empty list.
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    void write(const std::string& path, const std::vector<std::string>& ls, bool lastNewline = true) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // Newlines go between lines, and after the last one only on request: {"a", "b"} with
        // lastNewline false is written as "a\nb".
        for (size_t i = 0; i < ls.size(); ++i) out << ls[i] << (i + 1 < ls.size() || lastNewline ? "\n" : "");
    }

    fs::path dir;
};

std::vector<std::string> scenesOf(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> out;
    for (const auto& l : trace)
        if (l["ev"] == "scene") out.push_back(l.value("name", ""));
    return out;
}

TEST_F(Replay, RunAcrossSceneLoadsReplaysToTheSameTrace) {
    const auto recorded = recordMenuToLevel(file("run.replay"));
    // Starts at -1 so that a replay that never sets its result cannot pass for a success.
    int rc = -1;
    const auto replayed = replayHeadless(file("run.replay"), file("replayed.jsonl"), &rc);
    EXPECT_EQ(rc, 0);
    ASSERT_GE(scenesOf(recorded).size(), 3u) << "menu, level selection and a level";
    // Equal sizes are asserted first because the loop below indexes both traces with the same i.
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "trace line " << i;
}

TEST_F(Replay, StartingPreferencesAndSeedComeFromTheFileNotFromThisMachine) {
    Options o;
    o.scene = "LevelSelection";
    o.seconds = 0.5f;
    o.seed = 77;
    o.prefs.emplace_back(std::string(PrefKeys::UnlockedLevelsCount), PrefValue{3});
    recordHeadless(o, file("run.replay"), file("recorded.jsonl"));
    ReplayPlayer player(file("run.replay"));
    EXPECT_EQ(player.header().seed, 77u);
    // std::get<int> throws if the value came back as another type, so this checks the type kept in
    // the file as well as the number.
    EXPECT_EQ(std::get<int>(player.header().prefs.at(std::string(PrefKeys::UnlockedLevelsCount))), 3);
    Options replay;
    // Fills the default options from the header, and so has to come before gameEngine builds an
    // engine from them.
    startAsRecorded(player, replay);
    EXPECT_EQ(replay.scene, "LevelSelection");
    auto engine = gameEngine(replay);
    // Set after the engine is built and before prepare, which has to replace the 9 with the
    // recorded 3.
    engine->prefs().setInt(PrefKeys::UnlockedLevelsCount, 9);  // this machine's own progress
    player.prepare(*engine);
    EXPECT_EQ(engine->prefs().getInt(PrefKeys::UnlockedLevelsCount), 3);
    EXPECT_EQ(engine->time().clockStart(), player.header().clockStart);
}

TEST_F(Replay, SavesComeFromTheRecordingAndThePlayersFolderIsNeverTouched) {
    // The recorded run loads the save spot's file from its data folder, then saves over it.
    const fs::path folder = dir / "data";
    fs::create_directories(folder);
    // Only the name varies between calls. The temporary stream closes at the end of the statement,
    // so the text is on disk before a run reads it.
    auto save = [&](const std::string& name) {
        std::ofstream(folder / "SaveData.xml")
            << "<UserData><_iUser><x>4</x><y>0</y><z>2</z><name>" << name << "</name></_iUser></UserData>";
    };
    auto saved = [&] {
        std::ifstream in(folder / "SaveData.xml");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    save("Recorded");
    std::ofstream(file("script.json")) << R"([
        {"at": 0.2, "do": "call", "path": "SaveSpot", "component": "_GameSaveLoad", "method": "load"},
        {"at": 0.4, "do": "call", "path": "SaveSpot", "component": "_GameSaveLoad", "method": "save"}])";
    Options o;
    o.scene = "HeroPlayground";
    o.dataDir = folder.string();
    o.script = file("script.json");
    o.seconds = 0.6f;
    const auto recorded = recordHeadless(o, file("run.replay"), file("recorded.jsonl"));
    auto logged = [](const std::vector<nlohmann::json>& trace, const std::string& msg) {
        for (const auto& l : trace)
            if (l["ev"] == "log" && l.value("msg", "") == msg) return true;
        return false;
    };
    // Without a load and a save that really took place, two equal traces would prove nothing about
    // save files.
    ASSERT_TRUE(logged(recorded, "File Read"));
    ASSERT_TRUE(logged(recorded, "File written."));
    EXPECT_EQ(ReplayPlayer(file("run.replay")).header().saves.count("prefs.json"), 0u)
        << "preferences are recorded as values";

    // Later the player's own save says something else; the replay still reads the recorded one,
    // and what it saves goes to a scratch folder that is gone afterwards.
    save("Later");
    // Taken after the recorded run has written to the same folder and "Later" has replaced its
    // result, so it holds exactly what the replay must leave alone.
    const std::string players = saved();
    const fs::path tmp = dir / "tmp";  // where the scratch folder goes
    fs::create_directories(tmp);
    // Copied into a string because setenv may invalidate the pointer that getenv returned. An
    // empty copy stands for a variable that was not set.
    const std::string oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    int rc = -1;
    const auto replayed = replayHeadless(file("run.replay"), file("replayed.jsonl"), &rc, folder.string());
    // Restored before the first assertion: a failing ASSERT returns from the test at once and
    // would leave the changed variable to later tests in this process.
    oldTmp.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", oldTmp.c_str(), 1);
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "trace line " << i;
    EXPECT_EQ(saved(), players);
    EXPECT_TRUE(fs::is_empty(tmp)) << "the scratch folder is left behind";

    // A replay file is outside data: a save's name that is not a plain file name is refused.
    std::vector<std::string> ls = lines(file("run.replay"));
    for (const char* name : {"../escape.xml", "a/b", ".."}) {
        nlohmann::json header = nlohmann::json::parse(ls[0]);
        // The nested braces make a JSON object with one entry, such as {"a/b": "x"}, which
        // replaces all recorded saves. The constructor alone must throw, before any engine exists.
        header["saves"] = {{name, "x"}};
        std::vector<std::string> changed = ls;
        changed[0] = header.dump();
        write(file("hostile.replay"), changed);
        EXPECT_THROW(ReplayPlayer(file("hostile.replay")), ReplayError) << name;
    }
}

TEST_F(Replay, CommandLineThatAsksForAnotherRunIsRefused) {
    recordMenuToLevel(file("run.replay"), 0.2f);
    ReplayPlayer player(file("run.replay"));
    struct Case {
        std::vector<const char*> args;
        std::string says;  // empty: accepted
    };
    // An option that repeats the recorded value is accepted, so 60 frames a second passes and 30
    // does not.
    for (const Case& c : {Case{{"--headless"}, ""}, Case{{"--fps", "60"}, ""},
                          Case{{"--fps", "30"}, "recorded at 60 frames a second"},
                          Case{{"--script", "x.json"}, "brings its own input"},
                          Case{{"--scene", "Store"}, "leave out --scene"}}) {
        std::vector<const char*> argv{"mischief", "--replay", "run.replay"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const Options o = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        const std::string conflict = player.conflictWith(o);
        if (c.says.empty())
            EXPECT_EQ(conflict, "") << c.args[0];
        else
            EXPECT_NE(conflict.find(c.says), std::string::npos) << c.args[0] << ": " << conflict;
    }
    // This pair is refused by the parser itself with an exception, whereas the cases above parse
    // and are then refused by conflictWith.
    const char* both[] = {"mischief", "--record", "a", "--replay", "b"};
    EXPECT_THROW(parseCommandLine(5, both), UsageError);
}

TEST_F(Replay, FileCutShortEndsTheRunAtItsLastWholeFrame) {
    const auto recorded = recordMenuToLevel(file("run.replay"), 3);
    std::vector<std::string> ls = lines(file("run.replay"));
    // Guards the iterator arithmetic below, which takes the first 62 lines.
    ASSERT_GT(ls.size(), 100u);
    // Keep the header and 60 frames, and half of the 61st, as a crash mid-write leaves it.
    std::vector<std::string> cut(ls.begin(), ls.begin() + 62);
    // Index 0 is the header and 1 to 60 are whole frames, so the back is frame 61; half of its
    // JSON object has lost the closing brace.
    cut.back() = cut.back().substr(0, cut.back().size() / 2);
    write(file("cut.replay"), cut, false);

    ReplayPlayer player(file("cut.replay"));
    int rc = -1;
    const auto trace = replayHeadless(file("cut.replay"), file("replayed.jsonl"), &rc);
    // Running out of whole frames counts as a normal end, unlike the divergence tested below,
    // which returns 1.
    EXPECT_EQ(rc, 0);
    std::vector<nlohmann::json> upToCut;
    for (const auto& l : recorded)
        if (l["frame"].get<long>() <= 60) upToCut.push_back(l);
    EXPECT_EQ(trace, upToCut) << "the recorded run up to its last whole frame, and nothing after";

    // This player is separate from the one behind replayHeadless and still stands at the first
    // frame. endNote is read after the loop, once next has met the damaged line.
    int whole = 0;
    while (player.next()) ++whole;
    EXPECT_EQ(whole, 60);
    EXPECT_NE(player.endNote().find("(frame 61) is damaged: the line is cut short"), std::string::npos)
        << player.endNote();
}

TEST_F(Replay, ReplayFromAnotherBuildSaysWhatDiffers) {
    recordMenuToLevel(file("run.replay"), 0.2f);
    std::vector<std::string> ls = lines(file("run.replay"));
    struct Case {
        std::string key;
        nlohmann::json value;
        std::string says;
    };
    // Two plain strings in braces become a JSON array, the form a scene list needs.
    for (const Case& c : {Case{"buildList", {"Splash", "MainMenu"}, "its scene list is [Splash, MainMenu]"},
                          Case{"assets", "0000000000000000", "its scene data differs"}}) {
        nlohmann::json header = nlohmann::json::parse(ls[0]);
        // One key changes per case and the rest keep their recorded values, so the message found
        // must come from that key.
        header[c.key] = c.value;
        std::vector<std::string> changed = ls;
        changed[0] = header.dump();
        write(file("other.replay"), changed);
        // Construction succeeds here: the header is well formed, and the difference only shows
        // when prepare has an engine to compare it with.
        ReplayPlayer player(file("other.replay"));
        auto engine = gameEngine({});
        try {
            player.prepare(*engine);
            ADD_FAILURE() << c.key << ": accepted";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    write(file("junk.replay"), {"{\"not\": \"a replay\"}"});
    EXPECT_THROW(ReplayPlayer(file("junk.replay")), ReplayError);
    EXPECT_THROW(ReplayPlayer(file("missing.replay")), ReplayError);
}

TEST_F(Replay, RunThatGoesAstrayStopsAtTheFrameWhereItLeftTheRecording) {
    recordMenuToLevel(file("run.replay"), 2);
    std::vector<std::string> ls = lines(file("run.replay"));
    // Frame 50 claims another starting state, as a replay of a game that behaves differently would.
    nlohmann::json frame = nlohmann::json::parse(ls[50]);
    // Confirms that the line index equals the frame number before the edit relies on it.
    ASSERT_EQ(frame["f"], 50);
    frame["state"] = "0123456789abcdef";
    ls[50] = frame.dump();
    write(file("astray.replay"), ls);
    // Must exist before the replay starts, since the message is looked up in what it captured.
    LogCapture log;
    int rc = -1;
    const auto trace = replayHeadless(file("astray.replay"), file("replayed.jsonl"), &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(log.contains("The replay diverged: frame 50 does not start from the recorded state"));
    // The state is compared at the start of frame 50, so that frame must leave no trace line. The
    // bound is not an equality because the last line may belong to an earlier frame.
    EXPECT_LE(trace.back()["frame"].get<long>(), 49);
}

}  // namespace
}  // namespace mischief::test
