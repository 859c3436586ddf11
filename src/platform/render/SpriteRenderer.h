// Draws a UI sprite as a flat picture in the 3D scene (map markers, decals), tinted and flipped.
// At scale 1 the picture is its pixel size divided by the sprite's pixels per unit. No GL here.
#pragma once

#include <memory>

#include "core/Math.h"
#include "platform/render/Renderer.h"

namespace mischief {

class Sprite;
class TypeRegistry;

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;  // empty draws nothing
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  // among transparent things at equal distance, higher draws later

    // World-unit size at scale 1 (zero without a sprite).
    Vec2 size() const;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
