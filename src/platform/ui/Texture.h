// A CPU-side RGBA8 image the renderer uploads: sprite sheets, the font atlas, small picture files.
//
// `id` is unique per texture for the process; `version` rises whenever the pixels change, so the
// renderer re-uploads exactly then, and changedSince() says which pixels it needs: a glyph added
// to a font atlas costs the upload of that glyph, not of the atlas. Loaded by name as asset kind
// "Texture" (PNG files under the assets folder). Depends on core only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"

namespace mischief {

// A rectangle of whole pixels, row 0 at the top of the image.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

class Texture {
  public:
    static constexpr const char* kAssetKind = "Texture";

    Texture(int width, int height, std::string name = {});
    ~Texture();
    // One texture per id: a copy would share the id and outlive it.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint32_t id() const { return id_; }
    // Whether the texture of `id` still exists, so a renderer knows when its copy can go, and how
    // many textures have gone so far, so it looks only when that moved.
    static bool exists(uint32_t id);
    static uint64_t destructions();
    uint64_t version() const { return version_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Row-major RGBA8, row 0 at the top of the image.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    // Call after writing through mutablePixels(): the whole image changed...
    void markChanged();
    // ...or only `region` (clipped to the image) did.
    void markChanged(const PixelRect& region);
    // The pixels changed after `version` (an earlier value of version()): empty when none did,
    // the whole image when the change is too far back to say or the image was resized.
    PixelRect changedSince(uint64_t version) const;

    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // Alpha at texture coordinates (0,0 bottom-left, 1,1 top-right), nearest texel; 0 outside.
    float alphaAt(Vec2 uv) const;
    void resize(int width, int height);

    // Decodes a PNG (or any format the image decoder knows); throws std::runtime_error naming `name`.
    static std::shared_ptr<Texture> decode(const std::vector<uint8_t>& bytes, const std::string& name);
    // Loads "<assets>/<name>.png" (or `name` as given when it has an extension); nullptr when absent.
    static std::shared_ptr<Texture> loadFile(const std::string& path, const std::string& name);

  private:
    struct Change {
        uint64_t version;
        PixelRect region;
    };
    // How many region changes changedSince() can look back over.
    static constexpr size_t kKeptChanges = 256;

    uint32_t id_;
    uint64_t version_ = 1;
    uint64_t wholeChangeVersion_ = 1;  // the latest version at which every pixel changed
    std::vector<Change> changes_;      // the region changes since then, oldest first
    int width_, height_;
    std::string name_;
    std::vector<uint8_t> pixels_;
};

}  // namespace mischief
