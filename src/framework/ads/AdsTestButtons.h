// The advert test scene's buttons: raise any advertising moment by its number, play a rewarded
// video (the outcome is shown on ResultLabel), and show or hide the banner.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Text;
class TypeRegistry;

class AdsTestButtons : public Component {
  public:
    Ref<Text> ResultLabel;

    void ShowMoment(int moment);
    void ShowRewardedVideo();
    void ShowBanner();
    void HideBanner();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
