// Where a frame's time goes, by system (input, physics, logic, animation, ui, render, audio...):
// scoped wall-clock timers the engine opens round the phases of its frame, summed per system over
// the run. Off by default, when a scope costs one test of a flag; `--profile` turns it on and
// prints table() at exit, the F1 overlay reads the last frame. Depends on nothing but the standard
// library and the Service interface.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace mischief {

class Service;

class FrameProfiler {
  public:
    using Clock = std::chrono::steady_clock;

    // The engine's own phases; services are charged under their names ("physics", "ui", ...).
    static constexpr const char* kInput = "input";             // the driver's events, a script's steps
    static constexpr const char* kLogic = "logic";             // component hooks, delayed calls, routines
    static constexpr const char* kGui = "gui";                 // the immediate-mode GUI hooks
    static constexpr const char* kEndOfFrame = "end of frame";  // removals, preferences
    static constexpr const char* kSceneLoad = "scene load";     // building a scene and making it live

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }

    // Charges the time from construction to destruction to `system` (a name that outlives the
    // profiler: a literal or a service's name). Scopes do not nest: time spent in an inner scope
    // would be counted twice.
    class Scope {
      public:
        Scope(FrameProfiler& profiler, const char* system)
            : profiler_(profiler.enabled_ ? &profiler : nullptr), system_(system) {
            if (profiler_) start_ = Clock::now();
        }
        // A service's phase, charged to the service's name (read only while profiling).
        Scope(FrameProfiler& profiler, const Service& service);
        ~Scope() {
            if (profiler_) profiler_->charge(system_, Clock::now() - start_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        FrameProfiler* profiler_;
        const char* system_;
        Clock::time_point start_;
    };

    // Round one whole frame. Time charged between frames (the driver pumping events) counts
    // toward the next frame; what the frame spends outside any scope shows as "other".
    class FrameScope {
      public:
        explicit FrameScope(FrameProfiler& profiler);
        ~FrameScope();
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;

      private:
        FrameProfiler* profiler_;
        Clock::time_point start_;
    };

    struct Row {
        std::string system;
        double msPerFrame = 0;
        double percent = 0;  // of the whole frame
    };
    // Every system charged so far, costliest first, "other" last; ms per profiled frame.
    std::vector<Row> rows() const;
    // The same for the last profiled frame alone.
    std::vector<Row> lastFrameRows() const;
    // A frame far over the others (a scene load, a first draw) hides in the mean: the slowest are
    // kept whole, slowest first.
    struct SlowFrame {
        long frame = 0;  // 1 for the first profiled frame
        double ms = 0;
        std::vector<Row> rows;
    };
    static constexpr size_t kSlowFramesKept = 8;
    const std::vector<SlowFrame>& slowestFrames() const { return slowest_; }
    // rows() as a text table with a heading line, then the slowest frames, for the terminal.
    std::string table() const;

    long frames() const { return frames_; }
    double msPerFrame() const { return frames_ ? totalMs_ / static_cast<double>(frames_) : 0; }
    double lastFrameMs() const { return lastFrameMs_; }
    void reset();

  private:
    struct Section {
        const char* name;
        double totalMs = 0;    // over every profiled frame
        double currentMs = 0;  // in the frame being profiled
        double lastMs = 0;     // in the last finished frame
    };
    void charge(const char* system, Clock::duration spent);
    void finishFrame(double frameMs);
    void keepIfSlow();
    std::vector<Row> rowsOf(double Section::*field, double frameMs, double perFrame) const;

    std::vector<Section> sections_;
    std::vector<SlowFrame> slowest_;
    double totalMs_ = 0;
    double lastFrameMs_ = 0;
    double betweenFramesMs_ = 0;  // charged since the last frame ended, outside a frame
    long frames_ = 0;
    bool enabled_ = false;
    bool inFrame_ = false;
};

}  // namespace mischief
