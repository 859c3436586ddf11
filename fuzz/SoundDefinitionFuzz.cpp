// libFuzzer target: any bytes as a sound definition must render or fail with a LoadError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/SceneLoader.h"
#include "platform/audio/SoundSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        mischief::renderSoundDefinition(std::string(reinterpret_cast<const char*>(data), size), "sounds/fuzz.json",
                                        "fuzz");
    } catch (const mischief::LoadError&) {
    }
    return 0;
}
