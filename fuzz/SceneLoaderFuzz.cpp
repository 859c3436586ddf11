// libFuzzer target: any bytes as a scene file must load or be rejected with a LoadError, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (mischief::Log::setStderr(false, false), true);
    (void)quiet;
    mischief::Engine engine;
    mischief::Scene scene(engine, "fuzz", -1);
    try {
        engine.loader().loadTextInto(scene, std::string(reinterpret_cast<const char*>(data), size),
                                     "fuzz.json");
    } catch (const mischief::LoadError&) {
    }
    return 0;
}
