// Shows the formation-switch panel in the immediate-mode GUI.
#pragma once

#include <memory>

#include "core/Component.h"
#include "framework/settings/FormationSwitchPanel.h"

namespace mischief {

class TypeRegistry;

class GUIController : public Component {
  public:
    std::unique_ptr<FormationSwitchPanel> formationHandler = std::make_unique<FormationSwitchPanel>();

    void start() override;
    void onGUI() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
