// For targets that load game data: every game type registered once per process, the log quiet
// (a fuzzer prints its own findings).
#pragma once

#include "app/Bootstrap.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

namespace mischief::fuzz {

inline void registerGameOnce() {
    static const bool registered = [] {
        Log::setStderr(false, false);
        registerAllTypes(TypeRegistry::global());
        return true;
    }();
    (void)registered;
}

}  // namespace mischief::fuzz
