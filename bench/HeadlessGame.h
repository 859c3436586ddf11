// The whole game as a benchmark runs it: every type registered, the shipped assets, the headless
// services, and a log that keeps quiet about the game's chatter.
#pragma once

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

namespace mischief::bench {

inline void setUpHeadlessGame(Engine& engine) {
    Log::setStderr(true, false);
    registerAllTypes(TypeRegistry::global());
    Options options;
    options.headless = true;
    configureEngine(engine, options, MISCHIEF_ASSETS);
    installServices(engine, true);
    engine.makeCurrent();
}

}  // namespace mischief::bench
