// A UI picture: a sprite (or a plain rectangle when none) tinted by its colour, drawn simple,
// nine-sliced or filled.
//
// Filling (`type` Filled) shows `fillAmount` (0..1) of the picture, cut horizontally, vertically or
// radially from `fillOrigin`. With `alphaHitTestMinimumThreshold` above 0, a touch only hits where
// the sprite's alpha reaches the threshold.
#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace mischief {

class TypeRegistry;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right. Radial180: the edge 0 bottom, 1 left, 2 top, 3 right.
// Radial360: the start 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Origin0, Origin1, Origin2, Origin3 };

class Image : public Graphic {
  public:
    static void registerType(TypeRegistry& reg);

    std::shared_ptr<const Sprite> sprite;
    // "imageType" in scene data, where "type" already names the component's type.
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0;

    // Sets the sprite by asset name; an unknown name clears it (with the loader's warning).
    void setSpriteByName(const std::string& name);
    // Makes the rectangle the sprite's pixel size.
    void setNativeSize();

    bool hitTest(Vec2 local, const UiRect& rect) const override;
    void draw(UiDrawList& list, const UiDrawContext& ctx) const override;
};

}  // namespace mischief
