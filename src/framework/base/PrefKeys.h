// Every preference key of the game, one name per row of the key table. Code reads and writes
// preferences through these names only, so a misspelt key is a compile error, not a lost save.
// Some spellings are the stored format and must stay as they are ("levelThere" is level 3).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mischief::PrefKeys {

// Level selection and scene flow.
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
inline constexpr std::string_view UnlockedLevelsCount = "UnlockedLevelsCount";
inline constexpr std::string_view TotalLevels = "TotalLevels";
inline constexpr std::string_view SelectedJet = "selectedJET";
inline constexpr std::string_view FishUnlockedLevels = "FishUnlockedLevels";  // swimming levels open, 1..3
inline constexpr std::string_view LevNo = "LevNo";
inline constexpr std::string_view LockedFrom = "LockedFrom";
inline constexpr std::string_view LevelNumber = "levelNumber";
inline constexpr std::string_view SceneToLoadName = "VAROSceneToLoadName";
inline constexpr std::string_view StoreBackScene = "StoreBackScene";
inline constexpr std::string_view ProductBackScene = "ProductBackScene";

// Mission levels 2 to 9: 1 unlocked. Index 0 is level 2.
inline constexpr std::array<std::string_view, 8> MissionLevelUnlocks = {
    "levelTwo", "levelThere", "levelFour", "levelFive", "levelSix", "levelSeven", "levelEight", "levelNine"};

// Currency and daily rewards.
inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view TotalDiamonds = "TotalDiamonds";
inline constexpr std::string_view ProductPrefix = "Product";  // followed by the product id
inline constexpr std::string_view LastSavedTime = "LastSavedTime";
inline constexpr std::string_view NextDailyRewardToShowIndex = "NextDailyRewardToShowIndex";
inline constexpr std::string_view DailyRewardToShowNow = "DailyRewardToShowNow";

// Settings.
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view QualityLevel = "QualityLevel";
inline constexpr std::string_view BackgroundMusicVolume = "BackgroundMusicVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view TargetFrameRate = "TargetFrameRate";  // frames per second the player chose

// Colour theme: each followed by "R", "G", "B" or "A".
inline constexpr std::string_view MainColor = "MainColor";
inline constexpr std::string_view SecondaryColor = "SecondaryColor";
inline constexpr std::string_view TextColor = "TextColor";
inline constexpr std::string_view SecondaryTextColor = "SecondaryTextColor";
inline constexpr std::string_view UITheme = "UITheme";  // name of the chosen theme in the palette

// Screenshot tool.
inline constexpr std::string_view ImageName = "ImageName";

// Tutorials: 1 once seen. Followed by the tutorial's name ("Prank", "Mission").
inline constexpr std::string_view TutorialSeen = "TutorialSeen";

// Ad facade bookkeeping.
inline constexpr std::string_view UpdateDialogueSkip = "UpdateDialogueSkip";
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view InformationVersion = "InformationVersion";  // followed by the version
inline constexpr std::string_view SkipCountStr = "SkipCountStr";

// Rating prompt.
inline constexpr std::string_view LastLaunchTime = "LastLaunchTime";
inline constexpr std::string_view DayBasedRatingTimeStart = "DayBasedRatingTimeStart";
inline constexpr std::string_view LaunchedCount = "LaunchedCount";
inline constexpr std::string_view DayBasedRatingRemindMeLatterStarted = "DayBasedRatingRemindMeLatterStarted";
inline constexpr std::string_view LaunchCountRemindMeLatterStarted = "LaunchCountRemindMeLatterStarted";
inline constexpr std::string_view RatingSystemDisabled = "RatingSystemDisabled";

// A key made of a prefix and a suffix, such as "Product" + id or "MainColor" + "R".
inline std::string joined(std::string_view prefix, std::string_view suffix) {
    std::string key(prefix);
    key += suffix;
    return key;
}

}  // namespace mischief::PrefKeys
