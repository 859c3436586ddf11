// The windowed driver's capture run (--screenshot FILE --seconds S) and its answer when no display
// can be opened.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "RenderFixture.h"
#include "app/Options.h"
#include "app/WindowedDriver.h"
#include "platform/ui/Texture.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the life of the guard.
class EnvGuard {
  public:
    // A null value clears the variable. The old value is copied into a string before the change,
    // because the pointer getenv returns may no longer hold it after setenv or unsetenv.
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty old_ means the variable did not exist, so it is removed again; one that existed
    // with an empty value is set back to empty.
    ~EnvGuard() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Kept as a bare pointer and used again in the destructor, so the name must outlive the guard.
    // The string literals passed here do.
    const char* name_;
    std::optional<std::string> old_;
};

class WindowedDriverTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        installUi(engine);
        installRenderAssets(engine);
    }
    // A box turning on a timer, so the picture depends on how much game time passed.
    class Spinner : public Component {
      public:
        void update() override { transform().rotate({0, 90 * time().deltaTime(), 0}); }
    };
};

TEST_F(WindowedDriverTest, ScreenshotRunSavesThePictureAfterTheGameTimeAndEnds) {
    Camera& cam = camera("Cam", {0, 1, -4});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    shape("Box", PrimitiveMesh::Box, {0, 1, 0}, {0.9f, 0.3f, 0.2f, 1});
    const fs::path dir = fs::temp_directory_path() / ("mischief_driver_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Options options;
    options.screenshot = (dir / "shot.png").string();
    options.seconds = 0.5f;
    options.width = 160;
    options.height = 90;
    // Scales the saved picture and not the window size asked for: 160 x 90 at scale 2 gives the
    // 320 x 180 checked below.
    options.screenshotScale = 2;
    EXPECT_EQ(runWindowed(engine, options), 0);
    EXPECT_NEAR(engine.time().time(), 0.5, 0.02) << "ran the asked game time in fixed frames";
    std::ifstream in(options.screenshot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    auto shot = Texture::decode(bytes, "shot");
    EXPECT_EQ(shot->width(), 320);
    EXPECT_EQ(shot->height(), 180);
    // A pixel near the corner shows the clear colour, whose blue is 0.3. The next check takes the
    // centre of the picture, where the box stands: its red is 0.9 against the background's 0.1, so
    // anything above 0.3 means the box was drawn, with room for shading.
    EXPECT_NEAR(shot->pixel(2, 2).b, 0.3f, 0.02f);
    EXPECT_GT(shot->pixel(160, 90).r, 0.3f);
    fs::remove_all(dir);
}

TEST_F(WindowedDriverTest, UnwritableScreenshotEndsWithAnError) {
    camera();
    Options options;
    options.screenshot = (fs::temp_directory_path() / "mischief_no_such_dir" / "x" / "shot.png").string();
    options.seconds = 0.05f;
    options.width = 64;
    options.height = 64;
    // Set up before the run so that it catches the error, which has to name the file that could
    // not be written.
    LogCapture log;
    EXPECT_EQ(runWindowed(engine, options), 1);
    EXPECT_TRUE(log.contains("shot.png"));
}

TEST_F(WindowedDriverTest, WithoutADisplayTheDriverSaysSoInsteadOfRunningBlind) {
    // All three are cleared, since any one could still lead SDL to a usable video driver. The
    // guards put them back when the test ends, also after a failed check.
    EnvGuard video("SDL_VIDEODRIVER", nullptr);
    EnvGuard x11("DISPLAY", nullptr);
    EnvGuard wayland("WAYLAND_DISPLAY", nullptr);
    camera();
    Options options;
    options.seconds = 0.1f;
    EXPECT_EQ(runWindowed(engine, options), kWindowedNoDisplay);
    EXPECT_EQ(engine.time().frameCount(), 0) << "no frame ran";
}

}  // namespace
}  // namespace mischief::test
