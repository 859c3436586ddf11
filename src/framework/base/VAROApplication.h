// The framework's class-wide loader: how menus and screens enter the loading scene, and the count
// of main menu showings in this run. No instance state.
#pragma once

#include <string>

namespace mischief {

class VAROApplication {
  public:
    // How often the main menu has been shown in this run (never saved).
    static inline int MainMenuDisplayCount = 0;

    // Time scale while an exit dialog or a framework screen is open: play slows almost to a stop
    // but timed effects keep creeping forward.
    static constexpr float kDialogueTimeScale = 0.01f;

    // Stores `name` under "VAROSceneToLoadName" and loads the scene "loading" in place of the
    // current one.
    static void LoadLevel(const std::string& name);

    // The scene the loading scene goes on to: the one stored under "VAROSceneToLoadName", or
    // "MainMenu" (with a warning) when the stored name is no scene of the build list, so a stale
    // or missing entry cannot leave the player on a loading screen that never ends.
    static std::string SceneToLoadFromLoadingScreen();
};

}  // namespace mischief
