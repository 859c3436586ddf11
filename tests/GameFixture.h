// The scene fixture of the suites that link the game: every type registered as the game registers
// them (registerAllTypes), every host service installed headless, and the shipped assets a call away.
#pragma once

#include <string>

#include "SceneFixture.h"
#include "app/Bootstrap.h"
#include "core/Layers.h"
#include "core/SceneLoader.h"
#include "core/SceneManager.h"

namespace mischief::test {

class GameFixture : public SceneFixture {
  protected:
    using SceneFixture::SceneFixture;

    void registerTypes(TypeRegistry& reg) override { registerAllTypes(reg); }
    // Physics, animation, audio on the recording null device, UI and asset loaders; a fixture that
    // wants fewer overrides this.
    void addServices() override { installServices(engine, true); }

    // The shipped assets folder, its layer names and its build list.
    void useShippedAssets() {
        engine.assets().setRoot(MISCHIEF_ASSETS);
        Layers::loadNames(std::string(MISCHIEF_ASSETS) + "/resources/Layers.json");
        engine.scenes().setBuildList(engine.loader().readBuildList());
    }
};

}  // namespace mischief::test
