// Graphics quality level, vertical sync and target frame rate: class-wide settings the settings
// menus write and the windowed driver and renderer read each frame. Headless runs keep the values
// (so menus behave the same) and simply draw nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mischief {

struct QualityLevel {
    std::string name;
    int shadowMapSize = 0;  // 0: no shadows
    bool softShadows = false;
    int maxPointLights = 0;
    float particleBudget = 1;  // fraction of each system's particles drawn
};

class QualitySettings {
  public:
    // The levels in order, lowest first ("Very Low" .. "Ultra").
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int getQualityLevel();
    // Out-of-range levels are clamped with a warning. `applyExpensiveChanges` is accepted for the
    // callers that pass it; every change here is applied on the next frame anyway.
    static void setQualityLevel(int level, bool applyExpensiveChanges = true);
    static const QualityLevel& current();

    // 0: no vertical sync, 1: every refresh, 2: every second refresh.
    static int vSyncCount();
    static void setVSyncCount(int count);
    // Frames per second the driver paces to when not synced to the display; -1 or 0: unpaced.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Bumped on every change so the driver knows to re-apply.
    static uint64_t revision();
    // Back to the defaults (tests).
    static void reset();
};

}  // namespace mischief
