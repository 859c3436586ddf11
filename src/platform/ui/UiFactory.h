// Builds UI objects in code (the test adverts, generated list rows): rectangles, pictures, labels
// and buttons in the colours of ui::palette(). Scenes are data; this is only for UI made at run time.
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

// A rectangle under `parent`: anchors, pivot, position and size in canvas units.
SceneObject& rect(SceneObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                  Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// A rectangle filling its parent.
SceneObject& fill(SceneObject& parent, const std::string& name);
Image& image(SceneObject& o, Color color, const std::string& sprite = {});
Text& text(SceneObject& o, const std::string& value, int size, Color color, bool bold = false);
// A rounded button with a centred label (0: sized from the height); `onClick` runs after the
// scene's action list.
Button& button(SceneObject& parent, const std::string& name, const std::string& label, Vec2 anchor,
               Vec2 position, Vec2 size, Color color, std::function<void()> onClick, int labelSize = 0);

}  // namespace ui
}  // namespace mischief
