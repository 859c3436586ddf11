// Which trigger opened a rating dialog, and how the two launch triggers combine.
#pragma once

namespace mischief {

enum class RatingDialogueType { None = 0, DayBased = 1, LaunchCountBased = 2, EventBaseds = 3 };
enum class ConditionType { AND = 0, OR = 1 };

}  // namespace mischief
