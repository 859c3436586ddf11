// Moment setting registration, and the moments' names as logs and analytics show them.
#include "framework/ads/AdMomentSetting.h"

#include "core/TypeRegistry.h"

namespace mischief {

// The result is a string literal, so callers may keep the pointer and must not free it.
// AdInitializer writes it to the log and passes it to the service as the name of an interstitial's
// moment.
const char* advertisementEventName(AdvertisementEventType moment) {
    // There is no default label, which lets a compiler warn when a moment is added to the
    // enumeration but not here.
    switch (moment) {
        case AdvertisementEventType::Default:
            return "Default";
        case AdvertisementEventType::GameStart:
            return "GameStart";
        case AdvertisementEventType::PlayButtonPress:
            return "PlayButtonPress";
        case AdvertisementEventType::SelectionScene:
            return "SelectionScene";
        case AdvertisementEventType::GameplayStart:
            return "GameplayStart";
        case AdvertisementEventType::GamePause:
            return "GamePause";
        case AdvertisementEventType::GameComplete:
            return "GameComplete";
        case AdvertisementEventType::GameFail:
            return "GameFail";
        case AdvertisementEventType::GameplayHome:
            return "GameplayHome";
        case AdvertisementEventType::MainMenuExitDialogue:
            return "MainMenuExitDialogue";
        case AdvertisementEventType::GameplayExitDialogue:
            return "GameplayExitDialogue";
    }
    // Reached only by a value outside the listed moments, such as a number cast to the type.
    return "Default";
}

// The enumerations are registered before the record, because its Moment and Advert fields are of
// those types.
void AdMomentSetting::registerType(TypeRegistry& reg) {
    // These names are a separate list from the switch above, spelled the same way. A new moment
    // has to be added to both, or it can be logged but not found by name in the registry.
    reg.enumeration<AdvertisementEventType>(
        "AdvertisementEventType", {{"Default", AdvertisementEventType::Default},
                                   {"GameStart", AdvertisementEventType::GameStart},
                                   {"PlayButtonPress", AdvertisementEventType::PlayButtonPress},
                                   {"SelectionScene", AdvertisementEventType::SelectionScene},
                                   {"GameplayStart", AdvertisementEventType::GameplayStart},
                                   {"GamePause", AdvertisementEventType::GamePause},
                                   {"GameComplete", AdvertisementEventType::GameComplete},
                                   {"GameFail", AdvertisementEventType::GameFail},
                                   {"GameplayHome", AdvertisementEventType::GameplayHome},
                                   {"MainMenuExitDialogue", AdvertisementEventType::MainMenuExitDialogue},
                                   {"GameplayExitDialogue", AdvertisementEventType::GameplayExitDialogue}});
    // None means that the moment shows no interstitial; its cross-promotion icon is a separate
    // switch and can still be on.
    reg.enumeration<AdvertKind>("AdvertKind",
                                {{"None", AdvertKind::None}, {"Interstitial", AdvertKind::Interstitial}});
    // The three fields are independent, so a moment may have an advert, an icon, both or neither.
    reg.record<AdMomentSetting>("AdMomentSetting")
        .field("Moment", &AdMomentSetting::Moment)
        .field("Advert", &AdMomentSetting::Advert)
        .field("CrossPromotionIcon", &AdMomentSetting::CrossPromotionIcon);
}

}  // namespace mischief
