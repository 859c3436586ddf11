// Main menu buttons and the rate-us showing rule.
#include "framework/flow/MainMenuButtons.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/SceneSearch.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/base/LinkNotice.h"
#include "core/SceneSearch.h"
#include "framework/base/PrefKeys.h"
#include "framework/base/VAROApplication.h"
#include "framework/rating/RatingSystem.h"
#include "platform/render/Shell.h"

namespace mischief {

// Handles the main menu's button presses and decides on each start whether to open the rate-us
// dialog. The decision rests on a class-wide display count, on the player's stored answer and on
// whether the rating prompt is already open. Buttons that change scene go through
// VAROApplication::LoadLevel, and the store and product ones first store "MainMenu" under a
// preference key. The brand links go through openLinkOrNotify with a label, while the rating and
// privacy pages are opened directly.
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
    // The test for a positive count is needed because 0 % 3 is 0, which would ask on the very
    // first showing. Counts 0 to 6 give no, yes, no, yes, no, no, yes.
    return displayCount > 0 && (displayCount == 1 || displayCount % 3 == 0);
}

void MainMenuButtons::start() {
    if (!RateusDialogue) RateusDialogue = findInActiveScene(engine(), "RateUsDialogue");
    // Hidden first, so a dialog left active in the scene doesn't stay up when the rule below says
    // no.
    CloseRateUs();
    // A reference, so the increment at the end reaches the class-wide counter. Until then it holds
    // the number of earlier showings, which is what asksForRating expects.
    int& shown = VAROApplication::MainMenuDisplayCount;
    // One rating question for the player: none once they rated or declined for good, and none on
    // top of the rating prompt's own dialog.
    const bool answered = RatingSystem::playerAnswered(prefs());
    if (asksForRating(shown) && RateusDialogue && !answered && !RatingSystem::dialogueOpen())
        RateusDialogue->setActive(true);
    // Counts every showing, even one where the dialog was held back. A turn missed at count 1 is
    // not made up at 2; the next chance comes at 3.
    ++shown;
}

void MainMenuButtons::StartButtonPressed() {
    AdInitializer::ShowStartButtonPressAdd();
    VAROApplication::LoadLevel("LevelSelection");
}

void MainMenuButtons::StoreButtonPressed() {
    // Stored before the load is requested, so the value is in place by the time the store scene
    // starts.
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
    // The press itself is recorded as the answer, without waiting for a rating. The dialog stays
    // up until CloseRateUs is called.
    prefs().setInt(PrefKeys::RatingSystemDisabled, 1);
}

void MainMenuButtons::MoreAppsButtonClick() {
    openLinkOrNotify(engine(), AdInitializer::SelectedBrand.DeveloperPageURL, "more apps");
}

void MainMenuButtons::MoreAppsCBButtonClick() {
    AdInitializer::ShowCBMoreApps();
}

void MainMenuButtons::PrivacyPolicyButtonPress() {
    Log::info("Opening URL " + AdInitializer::PrivacyDialogueURL);
    Shell::openURL(AdInitializer::PrivacyDialogueURL);
}

void MainMenuButtons::FBButtonClick() {
    openLinkOrNotify(engine(), AdInitializer::SelectedBrand.FB_URL, "Facebook");
}

void MainMenuButtons::TwitterButtonClick() {
    openLinkOrNotify(engine(), AdInitializer::SelectedBrand.Twitter_URL, "Twitter");
}

void MainMenuButtons::GPlusButtonClick() {
    openLinkOrNotify(engine(), AdInitializer::SelectedBrand.GPlus_URL, "Google+");
}

}  // namespace mischief
