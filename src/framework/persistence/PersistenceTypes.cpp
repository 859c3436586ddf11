// Records first: the save panel holds a UserData.
#include "framework/persistence/PersistenceTypes.h"

#include "core/TypeRegistry.h"
#include "framework/persistence/Level.h"
#include "framework/persistence/LevelContainer.h"
#include "framework/persistence/PersistanceStoragePath.h"
#include "framework/persistence/PersistentSingleton.h"
#include "framework/persistence/UserData.h"
#include "framework/persistence/_GameSaveLoad.h"

namespace mischief {

void registerPersistenceTypes(TypeRegistry& reg) {
    // Level comes before LevelContainer, whose Levels field is a list of it, and registerTypes
    // puts DemoData before UserData for the same reason. A new record belongs ahead of the types
    // that have it as a field.
    Level::registerType(reg);
    LevelContainer::registerType(reg);
    UserData::registerTypes(reg);
    _GameSaveLoad::registerType(reg);
    PersistanceStoragePath::registerType(reg);
    PersistentSingleton::registerType(reg);
}

}  // namespace mischief
