// The update dialog: text from the ad facade; Done and NotNowButtonPressed close it,
// UpdateButtonPress opens the game's store page first.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Text;
class TypeRegistry;

class UpdateDialogueHandler : public Component {
  public:
    Ref<Text> UpdateText;

    void awake() override;
    void Done();
    void NotNowButtonPressed();
    void UpdateButtonPress();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
