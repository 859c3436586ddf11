// Shared by the fuzz targets whose loader reads a file under an assets folder: a private folder
// per process that each input is written into.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace mischief::fuzz {

inline std::filesystem::path assetsFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("mischief-fuzz-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void writeInput(const std::string& relative, const uint8_t* data, size_t size) {
    const auto path = assetsFolder() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace mischief::fuzz
