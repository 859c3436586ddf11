// Back key, exit dialogs, gameplay screens and the store.
#include "framework/screens/ScreensTypes.h"

#include "core/TypeRegistry.h"
#include "framework/screens/BackHandler.h"
#include "framework/screens/BackKeyButton.h"
#include "framework/screens/ExitButtonGameplayHandler.h"
#include "framework/screens/ExitButtonMainMenuHandler.h"
#include "framework/screens/GamePlaySceneBackHandler.h"
#include "framework/screens/GameplayScreensHandler.h"
#include "framework/screens/MainMenuBackHandler.h"
#include "framework/screens/ProductSceneHandler.h"
#include "framework/screens/SelectionScreenBackHandler.h"
#include "framework/screens/StoreProductsView.h"
#include "framework/screens/StoreSceneHandler.h"

namespace mischief {

// Registers the components of the screens group by handing one registry to each class's
// registerType in turn. The names, fields and methods are defined in those classes; this function
// just gathers the calls and keeps no state. A component added to the group needs both its include
// above and its call here, or this function leaves it unregistered.
void registerScreensTypes(TypeRegistry& reg) {
    BackHandler::registerType(reg);
    SelectionScreenBackHandler::registerType(reg);
    BackKeyButton::registerType(reg);
    MainMenuBackHandler::registerType(reg);
    GamePlaySceneBackHandler::registerType(reg);
    ExitButtonMainMenuHandler::registerType(reg);
    ExitButtonGameplayHandler::registerType(reg);
    GameplayScreensHandler::registerType(reg);
    StoreSceneHandler::registerType(reg);
    ProductSceneHandler::registerType(reg);
    StoreProductsView::registerType(reg);
}

}  // namespace mischief
