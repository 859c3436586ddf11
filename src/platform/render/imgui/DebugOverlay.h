// The F1 debug overlay: frame time, renderer counters, quality, the object tree (with active
// toggles) and collider outlines from the physics service. Drawn with Dear ImGui; no ImGui types
// in this header.
#pragma once

#include <array>

namespace mischief {

class Engine;
struct RenderStats;

class DebugOverlay {
  public:
    void recordFrame(float milliseconds);
    // Draws the overlay windows; returns true when the pointer is over one of them.
    bool draw(Engine& engine, const RenderStats& stats, float pointsPerPixel);

  private:
    std::array<float, 120> frameMs_{};
    int next_ = 0;
    int count_ = 0;
    bool colliders_ = false;
    bool tree_ = true;
};

}  // namespace mischief
