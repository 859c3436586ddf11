/*
 * Loads each scene of the build list in turn and throws a number of seeded random input events at
 * it, running one engine frame after each event. After that frame the loop counts the captured
 * error lines and tells a watchdog thread that a frame ended. The watchdog shares only a counter,
 * a scene name and a stop flag with the loop, all under one mutex, and ends the process if the
 * counter stands still. Touch and stick state is released before the next scene loads, so it does
 * not carry over.
 */
#include "app/Monkey.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "app/Soak.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"

namespace mischief {

namespace {

// Ends the process when a frame takes longer than this: the game hangs.
constexpr auto kHangAfter = std::chrono::seconds(30);

// Watches that frames keep ending; on a hang, names the scene and exits with 3.
class HangWatch {
  public:
    HangWatch() : thread_([this] { watch(); }) {}
    // The flag is set under the mutex so that the watcher cannot miss the wake-up between testing
    // it and going to sleep.
    ~HangWatch() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void frameEnded(const std::string& scene) {
        std::lock_guard lock(mutex_);
        ++frames_;
        scene_ = scene;
    }

  private:
    void watch() {
        std::unique_lock lock(mutex_);
        // A value that frames_ never has, so the first check only takes a reading. A hang is
        // reported when two checks 30 seconds apart read the same count, between 30 and 60 seconds
        // after the last frame ended.
        long seen = -1;
        while (!done_) {
            if (wake_.wait_for(lock, kHangAfter, [&] { return done_; })) return;
            if (frames_ == seen) {
                std::fprintf(stderr, "monkey: hang: no frame ended for %lld s in scene %s\n",
                             static_cast<long long>(kHangAfter.count()), scene_.c_str());
                // _Exit skips destructors and exit handlers, which could block while another
                // thread is stuck.
                std::_Exit(3);
            }
            seen = frames_;
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    long frames_ = 0;
    std::string scene_;
    // Declared last so that the mutex, condition and counters exist before the thread starts to
    // use them.
    std::thread thread_;
};

const Key kKeys[] = {Key::Space, Key::Return, Key::W, Key::A, Key::S, Key::D, Key::Escape};

}  // namespace

int runMonkey(Engine& engine, const Options& options) {
    const float dt = 1.f / options.fps;
    std::mt19937_64 random(options.seed.value_or(1));
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    // n must be at least 1, since n - 1 wraps around for 0; the button list is tested for empty
    // first.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    auto* ui = engine.service<UiService>();
    Input& in = engine.input();
    HangWatch hangs;
    LogCapture log;
    size_t errors = 0;
    long events = 0;
    std::string memory;

    for (const BuildEntry& entry : engine.scenes().buildList()) {
        engine.scenes().loadScene(entry.name);
        engine.frame(dt);
        std::vector<Key> held;
        bool touching = false;
        for (long i = 0; i < options.monkeyEvents; ++i, ++events) {
            for (Key k : held) in.setKey(k, false);
            held.clear();
            const Vec2 screen = in.screenSize();
            const Vec2 at{std::uniform_real_distribution<float>(0, screen.x)(random),
                          std::uniform_real_distribution<float>(0, screen.y)(random)};
            // Shares of the roll: 35% button clicks, 25% touch, 15% stick, 15% keys and 10% a
            // frame without new input. Without a UI service the click share goes to touch.
            const double roll = std::uniform_real_distribution<double>(0, 1)(random);
            if (roll < 0.35 && ui) {
                // Whatever a player could press now: buttons shown in the scene, not hidden ones.
                std::vector<SceneObject*> buttons;
                engine.forEachObject(false, [&](SceneObject& o) {
                    if (o.getComponent<Button>()) buttons.push_back(&o);
                });
                if (!buttons.empty()) ui->click(*buttons[pick(buttons.size())]);
            } else if (roll < 0.6) {
                // A finger goes down, drags for a while, and lifts.
                const TouchPhase phase =
                    !touching ? TouchPhase::Began : chance(0.6) ? TouchPhase::Moved : TouchPhase::Ended;
                in.touchEvent(0, at, phase);
                touching = phase != TouchPhase::Ended;
            } else if (roll < 0.75) {
                const bool release = chance(0.3);
                // Maps the random point to -1..1: x = 960 on a 1280 wide screen gives 0.5.
                in.overrideAxis("Horizontal", release ? std::nullopt : std::optional<float>(at.x / screen.x * 2 - 1));
                in.overrideAxis("Vertical", release ? std::nullopt : std::optional<float>(at.y / screen.y * 2 - 1));
            } else if (roll < 0.9) {
                const Key k = kKeys[pick(std::size(kKeys))];
                in.setKey(k, true);
                held.push_back(k);
            }
            engine.frame(dt);
            hangs.frameEnded(engine.activeScene().name());
            for (const auto& line : log.lines())
                if (line.level == LogLevel::Error) {
                    ++errors;
                    std::fprintf(stderr, "monkey: %s (event %ld): %s\n", entry.name.c_str(), i, line.text.c_str());
                }
            log.clear();
        }
        in.overrideAxis("Horizontal", std::nullopt);
        in.overrideAxis("Vertical", std::nullopt);
        if (touching) in.touchEvent(0, {0, 0}, TouchPhase::Ended);
        engine.frame(dt);
        if (!memory.empty()) memory += ' ';
        memory += std::to_string(residentKilobytes() / 1024);  // after each scene: does play leak?
    }
    engine.prefs().flush();
    std::printf("monkey: resident MB after each scene: %s\n", memory.c_str());
    std::printf("monkey: %ld events over %zu scenes, seed %llu: %zu error line%s\n", events,
                engine.scenes().buildList().size(), static_cast<unsigned long long>(options.seed.value_or(1)), errors,
                errors == 1 ? "" : "s");
    return errors ? 1 : 0;
}

}  // namespace mischief
