// Numbers as a player reads them on a label and as log lines print them: the shortest text that
// gives the number back to two decimals ("0.75", "1", "0.05"), without trailing zeros.
#pragma once

#include <string>

namespace mischief {

std::string defaultNumberText(float value);

}  // namespace mischief
