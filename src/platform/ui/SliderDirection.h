// Which way a slider or scroll bar grows from its minimum to its maximum.
#pragma once

namespace mischief {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// The rectangle axis the value runs along: 0 (x) for the horizontal directions, 1 (y) otherwise.
inline int axisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
// Whether the value grows towards the axis's minimum edge.
inline bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace mischief
