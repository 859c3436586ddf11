// libFuzzer target: any bytes as a GUI skin must parse or fail with a std::runtime_error.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/ui/GuiSkin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        mischief::GuiSkin::parse(std::string(reinterpret_cast<const char*>(data), size), "Fuzz");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
