/*
 * Keeps one process-wide table of 32 layer names, where a name's index is its layer number.
 * Lookups scan that table, and masks are built from the lookups, so a mask reflects the names in
 * force when it was made.
 */
#include "core/Layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

namespace mischief {
namespace {

// Built on first use and handed out by reference, so loading and renaming change what later
// lookups see.
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return n;
}

}  // namespace

int Layers::nameToLayer(std::string_view name) {
    const auto& n = names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::layerToName(int layer) {
    return layer >= 0 && layer < 32 ? names()[layer] : std::string{};
}

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    // Unknown names add no bit. With the built-in names, "Default" and "Water" give 1 | 16 = 17.
    for (auto n : list)
        if (int l = nameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

bool Layers::loadNames(const std::string& file) {
    std::ifstream in(file);
    if (!in) return false;
    try {
        const auto doc = nlohmann::json::parse(in);
        // Checked before the first write, so a rejected file changes nothing and the index stays
        // within the table.
        if (!doc.is_array() || doc.size() > 32) return false;
        // Entries that are not strings, and layers past the array's end, keep their current names.
        for (size_t i = 0; i < doc.size(); ++i)
            if (doc[i].is_string()) names()[i] = doc[i].get<std::string>();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

}  // namespace mischief
