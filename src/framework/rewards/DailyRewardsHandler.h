// The main menu's once-per-run daily reward check: opens the reward dialog on the first visit of
// a day (nothing claimed yet, or more than the settings' hours since the last claim), or on every
// start when the settings say always. Removes itself when the settings turn daily rewards off.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class DailyRewardsHandler : public Component {
  public:
    Ref<SceneObject> DailyRewardDialogueTemplate;
    Ref<SceneObject> DailyRewardDialogueInstance;
    int NextDailyRewardToShowIndex = -1;
    float HoursToCheckBeforeNextReward = 0;  // from the settings at the check

    void start() override;
    void ShowDailyRewardScreen();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
