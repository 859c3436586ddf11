// libFuzzer target: any bytes as a prefab file must build a template or be rejected with a
// LoadError, never crash. Every game type is registered.
#include "FileFuzz.h"
#include "app/Bootstrap.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneLoader.h"
#include "core/TypeRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        mischief::Log::setStderr(false, false);
        mischief::registerAllTypes(mischief::TypeRegistry::global());
        return true;
    }();
    (void)ready;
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
