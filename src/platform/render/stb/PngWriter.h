// Writes RGBA8 pixels (top row first) to a PNG file. No GL; the encoder stays in the .cpp file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mischief {

class PngWriter {
  public:
    // False with `error` set when the size is wrong or the file cannot be written.
    static bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                      std::string& error);
};

}  // namespace mischief
