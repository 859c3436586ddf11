// libFuzzer target: any bytes as a scene file must load or be rejected with a LoadError, never crash.
// Every game type is registered and the services installed (headless), so component fields and
// asset names are fuzzed too, not only the object structure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameFuzz.h"
#include "app/Bootstrap.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"

#ifndef MISCHIEF_ASSETS
#define MISCHIEF_ASSETS "assets"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mischief::fuzz::registerGameOnce();
    mischief::Engine engine;
    mischief::installServices(engine, true);
    engine.assets().setRoot(MISCHIEF_ASSETS);
    mischief::Scene scene(engine, "fuzz", -1);
    try {
        engine.loader().loadTextInto(scene, std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const mischief::LoadError&) {
    }
    return 0;
}
