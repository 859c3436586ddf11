// libFuzzer target: any bytes as the gameplay settings file must be read or give the defaults
// with a warning, never crash.
#include "FileFuzz.h"
#include "GameFuzz.h"
#include "core/Engine.h"
#include "framework/base/VAROGameplaySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mischief::fuzz::registerGameOnce();
    mischief::fuzz::writeInput("resources/GameplaySettings.json", data, size);
    mischief::Engine engine;
    engine.assets().setRoot(mischief::fuzz::assetsFolder().string());
    mischief::VAROGameplaySettings::reload(engine);
    return 0;
}
