/*
 * Turns a sprite's pixel size into scene units and registers the component's fields on top of
 * Renderer's.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "core/TypeRegistry.h"
#include "platform/ui/Sprite.h"

namespace mischief {

Vec2 SpriteRenderer::size() const {
    if (!sprite) return {0, 0};
    // The floor prevents division by zero or a negative: 200 pixels at 100 per unit give 2.
    float ppu = std::max(sprite->pixelsPerUnit, 1e-3f);
    return sprite->size / ppu;
}

void SpriteRenderer::registerType(TypeRegistry& reg) {
    reg.type<SpriteRenderer>("SpriteRenderer")
        .base<Renderer>()
        .field("sprite", &SpriteRenderer::sprite)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace mischief
