// The game's wall clock in local time, for everything that counts hours between launches and
// claims (daily rewards, the rating prompt). One place to read "now", so a test or a scripted run
// can set the date (`--clock "2027-01-05 09:00:00"`) and step through days without waiting: once
// set, the clock runs on with the engine's unscaled time from that moment.
// Stored dates are the text "YYYY-MM-DD HH:MM:SS" in local time; format() and parse() are the pair.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mischief::LocalClock {

// Seconds since the epoch.
using Stamp = std::int64_t;

Stamp now();
// The date-time text of now().
std::string nowText();

// From here on now() starts at `at` and advances with the current engine's unscaled time.
void set(Stamp at);
// Moves a set clock (or the real one, which then becomes set) forward by `hours`.
void advanceHours(double hours);
// Back to the system clock.
void reset();
bool isSet();

std::string format(Stamp at);
// Reads the form format() writes; nothing for any other text.
std::optional<Stamp> parse(const std::string& text);
// Hours from `from` to `to` (negative when `to` is earlier).
double hoursBetween(Stamp from, Stamp to);

}  // namespace mischief::LocalClock
