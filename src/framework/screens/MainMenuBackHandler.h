// The back key in the main menu toggles the exit dialog; an on-screen exit button opens it too.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class MainMenuBackHandler : public Component {
  public:
    Ref<SceneObject> ExitDialogue;  // template
    Ref<SceneObject> ExitDialogueInstance;

    void update() override;
    void GameExitButtonPressed();

    static void registerType(TypeRegistry& reg);

  private:
    float foundTimeScale_ = 1;  // in force before the dialog opened; closing gives it back
};

}  // namespace mischief
