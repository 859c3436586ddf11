// Records before the components that hold them.
#include "framework/ads/AdsTypes.h"

#include "core/SettingsResource.h"
#include "core/TypeRegistry.h"
#include "framework/ads/AdInitializer.h"
#include "framework/ads/AdMomentSetting.h"
#include "framework/ads/AdSettings.h"
#include "framework/ads/AdsTestButtons.h"
#include "framework/ads/AdsTestSceneHandler.h"
#include "framework/ads/TestAdsProvider.h"

namespace mischief {

// Registers the advert types with the type registry in one pass. The order matters:
// AdMomentSetting comes before AdSettings, which holds a list of them, and AdSettings comes before
// the settings resource that wraps it. The components follow.
void registerAdsTypes(TypeRegistry& reg) {
    AdMomentSetting::registerType(reg);
    AdSettings::registerType(reg);
    SettingsResource<AdSettings>::registerType(reg, "AdSettingsResource");
    TestAdsProvider::registerType(reg);
    AdInitializer::registerType(reg);
    AdsTestSceneHandler::registerType(reg);
    AdsTestButtons::registerType(reg);
}

}  // namespace mischief
