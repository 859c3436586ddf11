// The sound switch and the settings panel of a menu. "Sound" holds 0 while sound is on and 1 while
// it is off; the switch shows the matching picture (`on` or `off`) and sets the global volume.
// The panel opens with SettingsClick and closes with CrossClick; links, a direct scene load and
// quitting are here for the panel's buttons.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class SocailManager : public Component {
  public:
    Ref<SceneObject> settings;  // the settings panel
    Ref<SceneObject> on;        // shown while sound is on
    Ref<SceneObject> off;       // shown while sound is off

    void start() override;

    void onclick();   // sound on
    void offclick();  // sound off
    void SettingsClick();
    void CrossClick();
    void openThisLink(std::string link);
    void gotoLevel(std::string levelName);
    void quitGame();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
