// Local wall clock with a settable start for tests and scripted runs.
#include "framework/base/LocalClock.h"

#include <cstdio>
#include <ctime>

#include "core/Engine.h"

namespace mischief::LocalClock {

namespace {

// While `set` is false the other two fields mean nothing and now() follows the engine or the
// system. `base` and `unscaledAtSet` belong together: the first is the time shown at the moment
// the second was read.
struct Override {
    bool set = false;
    Stamp base = 0;
    double unscaledAtSet = 0;
};

Override& state() {
    static Override o;
    return o;
}

// Without a current engine this is 0, so a clock set at that point stands still at its base.
double engineSeconds() {
    Engine* e = Engine::currentOrNull();
    return e ? e->time().unscaledTime() : 0.0;
}

}  // namespace

Stamp now() {
    const Override& o = state();
    // The engine's wall clock: the real time at start, or the start a replay or --clock fixes.
    if (!o.set) {
        Engine* e = Engine::currentOrNull();
        return e ? static_cast<Stamp>(e->time().clockSeconds()) : static_cast<Stamp>(std::time(nullptr));
    }
    // Set to 1000 when the unscaled time was 5, the clock reads 1007 at 12.5: the 7.5 seconds
    // passed lose their fraction.
    const double since = engineSeconds() - o.unscaledAtSet;
    // An engine started after set() can count from a lower time; the clamp keeps the clock from
    // falling below its base.
    return o.base + static_cast<Stamp>(since > 0 ? since : 0);
}

std::string nowText() {
    return format(now());
}

void set(Stamp at) {
    Override& o = state();
    o.set = true;
    o.base = at;
    o.unscaledAtSet = engineSeconds();
}

// now() is read before set() replaces the base, so time already run is kept; 1.5 hours adds 5400
// seconds.
void advanceHours(double hours) {
    set(now() + static_cast<Stamp>(hours * 3600.0));
}

void reset() {
    state() = Override{};
}

bool isSet() {
    return state().set;
}

std::string format(Stamp at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

std::optional<Stamp> parse(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // The extra %c catches trailing text: exactly six conversions means the seconds were the last
    // thing read, while "09:00:00x" gives seven and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    std::tm local{};
    local.tm_year = y - 1900;
    local.tm_mon = mo - 1;
    local.tm_mday = d;
    local.tm_hour = h;
    local.tm_min = mi;
    local.tm_sec = s;
    local.tm_isdst = -1;  // let the library decide for that date
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<Stamp>(t);
}

double hoursBetween(Stamp from, Stamp to) {
    return static_cast<double>(to - from) / 3600.0;
}

}  // namespace mischief::LocalClock
