// Sprites: regions of textures.
#include "platform/ui/Sprite.h"

namespace mischief {

// Looks up a sprite's alpha through its texture region and builds sprites that cover a whole
// texture.
float Sprite::alphaAt(Vec2 local01) const {
    if (!texture) return 1;
    // A region starting at 0.5 and 0.25 wide maps local 0.4 to 0.6.
    Vec2 uvp{uv.x + local01.x * uv.width, uv.y + local01.y * uv.height};
    return texture->alphaAt(uvp);
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<const Texture> texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Moved last, because the size is read from `texture` above.
    s->texture = std::move(texture);
    return s;
}

}  // namespace mischief
