// The steady headless frame of the prank scene: "GamePlay" at a level in play, the intro skipped,
// the player standing on the floor with the joystick showing and nobody touching the screen. What
// is left is every frame's fixed cost: physics, hooks, animation, the UI's pointer pass, audio.
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGame.h"
#include "core/Engine.h"
#include "core/FrameProfiler.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "framework/base/PrefKeys.h"
#include "platform/ui/UiService.h"

namespace mischief {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 2;

bool shown(Engine& engine, const std::string& path) {
    SceneObject* o = engine.activeScene().find(path);
    return o && o->activeInHierarchy();
}

// Runs frames until `path` shows; false after `seconds` of game time.
bool frameUntilShown(Engine& engine, const std::string& path, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        if (shown(engine, path)) return true;
        engine.frame(kFrame);
    }
    return shown(engine, path);
}

// GamePlay at kLevel, in play and settled; false (with the reason given to `state`) if it is not.
bool enterPlay(Engine& engine, benchmark::State& state) {
    bench::setUpHeadlessGame(engine);
    engine.prefs().setInt(PrefKeys::SelectedLevel, kLevel);
    engine.scenes().loadScene("GamePlay");
    engine.frame(kFrame);
    auto* ui = engine.service<UiService>();
    if (!ui || !frameUntilShown(engine, "Canvas/SkipButton", 3)) {
        state.SkipWithError("the prank level shows no skip button");
        return false;
    }
    for (int i = 0; i < 12; ++i) engine.frame(kFrame);  // the button fades in before it takes taps
    std::string why;
    if (!ui->click(*engine.activeScene().find("Canvas/SkipButton"), &why) ||
        !frameUntilShown(engine, "Canvas/Joystick", 1)) {
        state.SkipWithError(("the intro could not be skipped: " + why).c_str());
        return false;
    }
    // Settled: the camera behind the player, the player on the floor, one-off work done.
    for (int i = 0; i < 180; ++i) engine.frame(kFrame);
    return true;
}

void BM_PrankLevelSteadyFrame(benchmark::State& state) {
    Engine engine;
    if (!enterPlay(engine, state)) return;
    for (auto _ : state) engine.frame(kFrame);
    state.counters["joystickShown"] = shown(engine, "Canvas/Joystick");
}
BENCHMARK(BM_PrankLevelSteadyFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the engine's profiler on: microseconds per frame of each system as counters
// (the timers add a little to the total).
void BM_PrankLevelSteadyFrameBySystem(benchmark::State& state) {
    Engine engine;
    if (!enterPlay(engine, state)) return;
    engine.profiler().setEnabled(true);
    for (auto _ : state) engine.frame(kFrame);
    for (const FrameProfiler::Row& r : engine.profiler().rows())
        state.counters["us:" + r.system] = r.msPerFrame * 1000.0;
}
BENCHMARK(BM_PrankLevelSteadyFrameBySystem)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mischief

BENCHMARK_MAIN();
