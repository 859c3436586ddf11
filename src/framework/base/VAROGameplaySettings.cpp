// Gameplay settings: the shared record and its one-time load.
#include "framework/base/VAROGameplaySettings.h"

#include <memory>

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "core/SettingsResource.h"

namespace mischief {

namespace {
// The holder is built on the first call, so it does not depend on the order in which statics are
// initialised. It is returned by reference because callers replace or reset the pointer itself.
std::unique_ptr<VAROGameplaySettings>& shared() {
    static std::unique_ptr<VAROGameplaySettings> s;
    return s;
}
}  // namespace

// An empty holder triggers the load. With no current engine the plain defaults are stored instead,
// and they stay even after an engine appears, until reload() runs or the class state is reset.
VAROGameplaySettings& VAROGameplaySettings::Instance() {
    if (!shared()) {
        if (Engine* e = Engine::currentOrNull())
            reload(*e);
        else
            shared() = std::make_unique<VAROGameplaySettings>();
    }
    return *shared();
}

// The new record is complete before it replaces the old one, which is then destroyed. References
// taken earlier from Instance() or getProducts() dangle afterwards, so fetch them again.
void VAROGameplaySettings::reload(Engine& engine) {
    shared() = std::make_unique<VAROGameplaySettings>(
        SettingsResource<VAROGameplaySettings>::load(engine, "GameplaySettings"));
}

// Counts are read anew on each call, so changes made to the store elsewhere show up here. Without
// an engine they stay as they were. The returned list is the shared one, not a copy: a grant on
// one of its elements changes the record that other callers see.
std::vector<VAROProduct>& VAROGameplaySettings::getProducts() {
    if (Engine* e = Engine::currentOrNull())
        for (VAROProduct& p : Products) p.reloadPurchasedCount(e->prefs());
    return Products;
}

void VAROGameplaySettings::registerType(TypeRegistry& reg) {
    reg.enumeration<vSyncCountType>("vSyncCountType",
                                    {{"DontvSync", vSyncCountType::DontvSync},
                                     {"EqualOfRefreshRate", vSyncCountType::EqualOfRefreshRate},
                                     {"HalfOfRefreshRate", vSyncCountType::HalfOfRefreshRate}});
    reg.enumeration<SelectionScreenButtonsType>(
        "SelectionScreenButtonsType", {{"SimpleButtons", SelectionScreenButtonsType::SimpleButtons},
                                       {"ScrollableButtons", SelectionScreenButtonsType::ScrollableButtons},
                                       {"ExtraOption1", SelectionScreenButtonsType::ExtraOption1},
                                       {"ExtraOption2", SelectionScreenButtonsType::ExtraOption2},
                                       {"ExtraOption3", SelectionScreenButtonsType::ExtraOption3},
                                       {"CustomIndex", SelectionScreenButtonsType::CustomIndex}});
    reg.record<VAROGameplaySettings>("VAROGameplaySettings")
        .classState([] { shared().reset(); })  // the next Instance() loads it afresh
        .field("Products", &VAROGameplaySettings::Products)
        .field("vSync", &VAROGameplaySettings::vSync)
        .field("TargetFrameRate", &VAROGameplaySettings::TargetFrameRate)
        .field("TotalLevels", &VAROGameplaySettings::TotalLevels)
        .field("ButtonsTypeInLevelSelection", &VAROGameplaySettings::ButtonsTypeInLevelSelection)
        .field("ButtonsTypeInLevelSelectionIndex", &VAROGameplaySettings::ButtonsTypeInLevelSelectionIndex)
        .field("AlwaysShowDailyRewardOnStart", &VAROGameplaySettings::AlwaysShowDailyRewardOnStart)
        .field("HoursToCheckBeforeNextReward", &VAROGameplaySettings::HoursToCheckBeforeNextReward)
        .field("DailyRewards", &VAROGameplaySettings::DailyRewards)
        .field("MAIN_MENU_NAME", &VAROGameplaySettings::MAIN_MENU_NAME);
    // Registers the resource type that wraps this record. Its type name is separate from
    // "GameplaySettings", the resource name reload() asks for.
    SettingsResource<VAROGameplaySettings>::registerType(reg, "GameplaySettingsResource");
}

}  // namespace mischief
