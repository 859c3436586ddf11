// Material: strict JSON reading (a bad file is an error naming the key) and the asset loader.
#include "platform/render/Material.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "core/Assets.h"

namespace mischief {
namespace {

// Turns a material's JSON text into a shared Material and registers that as the loader for the
// material asset kind. The registered lambda maps a name to a path, reads the whole file and
// passes the text to parse(), which walks the top-level keys and sends both colours through
// readColor(). A file that cannot be opened yields null, while malformed content throws an error
// that starts with the path.
Color readColor(const nlohmann::json& j, const std::string& source, const char* key) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Every digit was checked above, so std::stoi cannot throw here. "#ff8000" gives
            // 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1.
            auto byte = [&](size_t i) {
                return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f;
            };
            return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
        }
        throw std::runtime_error(source + ": \"" + key +
                                 "\" must be \"#rrggbb\", \"#rrggbbaa\" or an array of 3 or 4 numbers");
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw std::runtime_error(source + ": \"" + key + "\" must be an array of 3 or 4 numbers");
    for (auto& v : j)
        if (!v.is_number()) throw std::runtime_error(source + ": \"" + key + "\" must hold numbers only");
    // Array components are taken as they are, so they may exceed 1, which the hex form cannot.
    return Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                 j.size() == 4 ? j[3].get<float>() : 1.f};
}

}  // namespace

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

std::shared_ptr<const Material> Material::parse(const std::string& text, const std::string& source) {
    // The false turns off the library's exceptions; a syntax error comes back as a discarded value
    // and can be reported with the source name.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(source + ": not valid JSON");
    if (!j.is_object()) throw std::runtime_error(source + ": a material is a JSON object");
    auto m = std::make_shared<Material>();
    for (auto& [key, value] : j.items()) {
        if (key == "color")
            m->color = readColor(value, source, "color");
        else if (key == "emission")
            m->emission = readColor(value, source, "emission");
        else if (key == "floats") {
            if (!value.is_object())
                throw std::runtime_error(source + ": \"floats\" must be an object of numbers");
            for (auto& [name, f] : value.items()) {
                if (!f.is_number())
                    throw std::runtime_error(source + ": floats/" + name + " must be a number");
                m->floats[name] = f.get<float>();
            }
        } else {
            throw std::runtime_error(source + ": unknown key \"" + key +
                                     "\" (expected color, emission, floats)");
        }
    }
    return m;
}

void Material::registerLoader(Assets& assets) {
    assets.registerKind(kAssetKind, [&assets](const std::string& name) -> std::shared_ptr<const void> {
        const std::string path = assets.pathOf("materials/" + name + ".json");
        std::ifstream in(path);
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = parse(text.str(), path);
        // parse() returns a pointer to const, so the name is set on a copy. It comes from the
        // asset request, since "name" is not an accepted key.
        auto named = std::make_shared<Material>(*parsed);
        named->name = name;
        return named;
    });
}

}  // namespace mischief
