// libFuzzer target: any bytes as a scenario script must parse or fail with a ScriptError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        mischief::ScenarioScript::fromText(std::string(reinterpret_cast<const char*>(data), size),
                                           "fuzz.json");
    } catch (const mischief::ScriptError&) {
    }
    return 0;
}
