// Number formatting shared by the prank components' log lines and displays.
#pragma once

#include <string>

namespace mischief {

// Up to seven significant digits, no trailing zeros: "0.25", "112", "1.5e-05".
std::string formatFloat(float value);

}  // namespace mischief
