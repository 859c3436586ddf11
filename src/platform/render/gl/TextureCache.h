// GL copies of the UI's CPU textures (sprites, font atlases), keyed by texture id; when a texture's
// version changes only the pixels changed since the copy was made are uploaded again. A copy is
// freed when its texture is gone, not when it sits unused: a font atlas off screen for a while
// would otherwise be sent whole again when text comes back. GL backend only.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace mischief {

class Texture;

class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for `texture` (uploaded if new or changed); the white texel for null.
    GLuint get(const Texture* texture);
    GLuint white() const { return white_; }
    // A soft round spot for particles.
    GLuint softDot() const { return softDot_; }
    // Frees the copies of textures that no longer exist.
    void endFrame();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        GLuint gl = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<uint32_t, Entry> entries_;
    GLuint white_ = 0;
    GLuint softDot_ = 0;
    uint64_t destructionsSeen_ = 0;  // of Texture::destructions(), at the last look
};

}  // namespace mischief
