// Registration order: enumerations and records before the types that hold them.
#include "framework/FrameworkTypes.h"

#include "core/TypeRegistry.h"
#include "framework/ASyncSceneLoader.h"
#include "framework/AdInitializer.h"
#include "framework/AdMomentSetting.h"
#include "framework/AdSettings.h"
#include "framework/AdsTestButtons.h"
#include "framework/AdsTestSceneHandler.h"
#include "framework/BackHandler.h"
#include "framework/BackKeyButton.h"
#include "framework/CutScenePlayer.h"
#include "framework/ExitButtonGameplayHandler.h"
#include "framework/ExitButtonMainMenuHandler.h"
#include "framework/FirstTimeSceneLoad.h"
#include "framework/GamePlaySceneBackHandler.h"
#include "framework/GameplayScreensHandler.h"
#include "framework/LevelLockManager.h"
#include "framework/LevelSelectionButton.h"
#include "framework/LoadCustomSceneOnStart.h"
#include "framework/LoadCustomSceneOnStartWithSceneName.h"
#include "framework/LoadingAnimationSelector.h"
#include "framework/LoadingBarScript.h"
#include "framework/LoadingManager.h"
#include "framework/MainMenuBackHandler.h"
#include "framework/MainMenuButtons.h"
#include "framework/MainMenuHandler.h"
#include "framework/ProductSceneHandler.h"
#include "framework/RandomHelp.h"
#include "framework/RandomObjectEnabler.h"
#include "framework/RefreshLevelNoOnStart.h"
#include "framework/SceneActivation.h"
#include "framework/SceneButtons.h"
#include "framework/SelectionManager.h"
#include "framework/SelectionSceneButtons.h"
#include "framework/SelectionScreenBackHandler.h"
#include "framework/SettingsResource.h"
#include "framework/StoreProductsView.h"
#include "framework/StoreSceneHandler.h"
#include "framework/TestAdsProvider.h"
#include "framework/TimeScaleOnStart.h"
#include "framework/VAROBrand.h"
#include "framework/VAROGameplaySettings.h"
#include "framework/VAROInGameLoading.h"
#include "framework/VAROProduct.h"
#include "framework/VAROStartLoading.h"

namespace mischief {

// Each class describes itself in its own registerType; this function adds nothing but the order. A
// new framework type needs a call here, placed after the calls for any enumerations and records
// its fields use.
void registerFrameworkTypes(TypeRegistry& reg) {
    // Settings records.
    VAROProduct::registerType(reg);
    VAROGameplaySettings::registerType(reg);
    // Registered ahead of AdSettings, which keeps a list of brands and picks one by index.
    VAROBrand::registerType(reg);
    // Registers the AdvertisementEventType and AdvertKind enumerations as well as the record, so
    // both are known before AdSettings, whose settings are looked up by moment.
    AdMomentSetting::registerType(reg);
    AdSettings::registerType(reg);
    // The template serves as the holder for a settings record, so its registered name is passed in
    // rather than fixed in the class. It follows AdSettings, the record it holds. AdInitializer
    // loads its settings through this same type when it wakes.
    SettingsResource<AdSettings>::registerType(reg, "AdSettingsResource");
    // Ad facade.
    TestAdsProvider::registerType(reg);
    // Brings no fields, but hands the registry the function that resets the facade's class-wide
    // state. The provider registered just before is the component that AdInitializer adds to its
    // child object in code.
    AdInitializer::registerType(reg);
    // Scene flow and loading.
    VAROStartLoading::registerType(reg);
    // From here on the entries are grouped by use. A component whose fields need a record from the
    // settings group finds it registered already.
    MainMenuButtons::registerType(reg);
    MainMenuHandler::registerType(reg);
    ASyncSceneLoader::registerType(reg);
    LoadCustomSceneOnStart::registerType(reg);
    LoadCustomSceneOnStartWithSceneName::registerType(reg);
    VAROInGameLoading::registerType(reg);
    LoadingBarScript::registerType(reg);
    LoadingManager::registerType(reg);
    SceneActivation::registerType(reg);
    FirstTimeSceneLoad::registerType(reg);
    RandomHelp::registerType(reg);
    RandomObjectEnabler::registerType(reg);
    LoadingAnimationSelector::registerType(reg);
    CutScenePlayer::registerType(reg);
    SceneButtons::registerType(reg);
    TimeScaleOnStart::registerType(reg);
    // Level selection.
    LevelSelectionButton::registerType(reg);
    // A type that gains a field of a type registered further down must move below it, or the other
    // call must move up.
    SelectionSceneButtons::registerType(reg);
    LevelLockManager::registerType(reg);
    SelectionManager::registerType(reg);
    RefreshLevelNoOnStart::registerType(reg);
    // Back key, exit dialogs and gameplay screens.
    BackHandler::registerType(reg);
    // Calls BackHandler::goBack directly in C++, so this pair does not depend on the registry for
    // the link between them.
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
    // Exposes BackButtonPressed, a method reached by name, and therefore has to be registered
    // although it has no fields.
    AdsTestSceneHandler::registerType(reg);
    AdsTestButtons::registerType(reg);
}

}  // namespace mischief
