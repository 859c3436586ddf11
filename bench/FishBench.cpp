// One headless frame of a swimming level with 50 prey fish circling in the bay: the player fish
// swimming forward under water on its rigid body, the prey on their circles, their triggers and the
// water volumes in the physics world, the level's starving clock and the UI.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "framework/base/PrefKeys.h"
#include "player/fish/FishPrey.h"
#include "player/fish/FishSimulator.h"

namespace mischief {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPreyCount = 50;

void BM_SwimmingFrameWith50Prey(benchmark::State& state) {
    Engine engine;
    bench::setUpHeadlessGame(engine);
    engine.prefs().setInt(PrefKeys::SelectedLevel, 0);
    engine.scenes().loadScene("Gameplay");
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    std::vector<FishPrey*> prey = engine.findObjectsOfType<FishPrey>();
    FishSimulator* fish = engine.findObjectOfType<FishSimulator>();
    if (prey.empty() || !fish) {
        state.SkipWithError("no fish or no prey in the swimming level");
        return;
    }
    // More of the level's own prey, spread round the bay far from the fish so none is eaten.
    SceneObject& original = prey.front()->object();
    Transform* parent = original.transform().parent();
    for (int i = static_cast<int>(prey.size()); i < kPreyCount; ++i) {
        const Vec3 at = original.transform().position() + Vec3{float(i % 10) * 4.0f - 20.0f, 0, float(i / 10) * 4.0f + 30.0f};
        engine.instantiate(original, at, original.transform().rotation(),
                           parent ? &parent->object() : nullptr);
    }
    fish->HealthStarvingSpeed = 0;  // millions of frames would starve it and end the level
    fish->ForwardButtonDown();
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    for (auto _ : state) engine.frame(kFrame);
    state.counters["prey"] = static_cast<double>(engine.findObjectsOfType<FishPrey>().size());
    state.counters["health"] = fish->CurrentHealth;
    state.counters["timeScale"] = engine.time().timeScale();  // 1: still in play, no menu
}
BENCHMARK(BM_SwimmingFrameWith50Prey)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mischief

BENCHMARK_MAIN();
