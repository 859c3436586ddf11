/*
 * Passes the registry to the components of the level selection screens in turn, so that one call
 * makes all five known; the fields and methods stay described in each class's own registerType.
 */
#include "framework/levels/LevelsTypes.h"

#include "core/TypeRegistry.h"
#include "framework/levels/LevelLockManager.h"
#include "framework/levels/LevelSelectionButton.h"
#include "framework/levels/RefreshLevelNoOnStart.h"
#include "framework/levels/SelectionManager.h"
#include "framework/levels/SelectionSceneButtons.h"

namespace mischief {

void registerLevelsTypes(TypeRegistry& reg) {
    LevelSelectionButton::registerType(reg);
    SelectionSceneButtons::registerType(reg);
    LevelLockManager::registerType(reg);
    SelectionManager::registerType(reg);
    RefreshLevelNoOnStart::registerType(reg);
}

}  // namespace mischief
