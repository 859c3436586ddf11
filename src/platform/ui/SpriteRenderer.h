// A sprite drawn in the 3D world as a flat quad on its object (map markers): the sprite's pixel
// size divided by its pixels-per-unit gives the quad's size in world units. The renderer draws it.
#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Math.h"
#include "platform/ui/Sprite.h"

namespace mischief {

class TypeRegistry;

class SpriteRenderer : public Component {
  public:
    static void registerType(TypeRegistry& reg);

    std::shared_ptr<const Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // Size of the quad in world units (before the object's scale).
    Vec2 worldSize() const;
};

}  // namespace mischief
