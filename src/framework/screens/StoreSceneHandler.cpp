// Store back button.
#include "framework/screens/StoreSceneHandler.h"

#include "core/Preferences.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

// Leaves the store by loading the level named in the preferences. The name is read at the press,
// so the value stored last before it decides the target.
void StoreSceneHandler::registerType(TypeRegistry& reg) {
    reg.type<StoreSceneHandler>("StoreSceneHandler")
        .method("StoreBackPressed", &StoreSceneHandler::StoreBackPressed);
}

void StoreSceneHandler::StoreBackPressed() {
    VAROApplication::LoadLevel(prefs().getString(PrefKeys::StoreBackScene));
}

}  // namespace mischief
