// Timed routines as C++20 coroutines. A routine is a member function returning `Routine` that
// waits with `co_await` and is started by Component::startRoutine:
//
//   Routine Door::swing() {
//       co_await WaitSeconds{0.5f};   // scaled game time: holds while the time scale is 0
//       open = true;
//       co_await NextFrame{};
//   }
//
// The body does not run until it is started; the host resumes it in the frame step for due work.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace mischief {

struct WaitSeconds {
    float seconds = 0;
};
// Unscaled time: goes on while the game is paused.
struct WaitRealSeconds {
    float seconds = 0;
};
// Scaled time like WaitSeconds, but a delay of 0 (or less) still waits one frame, so a routine that
// "waits, then acts" never acts in the frame that started it.
struct Delay {
    float seconds = 0;
};
struct NextFrame {};
struct NextFixedStep {};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, Frame, FixedStep };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds w) { return set(WaitKind::Seconds, w.seconds); }
        std::suspend_always await_transform(WaitRealSeconds w) {
            return set(WaitKind::RealSeconds, w.seconds);
        }
        std::suspend_always await_transform(Delay d) {
            return d.seconds > 0 ? set(WaitKind::Seconds, d.seconds) : set(WaitKind::Frame, 0);
        }
        std::suspend_always await_transform(NextFrame) { return set(WaitKind::Frame, 0); }
        std::suspend_always await_transform(NextFixedStep) { return set(WaitKind::FixedStep, 0); }

      private:
        std::suspend_always set(WaitKind k, float s) {
            wait = k;
            seconds = s;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace mischief
