// Windowed run: the frame loop on wall-clock time (fixed steps for a capture) and the --screenshot run.
#include "app/WindowedDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "app/Options.h"
#include "app/Replay.h"
#include "app/ScenarioScript.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Shell.h"
#include "platform/render/sdl/Window.h"
#include "platform/ui/UiService.h"

namespace mischief {
namespace {

constexpr float kMaxFrameSeconds = 0.1f;  // a stall (a load, a debugger) must not fast-forward the game
constexpr float kDefaultScreenshotSeconds = 2;

bool headlessVideoDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

}  // namespace

bool displayAvailable() {
    const bool asked = std::getenv("SDL_VIDEODRIVER") != nullptr;
#ifdef __linux__
    // Without an X or Wayland display there is nothing to show a window on; asking SDL anyway only
    // prints the display libraries' complaints.
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
#endif
    const std::string driver = Window::probeVideoDriver();
    return !driver.empty() && (asked || !headlessVideoDriver(driver));
}

int runWindowed(Engine& engine, const Options& options, ReplayRecorder* recorder, ReplayPlayer* player,
                ScenarioScript* script) {
    const bool capture = !options.screenshot.empty();
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;

    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen && !capture;
    config.hidden = capture;  // a capture run shows nothing; it draws offscreen either way
    config.vSyncCount = capture ? 0 : QualitySettings::vSyncCount();
    WindowStatus status = WindowStatus::Ok;
    std::string error;
    std::unique_ptr<Window> window = Window::open(config, status, error);
    if (!window) {
        if (status == WindowStatus::NoDisplay) {
            Log::info(error);
            return kWindowedNoDisplay;
        }
        Log::error(error);
        return 1;
    }
    // SDL falls back to its offscreen driver when there is no display; a window there is invisible,
    // so only a capture run (or someone who asked for that driver) has a use for it.
    if (!capture && !driverChosen && headlessVideoDriver(window->videoDriver())) return kWindowedNoDisplay;

    Window& win = *window;
    RenderService* render = nullptr;
    try {
        render = &installRender(engine, std::move(window));
    } catch (const std::exception& e) {
        Log::error(std::string("The renderer could not start: ") + e.what());
        return 1;
    }
    Shell::setOpener([](const std::string& url) { return Window::openURL(url); });

    Input& input = engine.input();
    UiService* ui = engine.service<UiService>();
    const float captureSeconds = options.seconds.value_or(kDefaultScreenshotSeconds);
    const float fixedFrame = 1.f / std::max(options.fps, 1.f);
    uint64_t qualityRevision = 0;
    double elapsed = 0;
    long frames = 0;
    int rc = 0;
    auto last = std::chrono::steady_clock::now();
    Input ignored;  // a replay's window input goes nowhere: the game gets the recorded input
    const ScenarioScript::ClickHandler click = ScenarioScript::clickThroughUi(engine);
    if (!player) input.setScreenSize(win.drawableSize());

    for (;;) {
        WindowEvents events;
        {
            FrameProfiler::Scope timed(engine.profiler(), FrameProfiler::kInput);
            events = win.pumpEvents(player ? ignored : input);
        }
        if (events.quit) break;
        if (events.toggleDebugOverlay) render->setDebugOverlay(!render->debugOverlay());
        if (ui && !player && !win.typedText().empty()) {
            if (recorder) recorder->typed(win.typedText());
            ui->typeText(win.typedText());
        }
        if (!capture && QualitySettings::revision() != qualityRevision) {
            qualityRevision = QualitySettings::revision();
            win.setVSyncCount(QualitySettings::vSyncCount());
        }

        // A capture steps fixed frames, so S seconds of game are the same on a slow machine.
        auto now = std::chrono::steady_clock::now();
        float dt = capture
                       ? fixedFrame
                       : std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, kMaxFrameSeconds);
        last = now;
        if (script) {
            // The script's own input is not recorded: a replay runs the script again.
            if (recorder) recorder->pause(true);
            script->runDue(engine, frames + 1, engine.time().unscaledTime(), click);
            if (recorder) recorder->pause(false);
        }
        if (player) {
            const ReplayPlayer::Step step = player->playFrame(engine, dt);
            if (step == ReplayPlayer::Step::Diverged) rc = 1;
            if (step != ReplayPlayer::Step::Played) break;
        }
        if (recorder) recorder->frame(dt);
        if (capture) render->setDrawing(elapsed + dt + 1e-6 >= captureSeconds);
        engine.frame(dt);
        elapsed += dt;
        ++frames;

        if (capture && elapsed + 1e-6 >= captureSeconds) {
            const int scale = std::max(options.screenshotScale, 1);
            if (render->saveScreenshot(options.screenshot, scale)) {
                Log::info("Saved " + options.screenshot + " after " + std::to_string(frames) + " frames.");
            } else {
                rc = 1;
            }
            break;
        }
        if (engine.quitRequested()) break;
        if (!capture && options.seconds && elapsed >= *options.seconds) break;
        if (options.frames && frames >= *options.frames) break;

        const int fps = QualitySettings::targetFrameRate();
        if (player && !capture) {
            // At the recorded pace, so it looks as it did.
            std::this_thread::sleep_until(now +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(dt)));
        } else if (!capture && QualitySettings::vSyncCount() == 0 && fps > 0) {
            auto due = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
        }
    }
    Shell::setOpener(nullptr);
    return rc;
}

}  // namespace mischief
