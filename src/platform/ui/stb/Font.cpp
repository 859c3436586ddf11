// Fonts: TrueType metrics and rasterising through stb_truetype (the system's libstb), and the
// block font of stb_easy_font for when no font file exists. Glyphs go into a shared atlas on a
// shelf packer; the atlas grows to 2048 pixels and is rebuilt from scratch when even that is full.
// Each glyph marks only its own pixels changed, so the renderer uploads just those.
#include "platform/ui/Font.h"

#include <stb/stb_truetype.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>

#include "core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace mischief {

namespace {
// Answers text metrics and turns characters into pictures in a texture atlas, from a TrueType file
// or from the block font. loadFile or builtin creates a font, and builtin_ then picks the branch
// in the metric methods, since the block font has no Impl to ask. glyph looks in glyphs_ and on a
// miss rasterises a coverage bitmap, finds room on a shelf, copies the pixels and stores the glyph
// with its texture coordinates. Growing or clearing the atlas makes coordinates handed out earlier
// stale, which the process-wide generation counter announces.
constexpr const char* kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kFirstAtlasSize = 512;
// Growth doubles the size after testing the old width against this limit, so the limit has to be
// the first size times a power of two; 1500 would still let 1024 grow to 2048.
constexpr int kMaxAtlasSize = 2048;
// The block font's design: 10 units to the em, glyphs drawn downwards from the top of a 12 unit
// line with the baseline 7 units down.
constexpr float kBlockEm = 10, kBlockAscent = 7.5f, kBlockDescent = -3, kBlockLine = 12;

std::atomic<uint64_t> atlasGenerationCounter{0};

bool fileExists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return static_cast<bool>(f);
}
}  // namespace

// stb_truetype does not copy the file: info keeps a pointer into data, so data must stay unchanged
// for as long as info is used.
struct Font::Impl {
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&info, px); }
};

uint64_t Font::atlasGeneration() {
    return atlasGenerationCounter.load();
}

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::loadFile(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    auto impl = std::make_unique<Impl>();
    // One read of the whole file: a font is hundreds of kilobytes.
    const std::streamoff size = in.tellg();
    if (size <= 0) return nullptr;
    impl->data.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(impl->data.data()), size)) return nullptr;
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    // The offset is -1 when the bytes are no font, and testing it first keeps stbtt_InitFont from
    // reading ahead of the buffer.
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::warning("Font \"" + name + "\": " + path + " is not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::shared_ptr<Font> f(new Font());
    f->impl_ = std::move(impl);
    f->name_ = name;
    f->atlas_ = std::make_shared<Texture>(kFirstAtlasSize, kFirstAtlasSize, "font:" + name);
    return f;
}

// Takes the first candidate that both exists and parses. "Foo" means fonts/Foo.ttf under the
// assets, then Foo.ttf in the DejaVu folder; "Foo.ttf" is finally also tried as a path by itself.
// A name starting with "/" skips the folders and needs the extension, or there is nothing to try.
std::shared_ptr<Font> Font::load(const std::string& name, const std::string& assetsRoot) {
    if (name.empty()) return nullptr;
    std::vector<std::string> candidates;
    bool hasExt = name.size() > 4 && (name.ends_with(".ttf") || name.ends_with(".TTF"));
    if (!name.starts_with("/")) {
        candidates.push_back(assetsRoot + "/fonts/" + name + (hasExt ? "" : ".ttf"));
        candidates.push_back(std::string(kDejaVuDir) + name + (hasExt ? "" : ".ttf"));
    }
    if (hasExt) candidates.push_back(name);
    for (auto& c : candidates)
        if (fileExists(c))
            if (auto f = loadFile(c, name)) return f;
    return nullptr;
}

std::shared_ptr<Font> Font::builtin() {
    std::shared_ptr<Font> f(new Font());
    f->name_ = "builtin";
    f->builtin_ = true;
    f->atlas_ = std::make_shared<Texture>(kFirstAtlasSize, kFirstAtlasSize, "font:builtin");
    return f;
}

// Loaded once, on the first call, and shared from then on. Never null, because the block font
// needs no file.
std::shared_ptr<const Font> Font::defaultFont() {
    static const std::shared_ptr<const Font> font = [] {
        std::shared_ptr<Font> f = loadFile(std::string(kDejaVuDir) + "DejaVuSans.ttf", "DejaVuSans");
        if (!f) {
            Log::warning(
                std::string("Default font ") + kDejaVuDir +
                "DejaVuSans.ttf is missing (install fonts-dejavu-core); using the built-in block font");
            f = builtin();
        }
        return std::shared_ptr<const Font>(f);
    }();
    return font;
}

std::shared_ptr<const Font> Font::defaultBoldFont() {
    static const std::shared_ptr<const Font> font = [] {
        std::shared_ptr<const Font> f =
            loadFile(std::string(kDejaVuDir) + "DejaVuSans-Bold.ttf", "DejaVuSans-Bold");
        return f ? f : defaultFont();
    }();
    return font;
}

float Font::ascent(float px) const {
    if (builtin_) return kBlockAscent * px / kBlockEm;
    return impl_->ascent * impl_->scale(px);
}

float Font::descent(float px) const {
    if (builtin_) return kBlockDescent * px / kBlockEm;
    return impl_->descent * impl_->scale(px);
}

// Descent counts as negative below the baseline, so subtracting it adds its depth. The block font
// at 20 pixels has ascent 15, descent -6 and a line of 24.
float Font::lineHeight(float px) const {
    if (builtin_) return kBlockLine * px / kBlockEm;
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale(px);
}

namespace {
// The low four bits hold the width; the bit above them is a flag of stb_easy_font that lowers the
// glyph, so it is masked off. Characters outside 32 to 126 count as '?'.
int blockAdvanceUnits(char32_t c) {
    if (c < 32 || c > 126) c = '?';
    return stb_easy_font_charinfo[c - 32].advance & 15;
}
}  // namespace

// The cache holds font units, not pixels, so one entry serves every size and scaling happens on
// the way out.
float Font::advance(char32_t c, float px) const {
    if (builtin_) return blockAdvanceUnits(c) * px / kBlockEm;
    auto it = advances_.find(c);
    if (it == advances_.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(c), &adv, &lsb);
        it = advances_.emplace(c, adv).first;
    }
    return it->second * impl_->scale(px);
}

float Font::kerning(char32_t a, char32_t b, float px) const {
    if (builtin_) return 0;
    const uint64_t key = static_cast<uint64_t>(a) << 32 | b;
    auto it = kerns_.find(key);
    if (it == kerns_.end())
        it = kerns_
                 .emplace(key, stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a),
                                                             static_cast<int>(b)))
                 .first;
    return it->second * impl_->scale(px);
}

// The reference points into glyphs_, and a later call that clears a full atlas ends it, so copy
// what must last longer.
const Glyph& Font::glyph(char32_t c, float pixelSize) const {
    // Rounding to whole pixels limits the number of bitmaps: 13.6 and 14.2 share the glyph of 14.
    // The upper limit of 512 also fits the 16 bits the key leaves for the size.
    int size = glm::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    uint64_t key = static_cast<uint64_t>(c) << 16 | static_cast<uint64_t>(size);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const float px = static_cast<float>(size);
    Glyph g;
    g.advance = advance(c, px);
    // Rasterise into a temporary coverage bitmap.
    int w = 0, h = 0;
    std::vector<uint8_t> cover;
    if (builtin_) {
        char32_t ch = (c < 32 || c > 126) ? U'?' : c;
        float k = px / kBlockEm;
        std::vector<char> buf(8192);
        char text[2] = {static_cast<char>(ch), 0};
        // Each quad is four vertices of 16 bytes, so the buffer has room for 128 quads. V below
        // must match that vertex layout.
        int quads = stb_easy_font_print(0, 0, text, nullptr, buf.data(), static_cast<int>(buf.size()));
        w = static_cast<int>(std::ceil(blockAdvanceUnits(ch) * k)) + 1;
        h = static_cast<int>(std::ceil(kBlockLine * k)) + 1;
        cover.assign(static_cast<size_t>(w) * h, 0);
        struct V {
            float x, y, z;
            unsigned char col[4];
        };
        const V* v = reinterpret_cast<const V*>(buf.data());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int hits = 0;
                for (int s = 0; s < 16; ++s) {
                    // Sixteen sample points per pixel, on a 4 by 4 grid, taken back to block
                    // units. At 20 pixels k is 2, so the first sample of pixel 3 lies at 3.125 / 2
                    // = 1.5625.
                    float sx = (x + (s % 4 + 0.5f) / 4) / k, sy = (y + (s / 4 + 0.5f) / 4) / k;
                    for (int q = 0; q < quads; ++q) {
                        const V* qv = v + q * 4;
                        float x0 = std::min(qv[0].x, qv[2].x), x1 = std::max(qv[0].x, qv[2].x);
                        float y0 = std::min(qv[0].y, qv[2].y), y1 = std::max(qv[0].y, qv[2].y);
                        if (sx >= x0 && sx < x1 && sy >= y0 && sy < y1) {
                            ++hits;
                            break;
                        }
                    }
                }
                cover[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(hits * 255 / 16);
            }
        // The bitmap's top is the line's top; the baseline lies 7 units below it.
        g.offset = {0, -(h - 7 * k)};
        // A space has no quads: it keeps its advance but takes no atlas room.
        if (quads == 0) w = h = 0;
    } else {
        float scale = impl_->scale(px);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(c), scale, scale, &x0, &y0, &x1, &y1);
        w = x1 - x0;
        h = y1 - y0;
        if (w > 0 && h > 0) {
            cover.assign(static_cast<size_t>(w) * h, 0);
            stbtt_MakeCodepointBitmap(&impl_->info, cover.data(), w, h, w, scale, scale, static_cast<int>(c));
        }
        g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
    }
    g.size = {static_cast<float>(std::max(w, 0)), static_cast<float>(std::max(h, 0))};

    if (w > 0 && h > 0) {
        Texture& atlas = *atlas_;
        // Moves to a new shelf when the current one is too short for w, so a call can change the
        // shelf even when it returns false. Finished shelves are not visited again.
        auto place = [&]() -> bool {
            if (shelfX_ + w + 1 > atlas.width()) {
                shelfX_ = 1;
                shelfY_ += shelfH_ + 1;
                shelfH_ = 0;
            }
            return shelfY_ + h + 1 <= atlas.height() && w + 2 <= atlas.width();
        };
        while (!place()) {
            int oldW = atlas.width(), oldH = atlas.height();
            if (oldW < kMaxAtlasSize) {
                atlas.resize(oldW * 2, oldH * 2);
                ++atlasGenerationCounter;
                for (auto& [k, other] : glyphs_) {
                    other.uv.x *= 0.5f;
                    other.uv.width *= 0.5f;
                    // This coordinate counts from the bottom while pixels keep their distance from
                    // the top, so that distance is what halves: a lower edge at row 128 of 512
                    // goes from 0.75 to 0.875, which is 1 - 128/1024.
                    other.uv.y = 1 - (1 - other.uv.y) * 0.5f;
                    other.uv.height *= 0.5f;
                }
            } else {
                // Full at the largest size: start over; glyphs are rasterised again as they are used.
                std::fill(atlas.mutablePixels().begin(), atlas.mutablePixels().end(), 0);
                atlas.markChanged();
                glyphs_.clear();
                ++atlasGenerationCounter;
                shelfX_ = shelfY_ = 1;
                shelfH_ = 0;
                if (!place()) break;
            }
        }
        if (shelfY_ + h + 1 <= atlas.height()) {
            auto& px4 = atlas.mutablePixels();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint8_t* o = &px4[(static_cast<size_t>(shelfY_ + y) * atlas.width() + shelfX_ + x) * 4];
                    o[0] = o[1] = o[2] = 255;
                    o[3] = cover[static_cast<size_t>(y) * w + x];
                }
            const float aw = static_cast<float>(atlas.width()), ah = static_cast<float>(atlas.height());
            g.uv = {shelfX_ / aw, 1 - (shelfY_ + h) / ah, w / aw, h / ah};
            atlas.markChanged({shelfX_, shelfY_, w, h});
            // One empty pixel stays between neighbours, so filtered sampling at an edge does not
            // pick up the next glyph.
            shelfX_ += w + 1;
            shelfH_ = std::max(shelfH_, h);
        } else {
            g.size = {0, 0};  // larger than the whole atlas: not drawn
        }
    }
    // Stored last, because growth rescales everything in the map and a reset empties it, while g
    // already has coordinates for the final atlas. Glyphs without pixels are stored too, so they
    // are worked out once.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace mischief
