// libFuzzer target: any bytes as the XML level file must load as a level list, be refused as
// another document, or fail with a PersistenceError; a list that loads must save and load back
// to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Log.h"
#include "framework/persistence/LevelContainer.h"
#include "framework/persistence/PersistenceError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (mischief::Log::setStderr(false, false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto levels = mischief::LevelContainer::LoadFromText(text);
        if (!levels) return 0;
        const auto again = mischief::LevelContainer::LoadFromText(levels->toXml());
        if (!again || again->Levels != levels->Levels) std::abort();
    } catch (const mischief::PersistenceError&) {
    }
    return 0;
}
