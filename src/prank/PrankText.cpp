// Number formatting for prank log lines and displays.
#include "prank/PrankText.h"

#include <cstdio>

namespace mischief {

std::string formatFloat(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

}  // namespace mischief
