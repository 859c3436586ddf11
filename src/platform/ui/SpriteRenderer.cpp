// World-space sprite: registration and its size in world units.
#include "platform/ui/SpriteRenderer.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Registers the world sprite's fields and works out its quad size from pixels and pixels-per-unit.
void SpriteRenderer::registerType(TypeRegistry& reg) {
    reg.type<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

Vec2 SpriteRenderer::worldSize() const {
    // Falls back to a unit quad and avoids dividing by zero; otherwise 200x100 pixels at 100 per
    // unit give 2x1.
    if (!sprite || sprite->pixelsPerUnit <= 0) return {1, 1};
    return sprite->size / sprite->pixelsPerUnit;
}

}  // namespace mischief
