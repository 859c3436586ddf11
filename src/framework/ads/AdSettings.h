// The ad facade's settings, read once from the resource "AdSettings": the ad identifiers, what each
// advertising moment shows, the test provider's timings, the dialog texts and versions, and the
// brand records. The member initialisers are the values used when the resource is absent.
#pragma once

#include <string>
#include <vector>

#include "framework/ads/AdMomentSetting.h"
#include "framework/base/VAROBrand.h"

namespace mischief {

class TypeRegistry;

struct AdSettings {
    // Identifiers the ad network knows this application and its placements by.
    std::string AppId;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardedVideoId;
    // The application's package identifier in the store (its store page is the brand's app-page
    // address followed by this).
    std::string PackageIdentifier;

    std::vector<AdMomentSetting> Moments;
    // An interstitial is shown on one request in every InterstitialSkipCount + 1 (counter "SkipCountStr").
    int InterstitialSkipCount = 0;
    // Seconds (real time) an advert takes to become ready, at start and after each showing.
    float AdLoadSeconds = 1.5f;
    // Length of a rewarded video in seconds (real time).
    float RewardedVideoSeconds = 5;

    bool ShowPrivacyDialogue = true;
    std::string PrivacyDialogueText;
    std::string PrivacyDialogueURL;
    bool ShowInformationDialogue = false;
    std::string InformationVersion = "1";
    std::string InformationDialogueHeading;
    std::string InformationDialogueText;
    // The running version and the newest one live in the store; the update dialog asks only when
    // the live one is newer, on one launch in every UpdateDialogueSkipCount + 1.
    std::string CurrentVersion = "1.0.0";
    std::string LiveVersion = "1.0.0";
    int UpdateDialogueSkipCount = 2;
    std::string UpdateDialogueText;

    std::vector<VAROBrand> Brands;
    int SelectedBrandIndex = 0;

    // The moment's entry; a moment without one shows nothing.
    const AdMomentSetting* moment(AdvertisementEventType type) const;

    static void registerType(TypeRegistry& reg);
};

// Compares dotted version numbers ("1.2.10" > "1.2.9"); missing parts count as 0.
int compareVersions(const std::string& a, const std::string& b);

}  // namespace mischief
