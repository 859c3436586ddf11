/*
 * Gathers the registration of the scene flow components behind a single call, so the caller needs
 * neither their headers nor their names. The function keeps no state of its own: it passes the
 * same registry to each type in turn, and each type describes its own fields and methods there.
 */
#include "framework/flow/FlowTypes.h"

#include "core/TypeRegistry.h"
#include "framework/flow/ASyncSceneLoader.h"
#include "framework/flow/CutScenePlayer.h"
#include "framework/flow/FirstTimeSceneLoad.h"
#include "framework/flow/LoadCustomSceneOnStart.h"
#include "framework/flow/LoadCustomSceneOnStartWithSceneName.h"
#include "framework/flow/LoadingAnimationSelector.h"
#include "framework/flow/LoadingBarScript.h"
#include "framework/flow/LoadingManager.h"
#include "framework/flow/MainMenuButtons.h"
#include "framework/flow/MainMenuHandler.h"
#include "framework/flow/RandomHelp.h"
#include "framework/flow/RandomObjectEnabler.h"
#include "framework/flow/SceneActivation.h"
#include "framework/flow/SceneButtons.h"
#include "framework/flow/TimeScaleOnStart.h"
#include "framework/flow/VAROInGameLoading.h"
#include "framework/flow/VAROStartLoading.h"

namespace mischief {

// A new component of this folder needs its include above and a call here; defining its
// registerType() alone does not put it in the registry.
void registerFlowTypes(TypeRegistry& reg) {
    VAROStartLoading::registerType(reg);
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
}

}  // namespace mischief
