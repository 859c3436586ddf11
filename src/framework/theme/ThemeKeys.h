// Reading the stored theme back: the channel letters of the colour keys and a checked read that
// falls back to the palette's default theme for a colour that was never published or is broken.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Math.h"

namespace mischief {

class Preferences;

namespace ThemeKeys {

inline constexpr std::array<std::string_view, 4> kChannels = {"R", "G", "B", "A"};

// The colour stored under prefix + "R", "G", "B", "A". A channel that is missing takes the default
// theme's value; one that is not a number from 0 to 1 does too, with one warning per key and run.
Color read(const Preferences& prefs, std::string_view prefix);
// The four keys of a colour: prefix + "R", "G", "B", "A".
const std::array<std::string, 4>& keysOf(std::string_view prefix);
// The default theme's colour for one of the four prefixes (white for any other).
Color defaultFor(std::string_view prefix);
// Forgets which keys were warned about (tests).
void resetWarnings();

}  // namespace ThemeKeys
}  // namespace mischief
