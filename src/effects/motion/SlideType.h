// The side a sliding window (UI_SlideIn) enters from.
#pragma once

namespace mischief {

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

}  // namespace mischief
