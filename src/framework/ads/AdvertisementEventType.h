// The advertising moments the framework tells the ad service facade about, and what a moment may
// show. Plain enumerations, no dependencies.
#pragma once

namespace mischief {

enum class AdvertisementEventType {
    Default = 0,
    GameStart = 1,
    PlayButtonPress = 2,
    SelectionScene = 3,
    GameplayStart = 4,
    GamePause = 5,
    GameComplete = 6,
    GameFail = 7,
    GameplayHome = 8,
    MainMenuExitDialogue = 9,
    GameplayExitDialogue = 10,
};

// What the facade shows at a moment (before the moment's cross-promotion icon, if any).
enum class AdvertKind {
    None = 0,
    Interstitial = 1,
};

const char* advertisementEventName(AdvertisementEventType moment);

}  // namespace mischief
