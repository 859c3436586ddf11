// Stored theme colours, checked.
#include "framework/theme/ThemeKeys.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <variant>

#include "core/Log.h"
#include "core/Preferences.h"
#include "framework/base/PrefKeys.h"
#include "framework/theme/UI_Palette.h"

namespace mischief::ThemeKeys {

namespace {

// Turns the loosely typed preferences store into colours that are always usable. A read gets the
// four key names from keysOf, checks each stored channel with readChannel, and fills each gap from
// the palette's default theme. The set returned here lasts for the whole run and is shared by all
// reads, so a broken key is reported once and not every frame.
std::set<std::string, std::less<>>& warned() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

std::string shortNumber(float v) {
    char buf[32];
    // Three significant digits keep the warning readable: 0.33333 prints as 0.333.
    std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(v));
    return buf;
}

float channel(const Color& c, int i) {
    // The index follows the order of kChannels, R, G, B, A; anything past 2 gives alpha.
    return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
}

// The stored number, or nothing for a missing key or a value that is not a number in 0..1.
bool readChannel(const Preferences& prefs, const std::string& key, float& out, bool& malformed) {
    // A missing key returns false with this flag still clear, which lets the caller stay silent
    // about it; `out` is written only on success.
    malformed = false;
    auto it = prefs.all().find(key);
    if (it == prefs.all().end()) return false;
    float v = 0;
    if (auto* f = std::get_if<float>(&it->second))
        v = *f;
    else if (auto* i = std::get_if<int>(&it->second))
        v = static_cast<float>(*i);
    else {
        malformed = true;
        return false;
    }
    // Written as a negated range test so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(v >= 0.f && v <= 1.f)) {
        malformed = true;
        return false;
    }
    out = v;
    return true;
}

}  // namespace

Color defaultFor(std::string_view prefix) {
    const UI_ColorBlock& d = UI_Palette::get().defaults();
    if (prefix == PrefKeys::MainColor) return d.MainColor;
    if (prefix == PrefKeys::SecondaryColor) return d.SecondaryColor;
    if (prefix == PrefKeys::TextColor) return d.TextColor;
    if (prefix == PrefKeys::SecondaryTextColor) return d.SecondaryTextColor;
    return Color{};
}

const std::array<std::string, 4>& keysOf(std::string_view prefix) {
    // Read by every themed control every frame: the sixteen theme keys are made once.
    static const std::array<std::string_view, 4> known = {PrefKeys::MainColor, PrefKeys::SecondaryColor,
                                                          PrefKeys::TextColor, PrefKeys::SecondaryTextColor};
    // Built once by the lambda called on the spot; row p belongs to known[p], so both must keep
    // the same order.
    static const auto table = [] {
        std::array<std::array<std::string, 4>, 4> keys;
        for (size_t p = 0; p < known.size(); ++p)
            for (size_t c = 0; c < kChannels.size(); ++c)
                keys[p][c] = PrefKeys::joined(known[p], kChannels[c]);
        return keys;
    }();
    for (size_t p = 0; p < known.size(); ++p)
        if (known[p] == prefix) return table[p];
    // Other prefixes share one buffer per thread: the next such call on that thread overwrites the
    // keys behind an earlier reference.
    thread_local std::array<std::string, 4> other;
    for (size_t c = 0; c < kChannels.size(); ++c) other[c] = PrefKeys::joined(prefix, kChannels[c]);
    return other;
}

Color read(const Preferences& prefs, std::string_view prefix) {
    const Color fallback = defaultFor(prefix);
    const std::array<std::string, 4>& keys = keysOf(prefix);
    float parts[4];
    for (int i = 0; i < 4; ++i) {
        const std::string& key = keys[static_cast<size_t>(i)];
        bool malformed = false;
        if (readChannel(prefs, key, parts[i], malformed)) continue;
        // Each channel falls back alone: with only G missing, the stored R, B and A are kept
        // beside the default G.
        parts[i] = channel(fallback, i);
        // insert reports true only the first time a key goes in, which limits the warning to one.
        if (malformed && warned().insert(key).second)
            Log::warning("Theme colour key \"" + key +
                         "\" does not hold a number from 0 to 1; using the default theme's value " +
                         shortNumber(parts[i]) + ".");
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

void resetWarnings() {
    warned().clear();
}

}  // namespace mischief::ThemeKeys
