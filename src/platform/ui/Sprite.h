// A named picture for UI images and sprite renderers: a region of a texture with a size in pixels
// and an optional nine-slice border.
//
// Asset kind "Sprite": a PNG file "sprites/<name>.png" under the assets folder when there is one,
// otherwise one of the built-in generated shapes (see SpriteShapes.h); an unknown name loads as
// nothing and the image draws a plain rectangle.
#pragma once

#include <memory>
#include <string>

#include "core/Math.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiRect.h"

namespace mischief {

class Sprite {
  public:
    static constexpr const char* kAssetKind = "Sprite";

    std::string name;
    std::shared_ptr<const Texture> texture;
    // Region of the texture in texture coordinates (0,0 bottom-left).
    UiRect uv{0, 0, 1, 1};
    // Size of the region in pixels: the size an image takes when told to fit its sprite.
    Vec2 size{0, 0};
    // Nine-slice border in pixels: left, bottom, right, top. Zero means no slicing.
    Vec4 border{0, 0, 0, 0};
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};

    // Alpha of the picture at a point given in the sprite's own 0..1 coordinates.
    float alphaAt(Vec2 local01) const;

    // A sprite showing all of `texture`.
    static std::shared_ptr<Sprite> whole(std::shared_ptr<const Texture> texture, std::string name);
};

}  // namespace mischief
