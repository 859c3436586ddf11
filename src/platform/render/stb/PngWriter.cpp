// PNG writing through stb_image_write.
#include "platform/render/stb/PngWriter.h"

// The encoder is compiled here with internal linkage, so no other copy of stb can clash with it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cerrno>
#include <cstring>

namespace mischief {

// Checks the pixel buffer against the stated size, then hands it to stb as tightly packed rows of
// four bytes per pixel. Multiplying as size_t keeps a large width times height from overflowing
// int; a 2x2 image needs exactly 16 bytes. Each failure sets `error` and returns false.
bool PngWriter::write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "PNG " + path + ": " + std::to_string(rgba.size()) + " bytes do not make a " +
                std::to_string(width) + "x" + std::to_string(height) + " RGBA image";
        return false;
    }
    if (path.empty()) {
        error = "PNG: no file name given";
        return false;
    }
    // Cleared first so a stale errno from an earlier call is not reported as the cause; if it
    // stays 0 the message gives no reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error =
            "Could not write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace mischief
