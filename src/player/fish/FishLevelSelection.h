// The swimming levels' own selection: the first "FishUnlockedLevels" level buttons (at least one)
// are open, the rest locked; an open level is played through the loading scene as "SelectedLevel".
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class FishLevelSelection : public Component {
  public:
    std::vector<Ref<SceneObject>> LevelButtons;  // each with a LevelSelectionButton
    int UnlockedLevels = 1;

    void start() override;
    void PlayLevel(int level);

    // The open count after completing `level` (0-based) with `unlocked` of `total` open.
    static int unlockedAfterCompleting(int level, int unlocked, int total);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
