// A CPU-side RGBA8 image the renderer uploads: sprite sheets, the font atlas, small picture files.
//
// `id` is unique per texture for the process; `version` rises whenever the pixels change, so the
// renderer re-uploads exactly then. Loaded by name as asset kind "Texture" (PNG files under the
// assets folder). Depends on core only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"

namespace mischief {

class Texture {
  public:
    static constexpr const char* kAssetKind = "Texture";

    Texture(int width, int height, std::string name = {});

    uint32_t id() const { return id_; }
    uint64_t version() const { return version_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Row-major RGBA8, row 0 at the top of the image.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    // Call after writing through mutablePixels().
    void markChanged() { ++version_; }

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
    uint32_t id_;
    uint64_t version_ = 1;
    int width_, height_;
    std::string name_;
    std::vector<uint8_t> pixels_;
};

}  // namespace mischief
