// Shows the update dialog when the ad facade sets `AdInitializer::WillShowUpdateDialogueOnMainMenu`.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class UpdateDialogueShowTest : public Component {
  public:
    Ref<SceneObject> UpdateDialogue;          // template
    Ref<SceneObject> UpdateDialogueInstance;  // the dialog on screen

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
