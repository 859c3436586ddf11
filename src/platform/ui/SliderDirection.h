// Which way a slider or scroll bar grows from its minimum to its maximum.
#pragma once

namespace mischief {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

}  // namespace mischief
