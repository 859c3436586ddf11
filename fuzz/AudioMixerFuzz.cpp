// libFuzzer target: any bytes as a mixer file must parse or fail with a LoadError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/SceneLoader.h"
#include "platform/audio/AudioMixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        mischief::AudioMixer::fromJson(std::string(reinterpret_cast<const char*>(data), size), "mixers/Fuzz.json",
                                       "Fuzz");
    } catch (const mischief::LoadError&) {
    }
    return 0;
}
