// libFuzzer target: any bytes as a motion (animation clip) must parse or fail with a LoadError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/SceneLoader.h"
#include "platform/animation/Motion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        mischief::Motion::fromJson(std::string(reinterpret_cast<const char*>(data), size), "motions/Fuzz.json", "Fuzz");
    } catch (const mischief::LoadError&) {
    }
    return 0;
}
