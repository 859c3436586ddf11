// The information dialog: heading and text from the ad facade; DoneInformation closes it.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Text;
class TypeRegistry;

class InformationDialogueHandler : public Component {
  public:
    Ref<::mischief::Text> Text;
    Ref<::mischief::Text> Heading;

    void awake() override;
    void DoneInformation();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
