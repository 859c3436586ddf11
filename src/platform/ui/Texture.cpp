// CPU images: pixel access and reading picture files (decoding is in stb/TextureDecode.cpp).
#include "platform/ui/Texture.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mischief {

namespace {
std::atomic<uint32_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::string name)
    : id_(nextTextureId++),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      name_(std::move(name)) {
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    auto b = [](float v) { return static_cast<uint8_t>(glm::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    p[0] = b(c.r), p[1] = b(c.g), p[2] = b(c.b), p[3] = b(c.a);
}

float Texture::alphaAt(Vec2 uv) const {
    if (uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) return 0;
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
