// Hot paths of the physics service: one fixed step of a busy arena (200 dynamic bodies walking and
// bumping, 50 triggers), one step of a yard of static crates that only a few bodies move through,
// and a batch of 1,000 ray casts through the arena.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

namespace mischief {
namespace {

// A walled floor full of moving bodies, built and warmed up by the constructor so that a benchmark
// times none of the set-up. The pointers lead to components of objects in this engine's scene and
// are not freed here.
struct Arena {
    Engine engine;
    Physics* physics = nullptr;
    std::vector<Rigidbody*> bodies;

    Arena() {
        installPhysics(engine);
        physics = Physics::of(engine);
        Scene& s = engine.activeScene();
        // Adds a collider and no Rigidbody, so the floor and walls stay put while the bodies push
        // against them.
        auto solid = [&](const char* name, Vec3 p, Vec3 size) {
            SceneObject& o = s.createObject(name);
            o.transform().setPosition(p);
            o.addComponent<BoxCollider>()->size = size;
        };
        // One unit thick and centred at -0.5, which puts the walking surface at y = 0.
        solid("Ground", {0, -0.5f, 0}, {60, 1, 60});
        solid("WallN", {0, 1, 25}, {50, 2, 1});
        solid("WallS", {0, 1, -25}, {50, 2, 1});
        solid("WallE", {25, 1, 0}, {1, 2, 50});
        solid("WallW", {-25, 1, 0}, {1, 2, 50});
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = s.createObject("Body" + std::to_string(i));
            // Twenty to a row, 2 apart in x and 4 apart in z: body 45 is column 5 of row 2, at x =
            // -10, z = -10. The three starting heights make neighbours land at slightly different
            // moments.
            o.transform().setPosition({-20 + 2.0f * (i % 20), 0.6f + (i % 3) * 0.05f, -18 + 4.0f * (i / 20)});
            if (i % 2)
                o.addComponent<CapsuleCollider>();
            else
                o.addComponent<BoxCollider>();
            auto* rb = o.addComponent<Rigidbody>();
            rb->mass = 10;
            rb->drag = 1;
            // Only the capsules, which have odd numbers, are kept from turning; the boxes may
            // tumble.
            if (i % 2) rb->setFreezeRotation(true);
            bodies.push_back(rb);
        }
        for (int i = 0; i < 50; ++i) {
            SceneObject& o = s.createObject("Zone" + std::to_string(i));
            o.transform().setPosition({-20 + 8.0f * (i % 6), 1, -20 + 8.0f * (i / 6)});
            auto* b = o.addComponent<BoxCollider>();
            b->size = {3, 2, 3};
            b->isTrigger = true;
        }
        // One second of game time, so the drop to the floor is over before anything is timed.
        for (int i = 0; i < 50; ++i) engine.frame(0.02f);
    }

    // Every body is steered each step, as character controllers do, so nothing sleeps.
    void steer(int tick) {
        // Headings turn 0.05 radians a step and differ by one radian between neighbours, so the
        // bodies circle out of step and meet. The vertical speed is passed through unchanged;
        // overwriting it would cancel gravity's pull.
        for (size_t i = 0; i < bodies.size(); ++i) {
            const float a = 0.05f * static_cast<float>(tick) + static_cast<float>(i);
            Vec3 v = bodies[i]->velocity();
            bodies[i]->setVelocity({3 * std::cos(a), v.y, 3 * std::sin(a)});
        }
    }
};

void BM_PhysicsStep200Bodies50Triggers(benchmark::State& state) {
    Arena arena;
    int tick = 0;
    for (auto _ : state) {
        arena.steer(tick++);
        // Calls the physics service directly, leaving the rest of a frame out of the figure; the
        // steering above is included in it.
        arena.physics->fixedStep(0.02f);
    }
    state.SetLabel("one fixed step");
}
BENCHMARK(BM_PhysicsStep200Bodies50Triggers)->Unit(benchmark::kMicrosecond);

// A level's worth of static crates on a grid and a few bodies walking between them: what the
// step costs should follow the bodies, not the crates.
struct CrateYard {
    Engine engine;
    Physics* physics = nullptr;
    std::vector<Rigidbody*> walkers;

    explicit CrateYard(int crates) {
        installPhysics(engine);
        physics = Physics::of(engine);
        Scene& s = engine.activeScene();
        // The smallest square grid that holds every crate: 1,000 crates give a side of 32 and an
        // extent of 96, on ground 106 wide.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(crates))));
        const float extent = 3.0f * static_cast<float>(side);
        SceneObject& ground = s.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>()->size = {extent + 10, 1, extent + 10};
        for (int i = 0; i < crates; ++i) {
            SceneObject& o = s.createObject("Crate" + std::to_string(i));
            o.transform().setPosition({3.0f * static_cast<float>(i % side) - extent / 2, 0.5f,
                                       3.0f * static_cast<float>(i / side) - extent / 2});
            o.addComponent<BoxCollider>();
        }
        for (int i = 0; i < 8; ++i) {
            SceneObject& o = s.createObject("Walker" + std::to_string(i));
            // The 1.5 offset, half the crate spacing, starts each walker midway between four
            // crates.
            o.transform().setPosition({1.5f + 3.0f * static_cast<float>(i % 4) - extent / 2, 1.0f,
                                       1.5f + 3.0f * static_cast<float>(i / 4) - extent / 2});
            o.addComponent<CapsuleCollider>();
            auto* rb = o.addComponent<Rigidbody>();
            rb->mass = 70;
            rb->setFreezeRotation(true);
            walkers.push_back(rb);
        }
        for (int i = 0; i < 50; ++i) engine.frame(0.02f);
    }

    void steer(int tick) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            const float a = 0.05f * static_cast<float>(tick) + static_cast<float>(i);
            Vec3 v = walkers[i]->velocity();
            walkers[i]->setVelocity({2 * std::cos(a), v.y, 2 * std::sin(a)});
        }
    }
};

void BM_PhysicsStepStaticCrates8Walkers(benchmark::State& state) {
    // Only the crate count varies between runs, the walkers staying at eight, so a difference in
    // time comes from the crates.
    CrateYard yard(static_cast<int>(state.range(0)));
    int tick = 0;
    for (auto _ : state) {
        yard.steer(tick++);
        yard.physics->fixedStep(0.02f);
    }
    state.SetLabel("one fixed step");
}
BENCHMARK(BM_PhysicsStepStaticCrates8Walkers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Raycast1000(benchmark::State& state) {
    Arena arena;
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;
        // The fractional parts scatter origins over -20 to 20 without a random generator, so every
        // run casts the same rays. For i = 3, 1.854 leaves 0.854 and x = 14.16.
        const Vec3 origin{-20 + 40 * std::fmod(i * 0.618f, 1.0f), 1.0f,
                          -20 + 40 * std::fmod(i * 0.414f, 1.0f)};
        // Falling 0.1 for each unit travelled sideways, a ray from height 1 reaches floor level
        // after about 10 units, well within the 30 allowed below.
        rays.push_back({origin, glm::normalize(Vec3(std::cos(a), -0.1f, std::sin(a)))});
    }
    int hits = 0;
    // The arena is not stepped here, so each pass meets the same resting world, and one iteration
    // is the whole batch: divide by 1,000 for the time of a cast.
    for (auto _ : state) {
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += arena.physics->raycast(r, 30, hit) ? 1 : 0;
        }
    }
    // Using the total keeps the compiler from discarding the casts as work without a result.
    benchmark::DoNotOptimize(hits);
    state.SetLabel("1000 casts");
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mischief

BENCHMARK_MAIN();
