/*
 * Plays short JSON scripts against a small in-memory scene and checks both the state they leave
 * and the trace they produce. The fixture builds a lamp whose child bulb starts hidden, and a test
 * component exposes a field and a method by name so that script steps can reach them. One test
 * goes through the whole path, from script text to engine frames to parsed trace lines. The others
 * use the script class directly: its parse errors, its limit on file size, and the frame on which
 * pressed keys are released.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "HeadlessRun.h"
#include "SceneFixture.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/ScenarioScript.h"
#include "app/TraceWriter.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

namespace mischief {
namespace {

// Counts calls and shows a child when asked, so the trace has something to report.
class Lamp : public Component {
  public:
    int presses = 0;
    float speed = 1;
    Ref<SceneObject> bulb;
    // Flips the bulb, so from the hidden start one call yields one "active" event with value true,
    // and a second would yield false. An unset `bulb` still counts the press.
    void press() {
        ++presses;
        if (bulb) bulb->setActive(!bulb->activeSelf());
    }
    // Moves only while the vertical axis is above 0.5, so the lamp stays put until a script pushes
    // the joystick. Scaling by deltaTime makes the distance depend on time, not on the number of
    // frames.
    void update() override {
        if (input().getAxis("Vertical") > 0.5f) transform().translate({0, 0, speed * time().deltaTime()});
    }
    // The strings are the names the script's "set" and "call" steps use; renaming one here breaks
    // the scripts below.
    static void registerType(TypeRegistry& reg) {
        reg.type<Lamp>("Lamp")
            .field("speed", &Lamp::speed)
            .field("bulb", &Lamp::bulb)
            .method("press", &Lamp::press);
    }
};

class HeadlessDriver : public test::SceneFixture {
  protected:
    void registerTypes(TypeRegistry& reg) override { Lamp::registerType(reg); }
    // The base SetUp runs first, before anything here uses `engine`. The bulb is hidden before any
    // script runs, so the first press has a change to report.
    void SetUp() override {
        SceneFixture::SetUp();
        engine.assets().setRoot(MISCHIEF_TEST_DATA);
        Scene& s = engine.activeScene();
        SceneObject& lamp = s.createObject("Lamp");
        SceneObject& bulb = s.createObject("Bulb", &lamp);
        bulb.setActive(false);
        lamp.addComponent<Lamp>()->bulb = Ref<SceneObject>(&bulb);
    }
    // Returns the trace as parsed JSON, one entry per line. The process id in the file name keeps
    // parallel test processes from writing to the same trace.
    std::vector<nlohmann::json> run(const std::string& scriptText, float seconds) {
        return test::playHeadless(engine, scriptText, seconds, ::testing::TempDir() + "/trace_" + std::to_string(::getpid()) + ".jsonl");
    }
};

TEST_F(HeadlessDriver, ScriptDrivesTheSceneAndTraceRecordsIt) {
    // Steps are timed by seconds or by frame number, and both kinds may share a script. The last
    // one calls a method that was never registered, to bring about the error line checked below.
    const auto lines = run(R"([
        {"at": 0.5, "do": "call", "path": "Lamp", "component": "Lamp", "method": "press"},
        {"frame": 40, "do": "joystick", "x": 0, "y": 1},
        {"at": 1.5, "do": "set", "path": "Lamp", "component": "Lamp", "field": "speed", "value": 2},
        {"at": 1.9, "do": "call", "path": "Lamp", "component": "Lamp", "method": "nothing"}
    ])",
                           2.f);
    auto* lamp = engine.activeScene().find("Lamp")->getComponent<Lamp>();
    EXPECT_EQ(lamp->presses, 1);
    EXPECT_FLOAT_EQ(lamp->speed, 2.f);
    // At 60 frames a second, frame 40 comes at about 0.67 s. Speed 1 until 1.5 s gives roughly
    // 0.83 units and speed 2 until 2 s another 1, so about 1.8 in all; without the joystick it
    // would be 0.
    EXPECT_GT(lamp->transform().position().z, 1.f);
    bool sawActive = false, sawError = false;
    for (const auto& l : lines) {
        ASSERT_TRUE(l.contains("t") && l.contains("ut") && l.contains("frame") && l.contains("ev"));
        if (l["ev"] == "active") {
            EXPECT_EQ(l["path"], "Lamp/Bulb");
            EXPECT_EQ(l["value"], true);
            // The tolerance is slightly more than one frame at 60 a second (0.0167 s), since a
            // step can only run on a frame boundary.
            EXPECT_NEAR(l["ut"].get<double>(), 0.5, 0.02);
            sawActive = true;
        }
        if (l["ev"] == "log" && l["level"] == "error") sawError = true;
    }
    EXPECT_TRUE(sawActive);
    EXPECT_TRUE(sawError) << "a call to a missing method is reported, not fatal";
}

TEST_F(HeadlessDriver, ScriptErrorsNameTheStep) {
    // Each entry pairs a script with a fragment of its message. In the nesting case the brackets
    // start at offset 78, inside an array and an object already open, so the 65th, at 78 + 64 =
    // 142, is the first to reach level 67. The last case passes its length, 33, because a plain C
    // string would end at the NUL: 25 characters of valid script, the NUL, then 7 more.
    const std::pair<std::string, const char*> bad[] = {
        {R"([{"at": 1, "do": "dance"}])", "step 0: unknown step \"dance\""},
        {R"([{"at": 1, "do": "clik", "path": "a"}])", "did you mean click?"},
        {R"([{"do": "quit"}])", "step 0: needs \"at\""},
        {R"([{"at": 1, "frame": 2, "do": "quit"}])", "one of them"},
        {R"([{"at": 1, "do": "key", "name": "nokey"}])", "unknown key 'nokey'"},
        {R"([{"at": 1, "do": "click"}])", "needs \"path\""},
        {R"([{"at": 1, "do": "click", "pth": "a"}])", "unknown key \"pth\" of a click step; did you mean path?"},
        {R"({"at": 1})", "expected an array"},
        {R"([{"at": 1e999, "do": "quit"}])", "not valid JSON"},  // a number too big to hold
        // Every value is type-checked before the run reads it.
        {R"([{"at": 0.1, "do": "key", "name": "a", "state": 5}])", "\"state\": expected a string, found an integer"},
        {R"([{"at": 1, "do": "teleport", "path": "a", "position": [1, "x", 3]}])", "\"position\": expected [x, y, z]"},
        {R"([{"at": 1, "do": "call", "path": "a", "component": "b", "method": "c", "arg": [1]}])",
         "\"arg\": expected a bool, number or string"},
        {R"([{"at": 1, "do": "axis", "name": "Vertical", "value": "up"}])", "\"value\": expected a number"},
        // Numbers out of range are refused rather than wrapped or made infinite.
        {R"([{"frame": 9223372036854775807, "do": "quit"}])", "\"frame\": expected a whole number from 0"},
        {R"([{"at": 1, "do": "joystick", "x": 1e300, "y": 0}])", "\"x\": the number 1e+300 is out of range"},
        {R"([{"at": 1, "do": "touch", "x": 1, "y": -1e300, "phase": "began"}])", "out of range"},
        {R"([{"at": 1, "do": "call", "path": "a", "component": "b", "method": "c", "arg": 99999999999}])",
         "\"arg\": the integer 99999999999 is out of range"},
        {std::string(R"([{"at": 1, "do": "set", "path": "a", "component": "b", "field": "c", "value": )") +
             std::string(100000, '[') + std::string(100000, ']') + "}]",
         "the JSON nests deeper than 66 levels at offset 142"},
        {std::string("[{\"at\": 1, \"do\": \"quit\"}]\0garbage", 33), "a NUL byte at offset 25"},
    };
    for (const auto& [text, what] : bad) {
        try {
            ScenarioScript::fromText(text, "s.json");
            ADD_FAILURE() << text.substr(0, 200);
        } catch (const ScriptError& e) {
            // rfind with position 0 tests for a prefix: the name given to fromText must open the
            // message. The failure text above is cut to 200 characters because the nesting case is
            // over 200,000 long.
            EXPECT_EQ(std::string(e.what()).rfind("s.json: ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    }
    try {
        // The first step is valid here, so the message must carry the index of the faulty step,
        // not a constant 0.
        ScenarioScript::fromText(R"([{"at": 0, "do": "quit"}, {"at": 1, "do": "dance"}])", "s.json");
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("step 1"), std::string::npos) << e.what();
    }
}

TEST_F(HeadlessDriver, OversizedScriptFilesAreRefusedUnread) {
    const std::string path = ::testing::TempDir() + "/big_script_" + std::to_string(::getpid()) + ".json";
    std::ofstream(path) << "[";
    // 65 << 20 is 65 MB, one above the limit. The content is not valid JSON either, so getting the
    // size message shows that the size is checked before parsing.
    std::filesystem::resize_file(path, 65u << 20);  // sparse
    try {
        ScenarioScript::fromFile(path);
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("the script is 65 MB, more than the 64 MB"), std::string::npos) << e.what();
    }
    std::filesystem::remove(path);
}

TEST_F(HeadlessDriver, KeysPressedTogetherGoUpTogetherOnTheNextFrame) {
    std::string text = "[";
    // The steps give no "state", which makes each a tap: down on its frame, up on the next.
    // Pressing the same key 3000 times in one frame must still end in a single clean release.
    for (int i = 0; i < 3000; ++i) text += std::string(i ? "," : "") + R"({"frame": 1, "do": "key", "name": "a"})";
    text += R"(, {"frame": 1, "do": "key", "name": "b"}, {"frame": 2, "do": "key", "name": "c"}])";
    ScenarioScript script = ScenarioScript::fromText(text, "keys.json");
    // All steps here are timed by frame, so the time argument can stay 0 throughout.
    script.runDue(engine, 1, 0, {});
    EXPECT_TRUE(engine.input().getKey(Key::A));
    EXPECT_TRUE(engine.input().getKey(Key::B));
    engine.frame(1.f / 60);
    // This call both releases the keys of frame 1 and presses C.
    script.runDue(engine, 2, 0, {});
    EXPECT_FALSE(engine.input().getKey(Key::A));
    EXPECT_FALSE(engine.input().getKey(Key::B));
    EXPECT_TRUE(engine.input().getKey(Key::C));
    // Every step has run by now, but C is still down; the script counts as finished only after the
    // release on frame 3.
    EXPECT_FALSE(script.finished());
    engine.frame(1.f / 60);
    script.runDue(engine, 3, 0, {});
    EXPECT_FALSE(engine.input().getKey(Key::C));
    EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace mischief
