// A TrueType font (asset kind "Font") with a glyph atlas that is filled on demand for each pixel
// size the UI asks for, and the metrics text layout needs.
//
// Names: "DejaVuSans", "DejaVuSans-Bold", a file "fonts/<name>.ttf" under the assets folder, or an
// absolute .ttf path. A font that cannot be found falls back to the default font with a warning.
// Depends on core only (stb stays in stb/Font.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Math.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiRect.h"

namespace mischief {

struct Glyph {
    float advance = 0;  // pixels to the next pen position
    Vec2 offset{0, 0};  // quad's bottom-left relative to the pen on the baseline (y up)
    Vec2 size{0, 0};    // quad size in pixels
    UiRect uv;          // region of the atlas
};

class Font {
  public:
    static constexpr const char* kAssetKind = "Font";

    ~Font();
    // Reads a .ttf file; nullptr when it cannot be read or parsed.
    static std::shared_ptr<Font> loadFile(const std::string& path, const std::string& name);
    // By asset name: "fonts/<name>.ttf" under `assetsRoot`, the system's DejaVu folder, or a path
    // ending in ".ttf"; nullptr when none of them exists.
    static std::shared_ptr<Font> load(const std::string& name, const std::string& assetsRoot);
    // DejaVu Sans from the system, or, when that is missing too, a small built-in block font
    // (with a warning).
    static std::shared_ptr<const Font> defaultFont();
    static std::shared_ptr<const Font> defaultBoldFont();
    // The block font that needs no file (each glyph a simple drawn shape; always available).
    static std::shared_ptr<Font> builtin();

    const std::string& name() const { return name_; }
    bool isBuiltin() const { return builtin_; }

    // Metrics in pixels at `pixelSize` (the text's font size times the canvas scale).
    float ascent(float pixelSize) const;
    float descent(float pixelSize) const;  // negative: below the baseline
    float lineHeight(float pixelSize) const;
    float advance(char32_t c, float pixelSize) const;
    float kerning(char32_t a, char32_t b, float pixelSize) const;

    // Rasterises the glyph into the atlas when it is not there yet. Sizes are rounded to whole
    // pixels for the atlas. Copy the result: a later call may rebuild the atlas.
    const Glyph& glyph(char32_t c, float pixelSize) const;
    // The atlas texture; its version rises as glyphs are added (or it is rebuilt when full).
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    // Rises whenever any font's atlas was resized or rebuilt, which moves glyphs already placed:
    // geometry built before then must be built again.
    static uint64_t atlasGeneration();

  private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    bool builtin_ = false;
    std::shared_ptr<Texture> atlas_;
    mutable std::unordered_map<uint64_t, Glyph> glyphs_;
    // Font-unit metrics by code point and pair: looking them up in the font file is slow.
    mutable std::unordered_map<char32_t, int> advances_;
    mutable std::unordered_map<uint64_t, int> kerns_;
    mutable int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
};

}  // namespace mischief
