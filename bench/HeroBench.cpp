// One headless frame (input, fixed steps with physics, logic, animation, UI) of a shipped scene
// with the hero in full flight: engine at full force, moving forward and turning, rotors spinning.
#include <benchmark/benchmark.h>

#include "HeadlessGame.h"
#include "core/Engine.h"
#include "core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "player/flight/HelicopterController.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct FlyingHero {
    Engine engine;
    HelicopterController* flight = nullptr;

    explicit FlyingHero(const char* scene) {
        bench::setUpHeadlessGame(engine);
        engine.scenes().loadScene(scene);
        for (int i = 0; i < 3; ++i) engine.frame(kFrame);  // loaded, and past everyone's first frame
        ThirdPersonCharacter* hero = engine.findObjectOfType<ThirdPersonCharacter>();
        if (!hero) return;
        hero->flying();
        engine.frame(kFrame);
        flight = hero->hcc.get();
        if (!flight) return;
        flight->SpeedUpBtnPressedPointerDown();
        for (int i = 0; i < 120; ++i) engine.frame(kFrame);  // up to full force, off the ground
        flight->SpeedUpBtnPressedPointerUp();
    }
    // Forward and a turn held, as a finger on the knob in the air holds them.
    void holdControls() {
        flight->isForwardPressed = true;
        flight->TurnRightPressed = true;
    }
};

void BM_HeroFlyingFrame(benchmark::State& state) {
    FlyingHero run("HeroPlayground");
    if (!run.flight) {
        state.SkipWithError("no hero in the scene");
        return;
    }
    for (auto _ : state) {
        run.holdControls();
        run.engine.frame(kFrame);
    }
    // Proof that it flew: the height it ended at and the engine force it held.
    state.counters["height"] = run.flight->HelicopterModel->position().y;
    state.counters["engine"] = run.flight->EngineForce();
    state.counters["x"] = run.flight->HelicopterModel->position().x;
    state.counters["z"] = run.flight->HelicopterModel->position().z;
}
BENCHMARK(BM_HeroFlyingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mischief

BENCHMARK_MAIN();
