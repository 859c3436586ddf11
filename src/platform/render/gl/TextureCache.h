// GL copies of the UI's CPU textures (sprites, font atlases), keyed by texture id; when a texture's
// version changes only the pixels changed since the copy was made are uploaded again. Entries unused for a while are freed. GL backend only.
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
    // Frees textures not asked for during the last `maxIdleFrames` frames.
    void endFrame(int maxIdleFrames = 300);
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        GLuint gl = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    std::unordered_map<uint32_t, Entry> entries_;
    GLuint white_ = 0;
    GLuint softDot_ = 0;
    long frame_ = 0;
};

}  // namespace mischief
