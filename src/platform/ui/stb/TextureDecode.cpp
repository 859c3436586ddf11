// Decoding picture files into a Texture through stb_image (the system's libstb).
#include <stb/stb_image.h>

#include <algorithm>
#include <stdexcept>

#include "platform/ui/Texture.h"

namespace mischief {

// Turns a picture file held in memory into a Texture, asking stb_image for four channels whatever
// the file has, so that w * h * 4 bytes can be copied. Bytes it cannot read raise
// std::runtime_error with its reason.
std::shared_ptr<Texture> Texture::decode(const std::vector<uint8_t>& bytes, const std::string& name) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) throw std::runtime_error("image \"" + name + "\" cannot be decoded: " + stbi_failure_reason());
    auto tex = std::make_shared<Texture>(w, h, name);
    std::copy_n(data, static_cast<size_t>(w) * h * 4, tex->pixels_.begin());
    stbi_image_free(data);
    return tex;
}

}  // namespace mischief
