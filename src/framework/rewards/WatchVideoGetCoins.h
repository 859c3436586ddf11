// The "watch a video for 1000 coins" offer: shown exactly while the ad service has a rewarded
// video ready; its button plays the video, and a video watched to the end pays the coins.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class WatchVideoGetCoins : public Component {
  public:
    Ref<SceneObject> UI;  // the offer
    bool CanShow = false;

    void lateUpdate() override;
    void WatchVideoAndGetCoins();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
