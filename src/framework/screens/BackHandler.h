// The back key in a menu: loads BackSceneName. Shows the banner advert while the menu is up.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class SceneManager;
class TypeRegistry;

class BackHandler : public Component {
  public:
    std::string BackSceneName = "MainMenu";

    void start() override;
    void update() override;

    // What a menu's back key does: loads `sceneName` between the two trace lines of the log.
    static void goBack(SceneManager& scenes, const std::string& sceneName);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
