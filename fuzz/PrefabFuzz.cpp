// libFuzzer target: any bytes as a prefab file must build a template or be rejected with a
// LoadError, never crash. Every game type is registered.
#include "FileFuzz.h"
#include "GameFuzz.h"
#include "app/Bootstrap.h"
#include "core/Engine.h"
#include "core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mischief::fuzz::registerGameOnce();
    mischief::fuzz::writeInput("prefabs/Fuzz.json", data, size);
    mischief::Engine engine;
    mischief::installServices(engine, true);
    engine.assets().setRoot(mischief::fuzz::assetsFolder().string());
    try {
        engine.loader().prefab("Fuzz");
    } catch (const mischief::LoadError&) {
    }
    return 0;
}
