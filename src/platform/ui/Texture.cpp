// CPU images: pixel access and reading picture files (decoding is in stb/TextureDecode.cpp).
#include "platform/ui/Texture.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <unordered_set>

namespace mischief {

namespace {
// Holds RGBA pixels in memory and keeps enough history for a reader to fetch only what changed.
// Each recorded change raises the version; region changes are listed until a whole-image change
// clears them, and changedSince() merges the entries newer than the reader's version. A
// process-wide set of ids, guarded by a mutex, records which textures exist, and a counter of
// destructions tells readers when to check it.
std::atomic<uint32_t> nextTextureId{1};

// The ids of the textures that exist. Textures may be made off the main thread (decoded pictures),
// and there are few of them, so a locked set is cheap enough.
struct LiveTextures {
    std::mutex lock;
    std::unordered_set<uint32_t> ids;
    std::atomic<uint64_t> destructions{0};
};
LiveTextures& live() {
    static LiveTextures* l = new LiveTextures;  // never destroyed: textures may outlive statics
    return *l;
}
}  // namespace

// Sizes below 1 become 1, so there is always a pixel to address. The image starts fully
// transparent.
Texture::Texture(int width, int height, std::string name)
    : id_(nextTextureId++),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      name_(std::move(name)) {
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    LiveTextures& l = live();
    std::lock_guard guard(l.lock);
    l.ids.insert(id_);
}

Texture::~Texture() {
    LiveTextures& l = live();
    std::lock_guard guard(l.lock);
    l.ids.erase(id_);
    // Counted after the id is erased and under the same lock, so a reader that sees the count move
    // finds the id gone.
    ++l.destructions;
}

uint64_t Texture::destructions() {
    return live().destructions;
}

bool Texture::exists(uint32_t id) {
    LiveTextures& l = live();
    std::lock_guard guard(l.lock);
    return l.ids.contains(id);
}

PixelRect PixelRect::united(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Texture::markChanged() {
    ++version_;
    wholeChangeVersion_ = version_;
    // Older regions are covered by the whole-image change, so they need not be kept.
    changes_.clear();
}

void Texture::markChanged(const PixelRect& region) {
    const int x0 = std::max(region.x, 0), y0 = std::max(region.y, 0);
    const int x1 = std::min(region.x + region.width, width_), y1 = std::min(region.y + region.height, height_);
    // A region wholly outside the image leaves the version alone and causes no upload.
    if (x1 <= x0 || y1 <= y0) return;
    ++version_;
    // Forgetting the oldest only makes a reader that far behind take the whole image.
    if (changes_.size() == kKeptChanges) changes_.erase(changes_.begin(), changes_.begin() + kKeptChanges / 2);
    changes_.push_back({version_, {x0, y0, x1 - x0, y1 - y0}});
}

PixelRect Texture::changedSince(uint64_t version) const {
    if (version >= version_) return {};
    const PixelRect whole{0, 0, width_, height_};
    // Region changes raise the version by one each, so a gap before the oldest entry means some
    // were forgotten. For a reader at 5, an oldest entry of 6 is complete, but 8 means 6 and 7 are
    // lost.
    if (version < wholeChangeVersion_ || changes_.empty() || changes_.front().version > version + 1) return whole;
    PixelRect out;
    // Walks from the newest entry back and stops at the first one the reader already has.
    for (auto it = changes_.rbegin(); it != changes_.rend() && it->version > version; ++it)
        out = out.united(it->region);
    return out;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Writes outside the image are ignored. Channels are clamped and rounded, so 0.5 is stored as 128.
// The version does not move here; the caller reports the change with markChanged().
void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    auto b = [](float v) { return static_cast<uint8_t>(glm::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    p[0] = b(c.r), p[1] = b(c.g), p[2] = b(c.b), p[3] = b(c.a);
}

float Texture::alphaAt(Vec2 uv) const {
    if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) return 0;
    // A coordinate of exactly 1 would land one past the last texel, hence the limit. The row is
    // flipped because v runs upward while rows run downward.
    int x = glm::min(static_cast<int>(uv.x * width_), width_ - 1);
    int y = glm::min(static_cast<int>((1 - uv.y) * height_), height_ - 1);
    return pixels_[(static_cast<size_t>(y) * width_ + x) * 4 + 3] / 255.f;
}

void Texture::resize(int width, int height) {
    std::vector<uint8_t> old = std::move(pixels_);
    int ow = width_, oh = height_;
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    // Copied row by row because the row length differs between old and new. The top-left part
    // common to both sizes survives, and added area is transparent.
    for (int y = 0; y < glm::min(oh, height_); ++y)
        std::copy_n(&old[static_cast<size_t>(y) * ow * 4], glm::min(ow, width_) * 4,
                    &pixels_[static_cast<size_t>(y) * width_ * 4]);
    markChanged();
}

std::shared_ptr<Texture> Texture::loadFile(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, name);
}

}  // namespace mischief
