// Main menu buttons and the rate-us showing rule.
#include "framework/flow/MainMenuButtons.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/SceneSearch.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"
#include "platform/render/Shell.h"

namespace mischief {

void MainMenuButtons::registerType(TypeRegistry& reg) {
    reg.type<MainMenuButtons>("MainMenuButtons")
        .field("RateusDialogue", &MainMenuButtons::RateusDialogue)
        .method("StartButtonPressed", &MainMenuButtons::StartButtonPressed)
        .method("StoreButtonPressed", &MainMenuButtons::StoreButtonPressed)
        .method("ProductsPurchaseButtonPressed", &MainMenuButtons::ProductsPurchaseButtonPressed)
        .method("ShowGameCompleteAd", &MainMenuButtons::ShowGameCompleteAd)
        .method("CloseRateUs", &MainMenuButtons::CloseRateUs)
        .method("RateUsButtonClick", &MainMenuButtons::RateUsButtonClick)
        .method("MoreAppsButtonClick", &MainMenuButtons::MoreAppsButtonClick)
        .method("MoreAppsCBButtonClick", &MainMenuButtons::MoreAppsCBButtonClick)
        .method("PrivacyPolicyButtonPress", &MainMenuButtons::PrivacyPolicyButtonPress)
        .method("FBButtonClick", &MainMenuButtons::FBButtonClick)
        .method("TwitterButtonClick", &MainMenuButtons::TwitterButtonClick)
        .method("GPlusButtonClick", &MainMenuButtons::GPlusButtonClick);
}

bool MainMenuButtons::asksForRating(int displayCount) {
    return displayCount > 0 && (displayCount == 1 || displayCount % 3 == 0);
}

void MainMenuButtons::start() {
    if (!RateusDialogue) RateusDialogue = findInActiveScene(engine(), "RateUsDialogue");
    CloseRateUs();
    int& shown = VAROApplication::MainMenuDisplayCount;
    if (asksForRating(shown) && RateusDialogue) RateusDialogue->setActive(true);
    ++shown;
}

void MainMenuButtons::StartButtonPressed() {
    AdInitializer::ShowStartButtonPressAdd();
    VAROApplication::LoadLevel("LevelSelection");
}

void MainMenuButtons::StoreButtonPressed() {
    prefs().setString(PrefKeys::StoreBackScene, "MainMenu");
    VAROApplication::LoadLevel("Store");
}

void MainMenuButtons::ProductsPurchaseButtonPressed() {
    prefs().setString(PrefKeys::ProductBackScene, "MainMenu");
    VAROApplication::LoadLevel("ProductPurchase");
}

void MainMenuButtons::ShowGameCompleteAd() {
    AdInitializer::ShowGameCompleteScreenAdd();
}

void MainMenuButtons::CloseRateUs() {
    if (RateusDialogue) RateusDialogue->setActive(false);
}

void MainMenuButtons::RateUsButtonClick() {
    Shell::openURL(AdInitializer::StorePageURL());
}

void MainMenuButtons::MoreAppsButtonClick() {
    Shell::openURL(AdInitializer::SelectedBrand.DeveloperPageURL);
}

void MainMenuButtons::MoreAppsCBButtonClick() {
    AdInitializer::ShowCBMoreApps();
}

void MainMenuButtons::PrivacyPolicyButtonPress() {
    Log::info("Opening URL " + AdInitializer::PrivacyDialogueURL);
    Shell::openURL(AdInitializer::PrivacyDialogueURL);
}

void MainMenuButtons::FBButtonClick() {
    Shell::openURL(AdInitializer::SelectedBrand.FB_URL);
}

void MainMenuButtons::TwitterButtonClick() {
    Shell::openURL(AdInitializer::SelectedBrand.Twitter_URL);
}

void MainMenuButtons::GPlusButtonClick() {
    Shell::openURL(AdInitializer::SelectedBrand.GPlus_URL);
}

}  // namespace mischief
