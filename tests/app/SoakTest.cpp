// The soak: its flow file is checked before anything runs, and a loop plays every flow and reports
// the resident memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "HeadlessRun.h"
#include "app/Soak.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

// Writes flow files into a temporary folder and feeds them to readSoakFile, which returns the
// flows or throws a SoakError that says what is wrong. Flows that were read go to runSoak together
// with a callback that makes engines. The flow files name their scripts without a folder, so SetUp
// puts tap.json beside them.
class Soak : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mischief_soak_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "tap.json") << R"([{"at": 0.5, "do": "joystick", "x": 0, "y": 1}])";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    fs::path dir;
};

TEST_F(Soak, ShippedFlowsNameRealScenesAndScripts) {
    const auto flows = readSoakFile(std::string(MISCHIEF_ASSETS) + "/../tools/soak/flows.json");
    ASSERT_GE(flows.size(), 3u);
    auto engine = gameEngine({});
    // A negative index means that the engine's build list has no such scene.
    for (const SoakFlow& f : flows) EXPECT_GE(engine->scenes().buildIndexOf(f.scene), 0) << f.scene;
}

TEST_F(Soak, BadFlowFilesSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The cases go from text that does not parse, through a wrong shape, a missing key and a
    // length out of range, to a script that is absent or has a bad step.
    for (const Case& c :
         {Case{"[", "not JSON"}, Case{"{}", "a list of flows"}, Case{"[]", "a list of flows"},
          Case{R"([{"scene": "Splash", "seconds": 3}])", "needs \"scene\" and \"script\""},
          Case{R"([{"scene": "Splash", "script": "tap.json", "seconds": 0}])", "takes 1 to 3600"},
          Case{R"([{"scene": "Splash", "script": "none.json", "seconds": 3}])", "cannot read the script"},
          Case{R"([{"scene": "Splash", "script": "bad.json", "seconds": 3}])", "step 0"}}) {
        // Written before the flow file is read, because the last case names it; its only step has
        // index 0, hence "step 0".
        write("bad.json", R"([{"at": 1, "do": "dance"}])");
        try {
            readSoakFile(write("soak.json", c.text));
            ADD_FAILURE() << c.text << ": accepted";
        } catch (const SoakError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

TEST_F(Soak, LoopsUntilItsGameTimeAndReportsMemoryEachLoop) {
    const auto flows =
        readSoakFile(write("soak.json", R"([{"scene": "Splash", "script": "tap.json", "seconds": 1},
                               {"scene": "LevelSelection", "script": "tap.json", "seconds": 1}])"));
    Options o;
    o.headless = true;
    o.seconds = 5;  // two loops of two seconds and a third that passes the limit
    int engines = 0;
    ::testing::internal::CaptureStdout();
    const int rc = runSoak(
        [&] {
            ++engines;
            return gameEngine({});
        },
        o, flows);
    // Ends the capture, so the failure messages of the checks below reach the real output.
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0) << out;
    // Three loops of two seconds make 6 simulated seconds, about 0.0017 hours, which prints as
    // 0.00. After loop 2 only 4 of the 5 seconds are used, so a third starts.
    EXPECT_NE(out.find("soak: loop 3, 0.00 simulated hours"), std::string::npos) << out;
    EXPECT_EQ(out.find("soak: loop 4"), std::string::npos) << out;
    EXPECT_NE(out.find("resident "), std::string::npos) << out;
    EXPECT_NE(out.find("0 error lines"), std::string::npos) << out;
    // Two flows in each of three loops call the callback 3 x 2 = 6 times.
    EXPECT_EQ(engines, 6) << "a new engine for every flow";
    EXPECT_GT(residentKilobytes(), 0);
}

}  // namespace
}  // namespace mischief::test
