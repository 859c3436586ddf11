// The framework level selection: picks the button group of the configured style, unlocks the first
// "UnlockedLevelsCount" level buttons (at least one) and locks the rest; a level button selects its
// level, next stores it under "SelectedLevel" and plays the cut scene.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class SelectionSceneButtons : public Component {
  public:
    int sLevelNo = 0;
    int TotalLevels = 10;
    Ref<SceneObject> LevelButtonsParent;
    std::vector<Ref<SceneObject>> LevelButtons;
    int UnlockedLevelsCount = 0;
    std::vector<Ref<SceneObject>> LevelButtonStyleParents;
    int SelectedLevelButtonStyle = 0;
    bool NotUsed = false;

    // The selection writes this fixed count under "TotalLevels" (not the settings' value).
    static constexpr int kTotalLevels = 10;

    void start() override;

    void LevelDidSelected(int no);
    void NextButtonPressed();
    void BackButtonPress();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
