// The game's palette: the named themes a player can choose from, read once from the resource
// "UiPalette" (assets/resources/UiPalette.json). This file is the one place theme colours are
// kept; scenes and the scene generator take their control colours from it.
#pragma once

#include <string>
#include <vector>

#include "framework/theme/UI_ColorBlock.h"

namespace mischief {

class Engine;
class TypeRegistry;

struct UI_Theme {
    std::string Name;
    UI_ColorBlock Colors;

    static void registerType(TypeRegistry& reg);
};

struct UI_Palette {
    std::vector<UI_Theme> Themes;
    // The theme shown until a player picks one; also the fallback for unreadable stored colours.
    int DefaultTheme = 0;

    // The default theme's colours (plain white when the palette is empty).
    const UI_ColorBlock& defaults() const;
    // Index of the theme called `name`; -1 when there is none.
    int find(const std::string& name) const;

    // Loaded on first use from the current engine's assets; reload() reads the file again.
    static const UI_Palette& get();
    static void reload(Engine& engine);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
