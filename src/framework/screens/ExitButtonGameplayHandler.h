// The gameplay exit dialog (on the dialog object): slows the game while open; "no" closes it, "yes"
// goes to the settings' main menu scene through the loading scene.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class ExitButtonGameplayHandler : public Component {
  public:
    std::string GameplayExitSceneName;  // set at start from the gameplay settings

    void awake() override;
    void ExitGameplayNoPressed();
    void ExitGameplayYesPressed();

    static void registerType(TypeRegistry& reg);

  private:
    float foundTimeScale_ = 1;  // in force before the dialog opened; closing gives it back
};

}  // namespace mischief
