#include "effects/tutorial/TutorialTypes.h"

#include "core/TypeRegistry.h"
#include "effects/tutorial/TutorialHelp.h"
#include "effects/tutorial/TutorialManager.h"
#include "effects/tutorial/TutorialOnce.h"
#include "effects/tutorial/TutorialStepEvent.h"

namespace mischief {

void registerTutorialTypes(TypeRegistry& reg) {
    TutorialHelp::registerType(reg);  // before the manager that holds a list of them
    TutorialManager::registerType(reg);
    TutorialStepEvent::registerType(reg);
    TutorialOnce::registerType(reg);
}

}  // namespace mischief
