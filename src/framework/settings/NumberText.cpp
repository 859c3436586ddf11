// Short number text.
#include "framework/settings/NumberText.h"

#include <cmath>
#include <cstdio>

namespace mischief {

// Prints two decimals, then strips trailing zeros and a bare point: 0.50 becomes 0.5. The point
// stops the stripping, so 100.00 gives 100.
std::string defaultNumberText(float value) {
    if (std::isnan(value)) return "NaN";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // -0.001 prints as -0.00 and arrives here as -0.
    if (s == "-0") s = "0";
    return s;
}

}  // namespace mischief
