// 2D affine map used by UI layout: canvas-local units to screen pixels and back.
#pragma once

#include "core/Math.h"

namespace mischief {

struct UiAffine {
    // x' = a*x + c*y + tx ; y' = b*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    UiAffine operator*(const UiAffine& o) const;
    bool operator==(const UiAffine&) const = default;
    UiAffine inverse() const;
    static UiAffine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UiAffine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static UiAffine rotate(float degrees);
};

}  // namespace mischief
