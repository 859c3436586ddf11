// Where text (or a layout group's children) sits inside its rectangle.
#pragma once

namespace mischief {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along each axis (y up: "Upper" is 1).
inline float anchorX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
inline float anchorY(TextAnchor a) {
    return 1.f - static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace mischief
