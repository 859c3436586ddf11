// The framework's gameplay settings: read once from the resource "GameplaySettings" (defaults when
// it is absent) and shared class-wide through Instance().
#pragma once

#include <string>
#include <vector>

#include "framework/base/VAROProduct.h"

namespace mischief {

class Engine;
class TypeRegistry;

enum class vSyncCountType { DontvSync = 0, EqualOfRefreshRate = 1, HalfOfRefreshRate = 2 };
enum class SelectionScreenButtonsType {
    SimpleButtons = 0,
    ScrollableButtons = 1,
    ExtraOption1 = 2,
    ExtraOption2 = 3,
    ExtraOption3 = 4,
    CustomIndex = 5,
};

struct VAROGameplaySettings {
    std::vector<VAROProduct> Products;
    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;
    int TotalLevels = 10;
    SelectionScreenButtonsType ButtonsTypeInLevelSelection = SelectionScreenButtonsType::SimpleButtons;
    int ButtonsTypeInLevelSelectionIndex = 0;
    bool AlwaysShowDailyRewardOnStart = false;
    float HoursToCheckBeforeNextReward = 24;
    bool DailyRewards = false;
    std::string MAIN_MENU_NAME = "MainMenu";

    // Loaded from the current engine's assets on first use.
    static VAROGameplaySettings& Instance();
    // Reads the resource again (tests, and a new engine with other assets).
    static void reload(Engine& engine);

    const std::string& getMAIN_MENU_NAME() const { return MAIN_MENU_NAME; }
    int getButtonsTypeInLevelSelectionIndex() const { return ButtonsTypeInLevelSelectionIndex; }
    int getTargetFrameRate() const { return TargetFrameRate; }
    int getTotalNoOfLevels() const { return TotalLevels; }
    vSyncCountType getvSyncType() const { return vSync; }
    bool getAlwaysShowDailyRewardOnStart() const { return AlwaysShowDailyRewardOnStart; }
    float getHoursToCheckBeforeNextReward() const { return HoursToCheckBeforeNextReward; }
    bool getDailyRewardsAllowed() const { return DailyRewards; }
    // The product list, each record's owned count refreshed from its preference key.
    std::vector<VAROProduct>& getProducts();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
