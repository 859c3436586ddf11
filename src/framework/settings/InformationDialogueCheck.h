// Shows the information dialog when the ad facade sets `AdInitializer::WillShowInformationDialogue`.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class InformationDialogueCheck : public Component {
  public:
    Ref<SceneObject> InformationDialogue;          // template
    Ref<SceneObject> InformationDialogueInstance;  // the dialog on screen

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
