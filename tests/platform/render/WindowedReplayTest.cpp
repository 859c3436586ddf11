// A windowed session (offscreen window, mouse events arriving through SDL as a player's hand makes
// them) recorded with its wall-clock frame lengths, then replayed headless: the same trace. And a
// scripted headless recording replayed in a window: the window plays the script too.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "Hand.h"
#include "HeadlessRun.h"
#include "framework/base/LocalClock.h"
#include "app/WindowedDriver.h"
#include "framework/base/PrefKeys.h"
#include "platform/ui/RectTransform.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

class WindowedReplay : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        dir = fs::temp_directory_path() / ("mischief_windowed_replay_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        GameFixture::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(WindowedReplay, RecordedSessionOfTheFirstPrankLevelReplaysHeadlessToTheSameTrace) {
    Options o;
    o.scene = "GamePlay";
    o.frames = 50;
    o.vsync = false;
    o.dataDir = (dir / "data").string();  // never the player's own saves
    o.prefs.emplace_back(std::string(PrefKeys::SelectedLevel), PrefValue{0});
    configureEngine(engine, o, MISCHIEF_ASSETS);
    Hand& hand = engine.addService(std::make_unique<Hand>(engine));
    const std::string replay = (dir / "session.replay").string();
    const std::string recordedTrace = (dir / "recorded.jsonl").string();
    {
        TraceWriter trace(engine, recordedTrace, "");
        ReplayRecorder recorder(engine, replay, recordingHeader(engine, o));
        ASSERT_TRUE(loadFirstScene(engine, o));
        // A tap on the skip button, then a thumb on the joystick pushing it forward, then off.
        SceneObject* skip = engine.activeScene().find("Canvas/SkipButton");
        SceneObject* stick = engine.activeScene().find("Canvas/Joystick");
        ASSERT_TRUE(skip && stick);
        const Vec2 button = skip->getComponent<RectTransform>()->screenCenter();
        const Vec2 centre = stick->getComponent<RectTransform>()->screenCenter();
        hand.mouse(5, SDL_MOUSEMOTION, button);
        hand.mouse(5, SDL_MOUSEBUTTONDOWN, button);
        hand.mouse(6, SDL_MOUSEBUTTONUP, button);
        hand.mouse(20, SDL_MOUSEMOTION, centre);
        hand.mouse(20, SDL_MOUSEBUTTONDOWN, centre);
        hand.mouse(22, SDL_MOUSEMOTION, centre + Vec2{0, 60});
        hand.mouse(40, SDL_MOUSEBUTTONUP, centre + Vec2{0, 60});
        ASSERT_EQ(runWindowed(engine, o, &recorder), 0);
    }
    const auto recorded = readTrace(recordedTrace);
    bool walked = false;  // the thumb reached the game: the player's animator hears of the walk
    for (const auto& l : recorded)
        walked |= l["ev"] == "anim" && l["frame"].get<long>() > 21 && l.value("param", "") == "Speed";
    EXPECT_TRUE(walked);

    ReplayPlayer player(replay);
    EXPECT_FALSE(player.header().headless);
    int withInput = 0;
    while (const ReplayFrame* f = player.next()) withInput += !f->input.empty();
    EXPECT_GE(withInput, 3) << "the pointer's moves and presses are in the file";

    int rc = -1;
    const auto replayed = replayHeadless(replay, (dir / "replayed.jsonl").string(), &rc);
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(recorded.empty());
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "trace line " << i;
}

// From the menu through the level selection into the first level, tapping as a player does.
TEST_F(WindowedReplay, RecordedSessionAcrossSceneLoadsReplaysHeadlessToTheSameTrace) {
    Options o;
    o.scene = "MainMenu";
    // A returning player: no first-launch dialogs, today's reward already claimed.
    o.prefs = {{"PrivacyPolicy", 1}, {"InformationVersion1", 1},
               {"LastSavedTime", LocalClock::format(static_cast<LocalClock::Stamp>(engine.time().clockSeconds()))},
               {"NextDailyRewardToShowIndex", 1}};
    // The cut scene alone lasts 3 s after the tap at 3.8 s; loads take frames, and a loaded machine
    // has fewer, longer ones: room for both.
    o.seconds = 9.5f;
    o.vsync = false;
    o.dataDir = (dir / "data").string();
    configureEngine(engine, o, MISCHIEF_ASSETS);
    Hand& hand = engine.addService(std::make_unique<Hand>(engine));
    hand.tapAt(1.0, "Canvas/Buttons/Start");
    hand.tapAt(3.0, "AdInitializer/TestAds/Interstitial/Close");
    hand.tapAt(3.4, "Canvas/FirstTimeHelp/Card/GotIt");
    hand.tapAt(3.8, "Canvas/SimpleButtons/Level1");
    const std::string replay = (dir / "session.replay").string();
    const std::string recordedTrace = (dir / "recorded.jsonl").string();
    {
        TraceWriter trace(engine, recordedTrace, "");
        ReplayRecorder recorder(engine, replay, recordingHeader(engine, o));
        ASSERT_TRUE(loadFirstScene(engine, o));
        ASSERT_EQ(runWindowed(engine, o, &recorder), 0);
    }
    const auto recorded = readTrace(recordedTrace);
    std::vector<std::string> scenes;
    for (const auto& l : recorded)
        if (l["ev"] == "scene") scenes.push_back(l["name"]);
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes.front(), "MainMenu");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "LevelSelection"), scenes.end());
    EXPECT_EQ(scenes.back(), "GamePlay") << "the taps led into the first level";

    int rc = -1;
    const auto replayed = replayHeadless(replay, (dir / "replayed.jsonl").string(), &rc);
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "trace line " << i;
}

TEST_F(WindowedReplay, ScriptedRecordingReplaysInAWindowToTheSameTrace) {
    const std::string scriptFile = (dir / "start.json").string();
    std::ofstream(scriptFile) << R"([{"at": 0.5, "do": "click", "path": "Canvas/Buttons/Start"}])";
    Options recording;
    recording.scene = "MainMenu";
    recording.prefs = {{"PrivacyPolicy", 1}, {"InformationVersion1", 1},
                       {"LastSavedTime", LocalClock::format(static_cast<LocalClock::Stamp>(engine.time().clockSeconds()))},
                       {"NextDailyRewardToShowIndex", 1}};
    recording.seconds = 2.5f;
    recording.script = scriptFile;
    const std::string replay = (dir / "scripted.replay").string();
    const auto recorded = recordHeadless(recording, replay, (dir / "recorded.jsonl").string());
    bool left = false;  // the click took the menu to the loading scene
    for (const auto& l : recorded) left |= l["ev"] == "scene" && l["name"] == "loading";
    ASSERT_TRUE(left);

    // Replayed as `mischief --replay` does: a new engine, class-wide state as a new process has it.
    ReplayPlayer player(replay);
    Options o;
    startAsRecorded(player, o);
    o.vsync = false;
    TypeRegistry::global().resetClassState();
    auto replaying = std::make_unique<Engine>();
    replaying->makeCurrent();
    installServices(*replaying, true);
    configureEngine(*replaying, o, MISCHIEF_ASSETS);
    player.prepare(*replaying);
    ASSERT_TRUE(player.header().script);
    ScenarioScript script = ScenarioScript::fromText(*player.header().script, "replay");
    const std::string replayedTrace = (dir / "replayed.jsonl").string();
    {
        TraceWriter trace(*replaying, replayedTrace, "");
        ASSERT_TRUE(loadFirstScene(*replaying, o));
        EXPECT_EQ(runWindowed(*replaying, o, nullptr, &player, &script), 0) << "no divergence";
    }
    replaying.reset();
    engine.makeCurrent();
    const auto replayed = readTrace(replayedTrace);
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "trace line " << i;
}

}  // namespace
}  // namespace mischief::test
