// The F1 debug overlay: frame time (history and histogram), the frame's cost by system from the
// engine's profiler, renderer counters, quality, the object tree (with active toggles) and collider
// outlines from the physics service. Drawn with Dear ImGui; no ImGui types in this header.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace mischief {

class Engine;
struct RenderStats;

class DebugOverlay {
  public:
    void recordFrame(float milliseconds);
    // Draws the overlay windows; returns true when the pointer is over one of them.
    bool draw(Engine& engine, const RenderStats& stats, float pointsPerPixel);

  private:
    // Frame times of the history in buckets of kBucketMs, the last bucket open-ended.
    static constexpr float kBucketMs = 2;
    static constexpr int kBuckets = 17;
    void drawFrameTimes();
    void drawSystems(Engine& engine);

    struct SystemCost {
        std::string name;
        float ms = 0;  // smoothed over recent frames
    };
    std::array<float, 120> frameMs_{};
    std::vector<SystemCost> systems_;
    int next_ = 0;
    int count_ = 0;
    bool colliders_ = false;
    bool tree_ = true;
};

}  // namespace mischief
