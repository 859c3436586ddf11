// Shared, immutable surface description loaded from assets/materials/<name>.json, for renderers
// that want one look across many objects (a glow, a beam, a team colour). No GL here.
//
// File format: {"color": [r, g, b, a], "emission": [r, g, b], "floats": {"_Glossiness": 0.5}}.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Math.h"

namespace mischief {

class Assets;

class Material {
  public:
    static constexpr const char* kAssetKind = "material";

    std::string name;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    std::map<std::string, float, std::less<>> floats;

    float getFloat(std::string_view property, float fallback = 0) const;
    bool hasFloat(std::string_view property) const { return floats.find(property) != floats.end(); }

    // Parses the JSON text of a material; throws std::runtime_error naming `source` when malformed.
    static std::shared_ptr<const Material> parse(const std::string& text, const std::string& source);
    // Registers the "material" loader (assets/materials/<name>.json).
    static void registerLoader(Assets& assets);
};

}  // namespace mischief
