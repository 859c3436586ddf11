// The 32 object layers and their names (assets/resources/Layers.json), and layer masks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace mischief {

class Layers {
  public:
    // -1 when no layer has that name.
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);
    static uint32_t mask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    // Replaces the names from a JSON array of up to 32 strings; false if the file is unusable.
    static bool loadNames(const std::string& file);
    static void setName(int layer, std::string name);
};

// A set of layers, the form physics queries take. Scene data writes it by layer name:
// ["Ground", "Default"], {"allBut": ["Player"]}, "Everything" or "Nothing".
struct LayerMask {
    uint32_t bits = Layers::kEverything;

    bool contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace mischief
