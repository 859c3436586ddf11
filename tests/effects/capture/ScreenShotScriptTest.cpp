// The screenshot tool: numbering kept under "ImageName" across runs, idle without a renderer, and
// in a (hidden) window: F writes the numbered picture at its resolution multiple, P pauses and
// resumes, the free camera's vertical look stops at its limits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "effects/capture/ScreenShotScript.h"
#include "framework/base/PrefKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/sdl/Window.h"
#include "platform/ui/UiTypes.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;
// Drives the screenshot component through whole engine frames, first without a renderer and then
// with a hidden window, and checks the picture counter, the files, the time scale and the camera.
// Each test has its own folder for preferences and pictures, so a fresh engine on that folder
// stands for the next run of the game. Input is set before a frame and takes effect during it. The
// fixed step lets a number of frames stand for a length of time: 60 frames are one second.
constexpr float kFrame = 1.0f / 60.0f;

class ScreenShots : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAllTypes(TypeRegistry::global());
        // Per process: other checkouts on the machine may run these tests at the same time.
        dir = fs::path(::testing::TempDir()) /
              ("shots_" + std::to_string(getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A process id can come round again, so leftovers from a run that ended before its cleanup
        // are removed first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game on the data folder: a fresh engine reading the preferences file.
    std::unique_ptr<Engine> run() {
        auto e = std::make_unique<Engine>();
        e->makeCurrent();
        e->assets().setRoot(MISCHIEF_ASSETS);
        e->setPreferences(std::make_unique<FilePreferences>((dir / "prefs.json").string()));
        e->setDataDir(dir.string());
        return e;
    }
    ScreenShotScript& tool(Engine& e) {
        SceneObject& cam = e.activeScene().createObject("Camera");
        cam.addComponent<Camera>();
        return *cam.addComponent<ScreenShotScript>();
    }
    // The second frame runs with the key up, so another press of the same key counts as a new one.
    static void press(Engine& e, Key k) {
        e.input().setKey(k, true);
        e.frame(kFrame);
        e.input().setKey(k, false);
        e.frame(kFrame);
    }

    fs::path dir;
};

TEST_F(ScreenShots, NumbersGoOnFromTheStoredCounterAcrossRuns) {
    {
        auto e = run();
        e->prefs().setInt(PrefKeys::ImageName, 7);
        // Written out before this engine goes away, because the next one knows the counter only
        // from the file.
        e->prefs().flush();
    }
    // The first pass reads 7 and moves to 8; the second reads the 8 left by the first and moves to
    // 9.
    for (int expected : {8, 9}) {
        auto e = run();
        ScreenShotScript& shot = tool(*e);
        e->frame(kFrame);
        EXPECT_EQ(shot.imageName, expected - 1) << "read from \"ImageName\" at start";
        shot.TakeScreenShot();
        EXPECT_EQ(shot.imageName, expected);
        EXPECT_EQ(e->prefs().getInt(PrefKeys::ImageName), expected);
        EXPECT_EQ(fs::path(shot.fileFor(shot.imageName)),
                  dir / "screenshots" / ("Image " + std::to_string(expected) + ".png"));
        e->frame(kFrame);  // the preferences are written once a frame
    }
}

TEST_F(ScreenShots, APrefixCannotLeaveTheScreenshotsFolder) {
    auto e = run();
    ScreenShotScript& shot = tool(*e);
    shot.ImagePrefix = "../../shot ";
    // The parent steps are dropped and only the last part of the prefix, "shot ", stays in front
    // of the number.
    EXPECT_EQ(fs::path(shot.fileFor(3)), dir / "screenshots" / "shot 3.png");
}

TEST_F(ScreenShots, IdleWithoutARenderer) {
    auto e = run();
    ScreenShotScript& shot = tool(*e);
    shot.AllowMovement = true;
    e->frame(kFrame);
    press(*e, Key::F);
    press(*e, Key::P);
    e->input().setKey(Key::W, true);
    e->frame(kFrame);
    EXPECT_EQ(shot.imageName, 0);
    // The key must not even be created, which a check for the value 0 alone would not show.
    EXPECT_FALSE(e->prefs().hasKey(PrefKeys::ImageName));
    EXPECT_EQ(e->time().timeScale(), 1);
    EXPECT_EQ(shot.transform().position(), Vec3(0, 0, 0));
}

class WindowedScreenShots : public ScreenShots {
  protected:
    void SetUp() override {
        // The base set-up comes first because run() puts the preferences file in the folder it
        // creates.
        ScreenShots::SetUp();
        engine = run();
        installServices(*engine, false);
        WindowConfig config;
        config.width = 160;
        config.height = 90;
        config.hidden = true;
        config.resizable = false;
        config.vSyncCount = 0;
        WindowStatus status;
        std::string error;
        auto window = Window::open(config, status, error);
        // A fatal failure here skips the test body, so no test runs without its window.
        ASSERT_TRUE(window) << error;
        // The size has to be read before the next line moves the window away.
        engine->input().setScreenSize(window->drawableSize());
        installRender(*engine, std::move(window));
    }
    void TearDown() override {
        // The engine goes first, while the folder its preferences file lives in still exists.
        engine.reset();
        ScreenShots::TearDown();
    }
    std::unique_ptr<Engine> engine;
};

// Width and height from a PNG file's header.
std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    // A missing file or one shorter than 24 bytes fails the read and gives 0 by 0, which matches
    // no expected size.
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    // PNG stores numbers with the highest byte first, width at byte 16 and height at byte 20. The
    // bytes 0, 0, 1, 64 give 256 + 64 = 320.
    auto be = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return {be(16), be(20)};
}

TEST_F(WindowedScreenShots, FWritesTheNextNumberedPictureAtItsResolutionMultiple) {
    LogCapture log;
    ScreenShotScript& shot = tool(*engine);
    // Doubles both sides of the 160 by 90 window, hence the 320 by 180 expected below.
    shot.resolutionX = 2;
    engine->frame(kFrame);
    press(*engine, Key::F);
    const fs::path file = dir / "screenshots" / "Image 1.png";
    ASSERT_TRUE(fs::exists(file)) << "the first picture of an installation is Image 1.png";
    EXPECT_EQ(pngSize(file), std::make_pair(320, 180));
    EXPECT_EQ(engine->prefs().getInt(PrefKeys::ImageName), 1);
    std::vector<std::string> lines;
    // Other parts of the engine may log too, so only the tool's own lines are kept; an exact match
    // then proves one capture in the right order.
    for (const auto& l : log.lines())
        if (l.text.find("Screen Shot") != std::string::npos) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Taking Screen Shot", "Capturing Screen Shot",
                                               "Done Screen Shot Capture", "Out of Screen Shot"}))
        << "one picture per press";
}

TEST_F(WindowedScreenShots, PPausesAndPressedAgainResumes) {
    ScreenShotScript& shot = tool(*engine);
    engine->frame(kFrame);
    press(*engine, Key::P);
    EXPECT_EQ(engine->time().timeScale(), 0);
    EXPECT_TRUE(shot.paused);
    // The time scale is 0 by now, so this also shows that the key is still noticed while the game
    // is paused.
    press(*engine, Key::P);
    EXPECT_EQ(engine->time().timeScale(), 1);
    EXPECT_FALSE(shot.paused);
}

TEST_F(WindowedScreenShots, RecordingTakesFramesAtItsRateUntilStopped) {
    ScreenShotScript& shot = tool(*engine);
    shot.VideoRecordingFPS = 10;
    shot.resolutionX = 1;
    engine->frame(kFrame);
    press(*engine, Key::I);
    for (int i = 0; i < 60; ++i) engine->frame(kFrame);  // about a second of play
    press(*engine, Key::O);
    const int recorded = shot.imageName;
    // Ten pictures a second for about a second gives roughly 10; the range leaves room for frames
    // that don't line up with the interval. The counter started at 0, so it equals the number of
    // pictures taken.
    EXPECT_GE(recorded, 7);
    EXPECT_LE(recorded, 11);
    // Half a second more would add about five pictures if the recording were still on.
    for (int i = 0; i < 30; ++i) engine->frame(kFrame);
    EXPECT_EQ(shot.imageName, recorded) << "O stops the recording";
    EXPECT_EQ(engine->time().timeScale(), 1) << "and the game runs on";
    EXPECT_TRUE(fs::exists(dir / "screenshots" / ("Image " + std::to_string(recorded) + ".png")));
}

TEST_F(WindowedScreenShots, FreeCameraFliesAndLooksUpNoFurtherThanItsLimit) {
    ScreenShotScript& shot = tool(*engine);
    shot.AllowMovement = true;
    engine->frame(kFrame);
    engine->input().setKey(Key::W, true);
    for (int i = 0; i < 30; ++i) engine->frame(kFrame);
    engine->input().setKey(Key::W, false);
    // 30 frames of 1/60 s are half a second, so 20 units a second make 10. One frame moves a third
    // of a unit, and the tolerance allows for one frame more or less.
    EXPECT_NEAR(shot.transform().position().z, 10, 0.5f) << "20 units a second forward";
    Vec2 pointer{80, 45};
    // At 15 degrees a frame the limit of 60 is reached after about four frames; the remaining ones
    // keep pushing against it.
    for (int i = 0; i < 40; ++i) {
        pointer.y += 10;  // 1 unit of "Mouse Y" a frame: 15 degrees
        engine->input().setPointer(pointer);
        engine->frame(kFrame);
        EXPECT_LE(shot.rotationY, 60.f);
    }
    EXPECT_FLOAT_EQ(shot.rotationY, 60);
    // Looking up is a negative turn about x, and the angle reads back as 360 - 60 = 300.
    EXPECT_NEAR(shot.transform().localEulerAngles().x, 300, 0.01f) << "looking 60 degrees up";
}

}  // namespace
}  // namespace mischief::test
