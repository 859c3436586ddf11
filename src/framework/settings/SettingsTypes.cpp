// Settings, small menus and the facade's dialogs.
#include "framework/settings/SettingsTypes.h"

#include "core/TypeRegistry.h"
#include "framework/settings/BackgroundMusicVolume.h"
#include "framework/settings/ButtonClickSound.h"
#include "framework/settings/EffectsVolume.h"
#include "framework/settings/FrameRate.h"
#include "framework/settings/FrameRateSetting.h"
#include "framework/settings/GUIController.h"
#include "framework/settings/IconAdPosition.h"
#include "framework/settings/InformationDialogueCheck.h"
#include "framework/settings/InformationDialogueHandler.h"
#include "framework/settings/PrivacyPolicyCheck.h"
#include "framework/settings/PrivacyPolicyHandler.h"
#include "framework/settings/QualitySettingsDropDown.h"
#include "framework/settings/RewardedVideoButton.h"
#include "framework/settings/SliderValueText.h"
#include "framework/settings/SocailManager.h"
#include "framework/settings/TogleHandler.h"
#include "framework/settings/UpdateDialogueHandler.h"
#include "framework/settings/UpdateDialogueShowTest.h"
#include "framework/settings/controlsHelpsHandler.h"
#include "framework/settings/moreAppScript.h"

namespace mischief {

// Fills the type registry with the settings and small menu components by passing the same registry
// to the static registerType of each class in turn. The names, fields and methods of a type are
// listed in its own class, so a new field is added there and not here. A new component class needs
// both its include above and its own call in this function. Nothing is kept between calls and
// nothing is returned.
void registerSettingsTypes(TypeRegistry& reg) {
    // The registered name is a string inside each registerType: SocailManager passes
    // "SocailManager", spelled like the class. Renaming a class therefore leaves its registered
    // name as it was until that string is edited too.
    SocailManager::registerType(reg);
    TogleHandler::registerType(reg);
    FrameRate::registerType(reg);
    FrameRateSetting::registerType(reg);
    QualitySettingsDropDown::registerType(reg);
    BackgroundMusicVolume::registerType(reg);
    EffectsVolume::registerType(reg);
    GUIController::registerType(reg);
    PrivacyPolicyCheck::registerType(reg);
    InformationDialogueCheck::registerType(reg);
    UpdateDialogueShowTest::registerType(reg);
    PrivacyPolicyHandler::registerType(reg);
    InformationDialogueHandler::registerType(reg);
    UpdateDialogueHandler::registerType(reg);
    RewardedVideoButton::registerType(reg);
    ButtonClickSound::registerType(reg);
    SliderValueText::registerType(reg);
    controlsHelpsHandler::registerType(reg);
    moreAppScript::registerType(reg);
    IconAdPosition::registerType(reg);
}

}  // namespace mischief
