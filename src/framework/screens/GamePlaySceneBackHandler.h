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
};

}  // namespace mischief
