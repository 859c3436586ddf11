// One advertising moment's choice in the ad settings: which advert it shows and whether a
// cross-promotion icon follows.
#pragma once

#include "framework/ads/AdvertisementEventType.h"

namespace mischief {

class TypeRegistry;

struct AdMomentSetting {
    AdvertisementEventType Moment = AdvertisementEventType::Default;
    AdvertKind Advert = AdvertKind::None;
    bool CrossPromotionIcon = false;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
