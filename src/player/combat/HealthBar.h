// Health as the fight levels keep it: a bar is a scene object whose local x scale grows with
// damage, and an x scale of kDeadScale or more means its owner is dead. No hit points behind it.
#pragma once

#include <cstdio>
#include <string>

#include "core/SceneObject.h"
#include "core/Transform.h"

namespace mischief::HealthBar {

inline constexpr float kDeadScale = 2;

// Grows the bar's x scale by `damage`; returns the new x scale (0 when there is no bar).
inline float grow(SceneObject* bar, float damage) {
    if (!bar) return 0;
    Vec3 s = bar->transform().localScale();
    s.x += damage;
    bar->transform().setLocalScale(s);
    return s.x;
}

inline float scaleOf(const SceneObject* bar) { return bar ? bar->transform().localScale().x : 0; }

inline bool isDead(const SceneObject* bar) { return bar && scaleOf(bar) >= kDeadScale; }

// A scale as the log lines show it: "1.2", "0.03", "2".
inline std::string text(float scale) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(scale));
    return buf;
}

}  // namespace mischief::HealthBar
