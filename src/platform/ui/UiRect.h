// Axis-aligned rectangle in pixels or canvas units, shared by the retained UI, its draw list and
// the immediate-mode GUI. Header only; depends on core/Math.h alone.
#pragma once

#include <algorithm>

#include "core/Math.h"

namespace mischief {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UiRect fromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    UiRect intersect(const UiRect& o) const {
        Vec2 lo = glm::max(min(), o.min()), hi = glm::min(max(), o.max());
        return fromMinMax(lo, glm::max(lo, hi));
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace mischief
