// Puts the game together: registers every type in a fixed order, installs the host services and
// points the engine at the assets, the build list and the preferences.
#pragma once

#include <string>

namespace mischief {

class Engine;
class TypeRegistry;
struct Options;

// Registers the types of every layer, base types first. Safe to call more than once.
void registerAllTypes(TypeRegistry& reg);
// Only the platform's own types (physics, animation, audio, UI, render): what every game builds on.
void registerPlatformTypes(TypeRegistry& reg);
// Physics, animation, audio (the recording null device when `headless`), UI and asset loaders.
// The windowed driver adds the renderer itself.
void installServices(Engine& engine, bool headless);
// The assets folder the game runs from: --assets, $MISCHIEF_ASSETS, next to the executable, or the
// source tree it was built from.
std::string findAssetsDir(const Options& options, const char* argv0);
// $XDG_DATA_HOME/mischief, else ~/.local/share/mischief.
std::string defaultDataDir();
// Assets, layer names, build list and preferences (a file in the data folder, or memory);
// applies --seed, --pref and --no-vsync. Throws LoadError when the build list is unusable.
void configureEngine(Engine& engine, const Options& options, const std::string& assetsDir);
// Loads the first scene: --scene, or build index 0. False (with an error in the log) if it fails.
bool loadFirstScene(Engine& engine, const Options& options);

}  // namespace mischief
