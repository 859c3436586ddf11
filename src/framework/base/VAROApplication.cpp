// Entering the loading scene, and reading back where it should go.
#include "framework/base/VAROApplication.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "framework/base/PrefKeys.h"

namespace mischief {

void VAROApplication::LoadLevel(const std::string& name) {
    Engine& e = Engine::current();
    e.prefs().setString(PrefKeys::SceneToLoadName, name);
    e.scenes().loadScene("loading");
}

std::string VAROApplication::SceneToLoadFromLoadingScreen() {
    Engine& e = Engine::current();
    const std::string stored = e.prefs().getString(PrefKeys::SceneToLoadName);
    // The loading scene would load itself for ever.
    if (stored == "loading") {
        Log::warning("VAROSceneToLoadName names the loading scene itself; loading MainMenu instead.");
        return "MainMenu";
    }
    if (e.scenes().buildIndexOf(stored) >= 0) return stored;
    Log::warning("VAROSceneToLoadName \"" + stored +
                 "\" names no scene of the build list; loading MainMenu instead.");
    return "MainMenu";
}

}  // namespace mischief
