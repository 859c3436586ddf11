// Ad settings registration and lookups.
#include "framework/ads/AdSettings.h"

#include <cctype>

#include "core/TypeRegistry.h"

namespace mischief {

// Finds what a moment shows, orders dotted version strings, and registers the settings record with
// the check its values must pass. The lookup scans Moments from the front, so the first entry wins
// when a moment is listed twice. It returns a pointer into that vector, which callers must test
// for null and must not keep across a change to Moments. Version comparison stands apart and uses
// no settings state.
const AdMomentSetting* AdSettings::moment(AdvertisementEventType type) const {
    for (const AdMomentSetting& m : Moments)
        if (m.Moment == type) return &m;
    return nullptr;
}

// Walks both strings one dot-separated part at a time and stops at the first difference. Parts
// compare as numbers, so "1.2.10" against "1.2.9" ties on 1 and 2, then 10 beats 9 and the result
// is 1.
int compareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        long x = 0, y = 0;
        while (i < a.size() && a[i] != '.') {
            // Characters other than digits are skipped, so "2b3" reads as 23. The cast is needed
            // because isdigit is undefined for negative char values.
            if (std::isdigit(static_cast<unsigned char>(a[i]))) x = x * 10 + (a[i] - '0');
            ++i;
        }
        while (j < b.size() && b[j] != '.') {
            if (std::isdigit(static_cast<unsigned char>(b[j]))) y = y * 10 + (b[j] - '0');
            ++j;
        }
        if (x != y) return x < y ? -1 : 1;
        // Steps over the dot. An index may run past the end of the shorter string, whose further
        // parts then stay 0: "1.2" equals "1.2.0".
        ++i;
        ++j;
    }
    return 0;
}

void AdSettings::registerType(TypeRegistry& reg) {
    reg.record<AdSettings>("AdSettings")
        .field("AppId", &AdSettings::AppId)
        .field("BannerId", &AdSettings::BannerId)
        .field("InterstitialId", &AdSettings::InterstitialId)
        .field("RewardedVideoId", &AdSettings::RewardedVideoId)
        .field("PackageIdentifier", &AdSettings::PackageIdentifier)
        .field("Moments", &AdSettings::Moments)
        .field("InterstitialSkipCount", &AdSettings::InterstitialSkipCount)
        .field("AdLoadSeconds", &AdSettings::AdLoadSeconds)
        .field("RewardedVideoSeconds", &AdSettings::RewardedVideoSeconds)
        .field("ShowPrivacyDialogue", &AdSettings::ShowPrivacyDialogue)
        .field("PrivacyDialogueText", &AdSettings::PrivacyDialogueText)
        .field("PrivacyDialogueURL", &AdSettings::PrivacyDialogueURL)
        .field("ShowInformationDialogue", &AdSettings::ShowInformationDialogue)
        .field("InformationVersion", &AdSettings::InformationVersion)
        .field("InformationDialogueHeading", &AdSettings::InformationDialogueHeading)
        .field("InformationDialogueText", &AdSettings::InformationDialogueText)
        .field("CurrentVersion", &AdSettings::CurrentVersion)
        .field("LiveVersion", &AdSettings::LiveVersion)
        .field("UpdateDialogueSkipCount", &AdSettings::UpdateDialogueSkipCount)
        .field("UpdateDialogueText", &AdSettings::UpdateDialogueText)
        .field("Brands", &AdSettings::Brands)
        .field("SelectedBrandIndex", &AdSettings::SelectedBrandIndex)
        .validate([](const AdSettings& s) -> std::string {
            if (s.InterstitialSkipCount < 0) return "InterstitialSkipCount must not be negative";
            if (s.UpdateDialogueSkipCount < 0) return "UpdateDialogueSkipCount must not be negative";
            // A load time of 0 is accepted and makes adverts ready at once. The video length must
            // be above 0 because the progress bar divides by it.
            if (s.AdLoadSeconds < 0 || s.RewardedVideoSeconds <= 0)
                return "AdLoadSeconds must not be negative and RewardedVideoSeconds must be positive";
            // An empty string means the record is accepted; other returns carry the reason for
            // refusal.
            return "";
        });
}

}  // namespace mischief
