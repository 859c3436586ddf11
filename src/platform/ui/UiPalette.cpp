#include "platform/ui/UiPalette.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace mischief::ui {

namespace {

Palette& current() {
    static Palette p;
    return p;
}

std::optional<Color> hexColour(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int byte = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char h = s[j];
            const int digit = h >= '0' && h <= '9' ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            byte = byte * 16 + digit;
        }
        c[k] = byte / 255.f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace

const Palette& palette() { return current(); }

std::string loadPalette(const std::string& file) {
    std::ifstream in(file);
    if (!in) return {};  // an assets folder without one keeps the plain colours
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        return file + ": not valid JSON: " + e.what();
    }
    if (!doc.is_object()) return file + ": expected an object of colour names";
    Palette& p = current();
    const std::pair<const char*, Color*> slots[] = {{"Night", &p.night}, {"Panel", &p.panel}, {"Orange", &p.orange},
                                                    {"Teal", &p.teal},   {"Red", &p.red},     {"Sun", &p.sun},
                                                    {"Snow", &p.snow}};
    std::string problems;
    for (const auto& [name, slot] : slots) {
        const auto it = doc.find(name);
        const std::optional<Color> c =
            it != doc.end() && it->is_string() ? hexColour(it->get<std::string>()) : std::nullopt;
        if (c)
            *slot = *c;
        else
            problems += std::string(problems.empty() ? "" : "; ") + name + ": expected \"#rrggbb\" or \"#rrggbbaa\"";
    }
    return problems.empty() ? problems : file + ": " + problems;
}

}  // namespace mischief::ui
