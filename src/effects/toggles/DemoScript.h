// Scene scaffolding: an immediate-mode text area "Click Here", 200 x 30 pixels, centred 50 pixels
// below the top of the screen, in the skin's text-area style.
#pragma once

#include <memory>

#include "core/Component.h"

namespace mischief {

struct GuiSkin;
class TypeRegistry;

class DemoScript : public Component {
  public:
    std::shared_ptr<const GuiSkin> guiSkin;  // none: the default skin

    void onGUI() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
