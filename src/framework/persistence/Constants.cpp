// Ad network identifiers from the ad settings.
#include "framework/persistence/Constants.h"

#include "core/Engine.h"
#include "core/SettingsResource.h"
#include "framework/ads/AdSettings.h"

namespace mischief {

namespace {

struct Identifiers {
    std::string app, interstitial, currency;
};

// The function-local static is filled on the first call and then kept for the whole run, so later
// changes to the settings are not picked up. Without an engine at that first call, the defaults of
// AdSettings are what stays.
const Identifiers& identifiers() {
    static const Identifiers ids = [] {
        Engine* engine = Engine::currentOrNull();
        const AdSettings s =
            engine ? SettingsResource<AdSettings>::load(*engine, "AdSettings") : AdSettings{};
        // The order must follow the members of Identifiers; the currency zone comes from
        // RewardedVideoId.
        return Identifiers{s.AppId, s.InterstitialId, s.RewardedVideoId};
    }();
    return ids;
}

}  // namespace

const std::string& Constants::AppID() {
    return identifiers().app;
}

const std::string& Constants::InterstitialZoneID() {
    return identifiers().interstitial;
}

const std::string& Constants::CurrencyZoneID() {
    return identifiers().currency;
}

}  // namespace mischief
