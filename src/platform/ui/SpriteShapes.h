// The built-in sprites the UI draws with when no picture file is given: shapes and icons drawn
// procedurally (anti-aliased) into small textures. White on transparent, so an image's colour
// tints them. Depends on core only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace mischief {

class SpriteShapes {
  public:
    // Names: "RoundedRect", "Circle", "Ring", "Arrow", "Triangle", "Knob", "CheckMark", "Lock",
    // "Star", "Coin", "Diamond", "Heart", "Pause", "Play", "Back", "Gear", "White" (a plain square,
    // the default for images without a sprite). Matching ignores case.
    static const std::vector<std::string>& names();
    // The place of `name` in names(), -1 for an unknown name.
    static int indexOf(std::string_view name);
    // nullptr for an unknown name.
    static std::shared_ptr<Sprite> generate(std::string_view name);
};

}  // namespace mischief
