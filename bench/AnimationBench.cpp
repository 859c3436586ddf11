// Animated characters at scale: 100, 1,000 and 10,000 copies of the prank opponent (the humanoid rig
// with its animator, kinematic body and capsule) standing in a grid of an empty headless scene, a
// third idling, a third walking, a third sitting, each at its own point of its motion.
//
// Two costs per frame: the whole headless frame, and the animation stage alone. Counters give the
// time per character and the memory each one adds: heap in use (pooled objects counted by their
// blocks), and resident pages from /proc/self/statm (free heap is handed back to the system first,
// so pages left by an earlier run are not counted as this one's; pool slabs are never handed back,
// so objects reusing an earlier crowd's blocks add no pages).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "HeadlessGame.h"
#include "core/Engine.h"
#include "core/ObjectPool.h"
#include "core/SceneLoader.h"
#include "core/SceneObject.h"
#include "platform/animation/AnimationService.h"
#include "platform/animation/Animator.h"

namespace mischief {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

size_t residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The heap the objects use: pooled objects count by their blocks, not by the pool's slabs (which a
// crowd built earlier in the same run may have left with free blocks).
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    const ObjectPool::Usage pool = ObjectPool::usage();
    return m.uordblks + m.hblkhd - pool.slabBytes + pool.liveBytes;
}

struct Crowd {
    Engine engine;
    AnimationService* animation = nullptr;
    std::vector<Animator*> animators;
    double heapPerCharacter = 0;
    double residentPerCharacter = 0;

    explicit Crowd(int count) {
        bench::setUpHeadlessGame(engine);
        animation = engine.service<AnimationService>();
        SceneObject& prefab = engine.loader().prefab("Opponent");
        engine.frame(kFrame);  // the template, its controller and motions loaded before counting

        malloc_trim(0);
        const size_t heapBefore = heapInUse();
        const size_t residentBefore = residentBytes();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const char* states[] = {"Idle", "Walk", "Sit"};
        for (int i = 0; i < count; ++i) {
            const Vec3 at{2.f * static_cast<float>(i % side), 0, 2.f * static_cast<float>(i / side)};
            SceneObject& o = engine.instantiate(prefab, at, Quat{1, 0, 0, 0});
            auto* a = o.getComponent<Animator>();
            a->play(states[i % 3], 0, static_cast<float>(i % 17) / 17.f);
            a->setBool("walk", i % 3 == 1);
            a->setBool("Sit", i % 3 == 2);
            animators.push_back(a);
        }
        for (int i = 0; i < 3; ++i) engine.frame(kFrame);  // past everyone's first frame
        heapPerCharacter = static_cast<double>(heapInUse() - heapBefore) / count;
        residentPerCharacter = static_cast<double>(residentBytes() - residentBefore) / count;
    }

    void report(benchmark::State& state, int count) const {
        state.counters["perCharacter"] = benchmark::Counter(
            count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["heapKB"] = heapPerCharacter / 1024;
        state.counters["residentKB"] = residentPerCharacter / 1024;
        int walking = 0;
        for (const Animator* a : animators) walking += a->isInState("Walk");
        state.counters["walking"] = walking;  // proof the crowd runs its state machines
    }
};

void BM_OpponentsFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    for (auto _ : state) crowd.engine.frame(kFrame);
    crowd.report(state, count);
}
BENCHMARK(BM_OpponentsFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpponentsAnimationStage(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    for (auto _ : state) crowd.animation->animate(kFrame);
    crowd.report(state, count);
}
BENCHMARK(BM_OpponentsAnimationStage)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mischief

BENCHMARK_MAIN();
