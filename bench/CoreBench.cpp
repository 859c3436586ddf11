// Hot paths of the engine core: every-frame dispatch, delayed calls, scene loading (from text in
// memory, and from a file on disk up to live objects).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/TypeRegistry.h"

using namespace mischief;

namespace {

class Spinner : public Component {
  public:
    float angle = 0;
    void update() override { angle += 1.f; }
    void tick() { angle += 1.f; }
    static void registerType(TypeRegistry& reg) {
        reg.type<Spinner>("BenchSpinner").field("angle", &Spinner::angle).method("tick", &Spinner::tick);
    }
};

void registerOnce() {
    static bool done = [] {
        Spinner::registerType(TypeRegistry::global());
        Log::setStderr(false, false);
        return true;
    }();
    (void)done;
}

void EveryFrameDispatch(benchmark::State& state) {
    registerOnce();
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.activeScene().createObject("o").addComponent<Spinner>();
    engine.frame(0.016f);
    for (auto _ : state) engine.frame(0.016f);
    state.SetItemsProcessed(state.iterations() * n);  // items/s: components updated per second
}
BENCHMARK(EveryFrameDispatch)->Arg(10000)->Arg(100000)->Arg(1000000);

// Handles read back in a scattered order, as deferred work and scene references do: each resolve
// finds its slot, checks the generation and reads the target, as every caller does next.
void ResolveHandles(benchmark::State& state) {
    registerOnce();
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    std::vector<Ref<Spinner>> refs;
    refs.reserve(n);
    for (int i = 0; i < n; ++i) refs.push_back(engine.activeScene().createObject("o").addComponent<Spinner>());
    Random shuffle(7);
    for (int i = n - 1; i > 0; --i) std::swap(refs[i], refs[shuffle.range(0, i + 1)]);
    for (auto _ : state) {
        float sum = 0;
        for (const Ref<Spinner>& r : refs)
            if (Spinner* s = r.get()) sum += s->angle;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);  // items/s: handles resolved per second
}
BENCHMARK(ResolveHandles)->Arg(10000)->Arg(100000);

struct Pending {
    Engine engine;
    std::vector<Spinner*> spinners;
    explicit Pending(int n) {
        registerOnce();
        for (int i = 0; i < n / 10; ++i)
            spinners.push_back(engine.activeScene().createObject("o").addComponent<Spinner>());
        for (int i = 0; i < n; ++i)
            spinners[i % spinners.size()]->invoke("tick", 100.f + static_cast<float>(i % 1000));
    }
};

void ScheduleWith100kPending(benchmark::State& state) {
    Pending p(100000);
    Spinner* s = p.spinners.front();
    for (auto _ : state) s->invoke("tick", 50.f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ScheduleWith100kPending);

void CancelByNameWith100kPending(benchmark::State& state) {
    Pending p(100000);
    Spinner* s = p.spinners.back();
    for (auto _ : state) {
        s->invoke("tick", 50.f);
        s->cancelInvoke("tick");
    }
    state.SetItemsProcessed(state.iterations());  // one schedule plus one cancel per item
}
BENCHMARK(CancelByNameWith100kPending);

void FireWith100kPending(benchmark::State& state) {
    for (auto _ : state) {
        Pending p(100000);
        p.engine.frame(0.016f);
        const auto start = std::chrono::steady_clock::now();
        p.engine.frame(2000.f);  // every call is due: fires all 100,000
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(p.spinners.front()->angle);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(FireWith100kPending)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// 10,000 objects: 1,000 groups of 9 children, each child with one component.
std::string benchSceneText(int n) {
    std::ostringstream text;
    text << "{\"objects\": [";
    for (int i = 0; i < n / 10; ++i) {
        text << (i ? "," : "") << "{\"name\": \"Group" << i << "\", \"position\": [" << i
             << ", 0, 0], \"children\": [";
        for (int j = 0; j < 9; ++j)
            text << (j ? "," : "") << "{\"name\": \"Item" << j
                 << "\", \"rotation\": [0, 90, 0], \"components\": "
                 << "[{\"type\": \"BenchSpinner\", \"angle\": " << j << "}]}";
        text << "]}";
    }
    text << "]}";
    return text.str();
}

void LoadSceneFile(benchmark::State& state) {
    registerOnce();
    const int n = 10000;
    const std::string json = benchSceneText(n);
    Engine engine;
    for (auto _ : state) {
        Scene scene(engine, "bench", -1);
        engine.loader().loadTextInto(scene, json, "bench.json");
        benchmark::DoNotOptimize(scene.objectCount());
    }
    state.SetItemsProcessed(state.iterations() * n);  // items/s: objects loaded per second
}
BENCHMARK(LoadSceneFile)->Unit(benchmark::kMillisecond);

// As a game loads a level: the file read from disk, its objects built and made live (creation
// hooks run); the old scene's teardown happens outside the timed part.
void LoadSceneFromDiskAndActivate(benchmark::State& state) {
    registerOnce();
    const int n = 10000;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("mischief-core-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "bench.json") << benchSceneText(n);
    Engine engine;
    engine.assets().setRoot(root.string());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto scene = std::make_unique<Scene>(engine, "bench", -1);
        engine.loader().loadInto(*scene, "scenes/bench.json");
        engine.activate(std::move(scene));
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(engine.activeScene().objectCount());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        engine.activate(std::make_unique<Scene>(engine, "empty", -1));  // teardown, not timed
    }
    state.SetItemsProcessed(state.iterations() * n);  // items/s: objects loaded and live per second
    std::filesystem::remove_all(root);
}
BENCHMARK(LoadSceneFromDiskAndActivate)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
