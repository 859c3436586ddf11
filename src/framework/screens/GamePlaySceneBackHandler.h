// The back key in gameplay toggles the gameplay exit dialog. At the start of play it hides the
// banner and tells the ad facade that gameplay has started.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class GamePlaySceneBackHandler : public Component {
  public:
    Ref<SceneObject> ExitDialogue;  // template
    Ref<SceneObject> ExitDialogueInstance;

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    float foundTimeScale_ = 1;  // in force before the dialog opened; closing gives it back
};

}  // namespace mischief
