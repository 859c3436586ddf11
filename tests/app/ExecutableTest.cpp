// Runs the real executable the way a player or a script would, and checks what it says and returns.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// `status` is the exit code from 0 to 255, or -1 when the process did not exit normally. `output`
// holds stdout and stderr together, in the order they reached the pipe.
struct Outcome {
    int status;
    std::string output;
};

// `prefix` goes before the program (an `env` that changes its environment).
Outcome run(const std::string& args, const std::string& prefix = "") {
    // The shell joins and splits this line, so `prefix` must end in its own space and a path in
    // `args` must hold none. popen reads stdout only; `2>&1` brings the error messages into the
    // same pipe.
    const std::string cmd = prefix + std::string(MISCHIEF_BIN) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // pclose waits for the child and returns an encoded wait status rather than the exit code, so
    // the macros have to unpack it. -1 stands for an end by signal, which no exit code can equal.
    const int raw = pclose(p);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

// Gives each test an empty asset tree on disk, which the program reads only when the test passes
// `--assets`.
class Executable : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process share the path, so SetUp clears it before building the folders again.
    fs::path assets = fs::path(::testing::TempDir()) / ("exe_assets_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(assets);
        fs::create_directories(assets / "scenes");
        fs::create_directories(assets / "prefabs");
    }
    void TearDown() override { fs::remove_all(assets); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following run() starts the program. The stream does not create folders: `rel` must lie in
    // one that exists.
    void write(const std::string& rel, const std::string& text) { std::ofstream(assets / rel) << text; }
};

// No display: the game says so and plays its demo on fresh preferences, leaving the player's data
// folder as it was (no first-launch dialogs marked as seen, no progress written).
TEST_F(Executable, WithoutADisplayTheDemoPlaysAndTouchesNoSave) {
    // The test never creates this folder, so a prefs.json found in it afterwards could only come
    // from the program.
    const fs::path data = assets / "data";
    // Taking the variables out of the environment gives the same result on a desktop as on a build
    // machine. SDL_VIDEODRIVER goes too, since it could name a driver that works without a
    // display.
    const Outcome r = run("--data-dir " + data.string(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no display was found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"name\":\"GamePlay\""), std::string::npos) << "the demo reaches the first level";
    EXPECT_FALSE(fs::exists(data / "prefs.json"));
}

TEST_F(Executable, BadCommandLinePrintsUsageAndExits2) {
    const Outcome r = run("--frobnicate");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("unknown option '--frobnicate'"), std::string::npos);
    EXPECT_NE(r.output.find("usage:"), std::string::npos);
}

// --profile ends the run with a table of the frame's cost by system, on stderr, beside the trace.
TEST_F(Executable, ProfilePrintsTheCostBySystemAtTheEnd) {
    // `--trace -` writes the trace to stdout while the table goes to stderr; run() merges them, so
    // both are looked for in one string.
    const Outcome r = run("--headless --frames 30 --profile --trace-events scene --trace -");
    EXPECT_EQ(r.status, 0) << r.output;
    const size_t table = r.output.find("profile: 30 frames");
    ASSERT_NE(table, std::string::npos) << r.output;
    // The search starts at the table's heading, so a short word such as "ui" in the output before
    // it cannot satisfy the check.
    for (const char* system : {"ms/frame", "physics", "logic", "ui", "audio", "other"})
        EXPECT_NE(r.output.find(system, table), std::string::npos) << system << "\n" << r.output;
    EXPECT_NE(r.output.find("\"ev\":\"scene\""), std::string::npos) << "the trace still goes to stdout";
}

TEST_F(Executable, MalformedSceneNamesFileAndPathAndExits2) {
    // build.json lists scenes by name, and "Broken" leads to scenes/Broken.json. The file is valid
    // JSON with an unknown component type, so the error has to come from reading the scene, not
    // from parsing.
    write("scenes/build.json", R"(["Broken"])");
    write("scenes/Broken.json", R"({"objects": [{"name": "a", "components": [{"type": "NoSuchType"}]}]})");
    const Outcome r = run("--headless --frames 2 --assets " + assets.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("scenes/Broken.json: objects[0].components[0].type"), std::string::npos)
        << r.output;

    // The same assets give two exit codes: a run that cannot load its scene ends with 2, while
    // `--validate` finishes its report and returns 1 when it found problems.
    const Outcome v = run("--validate --assets " + assets.string());
    EXPECT_EQ(v.status, 1);
    EXPECT_NE(v.output.find("1 problem"), std::string::npos) << v.output;
}

TEST_F(Executable, MonkeyPlaysEveryShippedSceneWithoutAnError) {
    // Without `--assets` the fixture's temporary tree plays no part. The seed is given so that the
    // summary line, which repeats it, can be matched exactly.
    const Outcome r = run("--monkey 150 --seed 7");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("events over"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("seed 7: 0 error lines"), std::string::npos) << r.output;
}

TEST_F(Executable, ValidateChecksInsidePrefabOverridesAndReportsEveryProblem) {
    // The override holds several mistakes at once, among them a key no override has, an unknown
    // component type one level down, and "Titel" for the prefab's child "Title". Validation has to
    // go on after the first to find the others.
    write("scenes/build.json", R"(["Menu"])");
    write("prefabs/Card.json", R"({"object": {"name": "Card", "children": [{"name": "Title"}]}})");
    write("scenes/Menu.json", R"({"objects": [{"prefab": "Card", "overrides": {"Card":
        {"bogus": 1, "children": [{"components": [{"type": "NoSuchType"}]}]}, "Card/Titel": {"active": false}}}]})");
    const Outcome v = run("--validate --assets " + assets.string());
    EXPECT_EQ(v.status, 1);
    // Three problems are matched by their text and the fourth only through the total, so a change
    // in what validation reports can alter the last entry alone.
    for (const char* line :
         {"scenes/Menu.json: objects[0].overrides.Card.bogus: unknown key of an override; expected one of: name,",
          "scenes/Menu.json: objects[0].overrides.Card.children[0].components[0].type: unknown component type "
          "'NoSuchType'",
          "scenes/Menu.json: objects[0].overrides.Card/Titel: no object at this path in prefab Card; did you mean "
          "'Card/Title'?",
          "4 problems"})
        EXPECT_NE(v.output.find(line), std::string::npos) << line << "\n" << v.output;
}

TEST_F(Executable, HeadlessRunWithScriptWritesTrace) {
    write("scenes/build.json", R"(["Start", "Next"])");
    write("scenes/Start.json",
          R"({"objects": [{"name": "Lamp", "children": [{"name": "Bulb", "active": false}]}]})");
    write("scenes/Next.json", R"({"objects": []})");
    const fs::path script = assets / "script.json";
    // No `--frames` is passed to this run, so the quit step at 0.5 s is what ends it.
    std::ofstream(script) << R"([{"at": 0.2, "do": "teleport", "path": "Lamp", "position": [1, 2, 3]},
                                {"at": 0.5, "do": "quit"}])";
    const Outcome r = run("--headless --assets " + assets.string() + " --script " + script.string() +
                          " --trace - --trace-events scene --pref Coins=5");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(R"("ev":"scene")"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(R"("name":"Start")"), std::string::npos);

    // A warning from before the trace opened (here: a corrupt preferences file) is in the trace too.
    const fs::path data = assets / "data";
    // The folder must exist before the stream opens the file. The broken preferences are expected
    // to cost a warning only: the run still returns 0.
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << "{ not json";
    const Outcome early = run("--headless --frames 2 --assets " + assets.string() + " --data-dir " +
                              data.string() + " --trace - --trace-events log");
    EXPECT_EQ(early.status, 0) << early.output;
    EXPECT_NE(early.output.find(R"("level":"warning","msg":"Preferences file )"), std::string::npos)
        << early.output;

    // Opening the stream again truncates the file, so the earlier script is gone. Its single step
    // has number 0 in the message, as steps count from zero.
    std::ofstream(script) << R"([{"at": 0.2, "do": "wiggle"}])";
    const Outcome bad = run("--headless --assets " + assets.string() + " --script " + script.string());
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("step 0: unknown step \"wiggle\""), std::string::npos) << bad.output;
}

}  // namespace

TEST_F(Executable, RecordThenReplayGivesTheSameTraceAndRefusesAnotherRun) {
    write("scenes/build.json", R"(["Start"])");
    write("scenes/Start.json", R"({"objects": [{"name": "Lamp", "children": [{"name": "Bulb"}]}]})");
    const fs::path script = assets / "script.json";
    std::ofstream(script) << R"([{"at": 0.2, "do": "teleport", "path": "Lamp", "position": [1, 2, 3]},
                                {"at": 0.3, "do": "key", "name": "space", "state": "press"},
                                {"at": 0.5, "do": "quit"}])";
    const std::string replay = (assets / "run.replay").string();
    // Both runs share these options, because their output is compared as a whole. The leading
    // space separates them from the path or number they are appended to.
    const std::string common =
        " --headless --assets " + assets.string() + " --trace - --trace-events scene,active";
    const Outcome recorded = run("--script " + script.string() + " --record " + replay + common);
    // The later checks all need the replay file, so a failed recording stops the test here.
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const Outcome replayed = run("--replay " + replay + common);
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    // The comparison covers stderr as well as the trace, so a message printed by only one of the
    // runs fails it too.
    EXPECT_EQ(replayed.output, recorded.output) << "the script's quit ends both at the same frame";

    // The recording was made without `--fps`, and the expected message gives its rate as 60;
    // asking for 30 has to be refused, not played at another speed.
    const Outcome fps = run("--replay " + replay + " --fps 30" + common);
    EXPECT_EQ(fps.status, 2);
    EXPECT_NE(fps.output.find("recorded at 60 frames a second"), std::string::npos) << fps.output;

    // Dropping the Bulb child changes the scene the recording was made on. This comes last because
    // the replays above need the scene unaltered.
    write("scenes/Start.json", R"({"objects": [{"name": "Lamp"}]})");
    const Outcome changed = run("--replay " + replay + common);
    EXPECT_EQ(changed.status, 2);
    EXPECT_NE(changed.output.find("another build: its scene data differs"), std::string::npos)
        << changed.output;
}
