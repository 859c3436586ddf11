// Framework level selection: style group, locks from the unlock count, selection and its buttons.
#include "framework/levels/SelectionSceneButtons.h"

#include <algorithm>

#include "core/Log.h"
#include "core/Preferences.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/levels/LevelSelectionButton.h"

namespace mischief {

void SelectionSceneButtons::registerType(TypeRegistry& reg) {
    reg.type<SelectionSceneButtons>("SelectionSceneButtons")
        .field("sLevelNo", &SelectionSceneButtons::sLevelNo)
        .field("TotalLevels", &SelectionSceneButtons::TotalLevels)
        .field("LevelButtonsParent", &SelectionSceneButtons::LevelButtonsParent)
        .field("LevelButtons", &SelectionSceneButtons::LevelButtons)
        .field("UnlockedLevelsCount", &SelectionSceneButtons::UnlockedLevelsCount)
        .field("LevelButtonStyleParents", &SelectionSceneButtons::LevelButtonStyleParents)
        .field("SelectedLevelButtonStyle", &SelectionSceneButtons::SelectedLevelButtonStyle)
        .field("NotUsed", &SelectionSceneButtons::NotUsed)
        .method("LevelDidSelected", &SelectionSceneButtons::LevelDidSelected)
        .method("NextButtonPressed", &SelectionSceneButtons::NextButtonPressed)
        .method("BackButtonPress", &SelectionSceneButtons::BackButtonPress)
        .method("StoreButtonPressed", &SelectionSceneButtons::StoreButtonPressed)
        .method("ProductsPurchaseButtonPressed", &SelectionSceneButtons::ProductsPurchaseButtonPressed);
}

// Works in a fixed order: choose and show one style group, read the counts, collect the group's
// children as buttons, then lock or unlock them. Each step uses what the one before it has set.
void SelectionSceneButtons::start() {
    SelectedLevelButtonStyle = VAROGameplaySettings::Instance().getButtonsTypeInLevelSelectionIndex();
    // Written before the read further down, so TotalLevels ends up as this count and not as the
    // value set in the scene.
    prefs().setInt(PrefKeys::TotalLevels, kTotalLevels);

    // NotUsed stays true only when there is no group at all. Returning then keeps the rest free to
    // assume that at least one entry is not null.
    NotUsed = true;
    for (auto& group : LevelButtonStyleParents)
        if (group) NotUsed = false;
    if (NotUsed) return;

    // All groups are hidden first, so that only the chosen one is visible afterwards.
    for (auto& group : LevelButtonStyleParents)
        if (group) group->setActive(false);
    // The range is tested before the entry is read; an empty slot counts as a missing style too.
    if (SelectedLevelButtonStyle < 0 ||
        SelectedLevelButtonStyle >= static_cast<int>(LevelButtonStyleParents.size()) ||
        !LevelButtonStyleParents[SelectedLevelButtonStyle]) {
        Log::warning("Level button style " + std::to_string(SelectedLevelButtonStyle) +
                     " has no button group in LevelButtonStyleParents; showing the first one");
        // Finds the first group that is set. The loop needs no bound because NotUsed is false
        // here: with {null, A, B} and style 5 it stops at 1.
        SelectedLevelButtonStyle = 0;
        while (!LevelButtonStyleParents[SelectedLevelButtonStyle]) ++SelectedLevelButtonStyle;
    }
    LevelButtonsParent = LevelButtonStyleParents[SelectedLevelButtonStyle];
    LevelButtonsParent->setActive(true);

    TotalLevels = prefs().getInt(PrefKeys::TotalLevels);
    Log::info("Getting Total Levels " + std::to_string(TotalLevels));

    UnlockedLevelsCount = prefs().getInt(PrefKeys::UnlockedLevelsCount);
    // A count of 0 is raised to 1 and stored, so the first level is open from the start and other
    // readers of the preference see the same count.
    if (UnlockedLevelsCount == 0) {
        UnlockedLevelsCount = 1;
        prefs().setInt(PrefKeys::UnlockedLevelsCount, 1);
    }

    // Drops any buttons set beforehand and makes one empty slot per level. The max matters because
    // a negative count cast to size_t would become a huge size.
    LevelButtons.assign(static_cast<size_t>(std::max(TotalLevels, 0)), Ref<SceneObject>{});
    const auto& children = LevelButtonsParent->transform().children();
    if (children.size() > LevelButtons.size())
        Log::warning(LevelButtonsParent->path() + " holds more level buttons than the " +
                     std::to_string(TotalLevels) + " levels; the extra ones are left alone");
    // The order of the children decides the level: child 0 is the button of level index 0. With
    // fewer children than levels the remaining slots stay null.
    for (size_t i = 0; i < children.size() && i < LevelButtons.size(); ++i)
        LevelButtons[i] = &children[i]->object();

    for (int i = 0; i < TotalLevels; ++i) {
        if (!LevelButtons[i]) continue;
        auto* button = LevelButtons[i]->getComponent<LevelSelectionButton>();
        if (!button) continue;
        // The index is zero-based: with a count of 3, buttons 0 to 2 are unlocked and 3 to 9
        // locked.
        if (i < UnlockedLevelsCount)
            button->UnlockButton();
        else
            button->LockButton();
    }
}

// Only remembers the choice; the preference changes when NextButtonPressed stores it.
void SelectionSceneButtons::LevelDidSelected(int no) {
    sLevelNo = no;
}

void SelectionSceneButtons::NextButtonPressed() {
    // Stored before the scene change. If no level button was pressed, this is the value sLevelNo
    // started with.
    prefs().setInt(PrefKeys::SelectedLevel, sLevelNo);
    scenes().loadScene("CutScene");
}

void SelectionSceneButtons::BackButtonPress() {
    scenes().loadScene("startMenu");
}

void SelectionSceneButtons::StoreButtonPressed() {
    prefs().setString(PrefKeys::StoreBackScene, "LevelSelection");
    VAROApplication::LoadLevel("Store");
}

void SelectionSceneButtons::ProductsPurchaseButtonPressed() {
    prefs().setString(PrefKeys::ProductBackScene, "MainMenu");
    VAROApplication::LoadLevel("ProductPurchase");
}

}  // namespace mischief
