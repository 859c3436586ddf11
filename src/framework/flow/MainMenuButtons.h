// The main menu's buttons (start, store, products, links, rate us) and the rate-us dialog, which
// asks on the 2nd, 4th, 7th, 10th, ... showing of the main menu in a run, never on the first, and
// never again once the player rated (here or in the rating prompt) or declined for good.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class MainMenuButtons : public Component {
  public:
    // Found by the name "RateUsDialogue" when empty.
    Ref<SceneObject> RateusDialogue;

    void start() override;

    void StartButtonPressed();
    void StoreButtonPressed();
    void ProductsPurchaseButtonPressed();
    void ShowGameCompleteAd();
    void CloseRateUs();
    void RateUsButtonClick();
    void MoreAppsButtonClick();
    void MoreAppsCBButtonClick();
    void PrivacyPolicyButtonPress();
    void FBButtonClick();
    void TwitterButtonClick();
    void GPlusButtonClick();

    // Whether the main menu's showing number `displayCount` (0 for the first) asks for a rating.
    static bool asksForRating(int displayCount);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
