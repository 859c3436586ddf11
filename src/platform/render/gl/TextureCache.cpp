// GL textures for CPU textures: upload what changed since the last upload, release when gone.
#include "platform/render/gl/TextureCache.h"

#include <cmath>
#include <vector>

#include "platform/ui/Texture.h"

namespace mischief {
namespace {

GLuint makeTexture(int w, int h, const uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 exists. The default minifying filter expects mipmaps, and without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Only the rows and columns of `region` go to the GPU: a glyph added to a 2048-pixel font atlas is a
// few hundred bytes, the atlas 16 MB.
void uploadRegion(GLuint gl, const Texture& texture, const PixelRect& region) {
    if (region.empty()) return;
    glBindTexture(GL_TEXTURE_2D, gl);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Makes GL step a full texture row between lines of the region, so the pixels can be read in
    // place without packing them first.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
    // Byte offset of the region's first pixel: in a texture 2048 wide, a region at (10, 3) starts
    // at (3 * 2048 + 10) * 4 = 24616.
    const size_t first = (static_cast<size_t>(region.y) * static_cast<size_t>(texture.width()) +
                          static_cast<size_t>(region.x)) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, texture.pixels().data() + first);
    // Row length is context state, and makeTexture() and get() upload tightly packed rows without
    // setting it, so it must go back to 0.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace

TextureCache::TextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
    const int n = 64;
    std::vector<uint8_t> dot(static_cast<size_t>(n * n * 4), 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Alpha is 1 at the centre, 0.5 at r = 0.5 and 0 at the rim. The test on r matters in
            // the corners, where the formula would rise again. RGB stays white so that the vertex
            // colour alone tints the dot.
            float a = r >= 1 ? 0 : (1 - r) * (1 - r) * (1 + 2 * r);  // smooth falloff to the rim
            dot[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    softDot_ = makeTexture(n, n, dot.data());
}

// The GL context must still be current here.
TextureCache::~TextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.gl);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &softDot_);
}

// Can bind a texture on the active unit while uploading, and does not bind on a cache hit, so
// callers have to bind the returned name themselves. A texture with no area or too few pixels gets
// the white texel, which keeps the upload from reading past its data.
GLuint TextureCache::get(const Texture* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0 ||
        texture->pixels().size() < static_cast<size_t>(texture->width() * texture->height() * 4))
        return white_;
    Entry& e = entries_[texture->id()];
    if (e.gl && e.version == texture->version()) return e.gl;
    if (!e.gl) {
        e.gl = makeTexture(texture->width(), texture->height(), texture->pixels().data());
    } else if (e.width != texture->width() || e.height != texture->height()) {
        // New storage goes under the same GL name, so a name returned earlier remains valid after
        // a resize.
        glBindTexture(GL_TEXTURE_2D, e.gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
    } else {
        uploadRegion(e.gl, *texture, texture->changedSince(e.version));
    }
    e.version = texture->version();
    e.width = texture->width();
    e.height = texture->height();
    return e.gl;
}

void TextureCache::endFrame() {
    const uint64_t destructions = Texture::destructions();
    // Entries can only go stale when a texture is destroyed, so an unchanged count spares the walk
    // over the whole map.
    if (destructions == destructionsSeen_) return;
    destructionsSeen_ = destructions;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!Texture::exists(it->first)) {
            glDeleteTextures(1, &it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace mischief
