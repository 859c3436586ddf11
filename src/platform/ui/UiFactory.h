// Builds UI objects in code (the test adverts, generated list rows): rectangles, pictures, labels
// and buttons in the colours of ui::palette(). Scenes are data; this is only for UI made at run time.
// A piece given a `Role` takes the player's colour theme like the menus around it: the game installs
// a themer that paints each role (without one the piece keeps the colour it was made with).
#pragma once

#include <functional>
#include <string>

#include "core/Math.h"
#include "platform/ui/UiPalette.h"

namespace mischief {

class Button;
class Image;
class SceneObject;
class Text;

namespace ui {

// What a piece of code-built UI is in its menu. `Fixed` keeps its own colour (dims, icons, values).
enum class Role {
    Fixed,
    MainButton,   // PLAY, BUY, OK: the theme's main colour
    Button,       // another button on the background
    PanelButton,  // another button on a panel: shows darker than the panel
    Panel,        // a panel, card or list row
    Text,         // a title or body text on the background
    PanelText,    // a text on a panel
};

// Paints `object` (an image, a button or a text) for `role`, now and whenever the theme changes.
using Themer = void (*)(SceneObject& object, Role role);
void setThemer(Themer themer);
// Hands `object` to the installed themer; nothing for `Fixed` or without a themer.
void theme(SceneObject& object, Role role);

// A rectangle under `parent`: anchors, pivot, position and size in canvas units.
SceneObject& rect(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                  Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// A rectangle filling its parent.
SceneObject& fill(SceneObject& parent, const std::string& name);
Image& image(SceneObject& o, Color color, const std::string& sprite = {}, Role role = Role::Fixed);
Text& text(SceneObject& o, const std::string& value, int size, Color color, bool bold = false,
           Role role = Role::Fixed);
// A rounded button with a centred label (0: sized from the height); `onClick` runs after the
// scene's action list. A themed button's picture is white (grey on a panel) for the theme's colour
// states to tint, and its label takes the button's text colour; `color` is then the colour shown
// until the theme is first painted.
Button& button(SceneObject& parent, const std::string& name, const std::string& label, Vec2 anchor,
               Vec2 position, Vec2 size, Color color, std::function<void()> onClick, int labelSize = 0,
               Role role = Role::Fixed);

}  // namespace ui
}  // namespace mischief
