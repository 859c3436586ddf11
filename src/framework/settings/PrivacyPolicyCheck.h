// Shows the privacy dialog when the ad facade sets `AdInitializer::WillShowPrivacyDialogue`.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class PrivacyPolicyCheck : public Component {
  public:
    Ref<SceneObject> PrivacyDialogue;          // template
    Ref<SceneObject> PrivacyDialogueInstance;  // the dialog on screen

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
