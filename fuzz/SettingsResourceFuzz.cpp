// libFuzzer target: any bytes as the gameplay settings file must be read or give the defaults
// with a warning, never crash.
#include "FileFuzz.h"
#include "app/Bootstrap.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "framework/base/VAROGameplaySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        mischief::Log::setStderr(false, false);
        mischief::registerAllTypes(mischief::TypeRegistry::global());
        return true;
    }();
    (void)ready;
    mischief::fuzz::writeInput("resources/GameplaySettings.json", data, size);
    mischief::Engine engine;
    engine.assets().setRoot(mischief::fuzz::assetsFolder().string());
    mischief::VAROGameplaySettings::reload(engine);
    return 0;
}
