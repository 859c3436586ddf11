// Product scene back button.
#include "framework/screens/ProductSceneHandler.h"

#include "core/Preferences.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"

namespace mischief {

// Sends the product scene's back press to the scene named in the preferences. The name is read at
// the press, so it has to be stored by then.
void ProductSceneHandler::registerType(TypeRegistry& reg) {
    reg.type<ProductSceneHandler>("ProductSceneHandler")
        .method("StoreBackPressed", &ProductSceneHandler::StoreBackPressed);
}

void ProductSceneHandler::StoreBackPressed() {
    VAROApplication::LoadLevel(prefs().getString(PrefKeys::ProductBackScene));
}

}  // namespace mischief
