// A set of immediate-mode GUI styles (asset kind "GuiSkin": "skins/<name>.json" under the assets
// folder, fields as in GuiStyle; missing styles keep the default skin's).
#pragma once

#include <memory>
#include <string>

#include "platform/ui/GuiStyle.h"

namespace mischief {

class TypeRegistry;

struct GuiSkin {
    static constexpr const char* kAssetKind = "GuiSkin";
    static void registerType(TypeRegistry& reg);

    GuiStyle box;
    GuiStyle button;
    GuiStyle label;
    GuiStyle textField;
    GuiStyle textArea;

    static const GuiSkin& defaultSkin();
    // Parses skin JSON; throws std::runtime_error naming `name` and the bad field.
    static std::shared_ptr<GuiSkin> parse(const std::string& json, const std::string& name);
};

}  // namespace mischief
