// The main menu's exit dialog (on the dialog object): slows the game while open; "no" closes it,
// "yes" quits the application.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class ExitButtonMainMenuHandler : public Component {
  public:
    void awake() override;
    void ExitGameplayNoPressed();
    void ExitGameplayYesPressed();

    static void registerType(TypeRegistry& reg);

  private:
    float foundTimeScale_ = 1;  // in force before the dialog opened; closing gives it back
};

}  // namespace mischief
