// Formation panel host.
#include "framework/settings/GUIController.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Hosts the formation panel: start loads its icons and onGUI draws it, while the picked formation
// lives in the panel itself.
void GUIController::registerType(TypeRegistry& reg) {
    reg.type<GUIController>("GUIController");
}

void GUIController::start() {
    formationHandler->load(engine());
}

void GUIController::onGUI() {
    formationHandler->draw();
}

}  // namespace mischief
