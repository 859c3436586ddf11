// Builds UI objects in code (the test adverts, generated list rows): rectangles, pictures, labels
// and buttons with the game's palette. Scenes are data; this is only for UI made at run time.
#pragma once

#include <functional>
#include <string>

#include "core/Math.h"

namespace mischief {

class Button;
class Image;
class SceneObject;
class Text;

namespace ui {

// The game's palette.
inline constexpr Color kNight{0.106f, 0.122f, 0.231f, 1};  // backgrounds
inline constexpr Color kPanel{0.165f, 0.184f, 0.353f, 1};  // cards and panels
inline constexpr Color kOrange{1.0f, 0.549f, 0.102f, 1};   // main buttons
inline constexpr Color kTeal{0.094f, 0.718f, 0.627f, 1};   // second buttons
inline constexpr Color kRed{0.910f, 0.290f, 0.373f, 1};    // back, no, close
inline constexpr Color kSun{1.0f, 0.824f, 0.247f, 1};      // titles
inline constexpr Color kSnow{0.957f, 0.957f, 0.973f, 1};   // body text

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
