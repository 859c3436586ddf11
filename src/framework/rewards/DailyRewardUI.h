// One day's cell of the daily reward dialog: heading ("Day 3", "Today"), reward name and amount,
// icon and the claimed mark. Today's cell pulses and carries the dialog's glow.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Image;
class SceneObject;
class Text;
class TypeRegistry;

class DailyRewardUI : public Component {
  public:
    Ref<Text> Heading;
    Ref<Text> Name;
    Ref<Text> Ammount;
    Ref<Image> Icon;
    Ref<SceneObject> Claimed;  // shown on days already claimed

    // Today's cell: yellow "Today" heading, `Glow` moved under the cell, a pulse on icon, name and amount.
    void MarkAsClaim(SceneObject* Glow);
    void MarkAsAlreadyClaimed() {}
    void MarkAsToClaimInFuture() {}

    bool isToday() const { return pulsing_; }
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    // The pulse of the scale effect: 1 to 1.1 and back, one way a second.
    static constexpr float kPulseLength = 0.1f;
    static constexpr float kPulseSpeed = 0.1f;
    bool pulsing_ = false;
    float pulseTime_ = 0;
};

}  // namespace mischief
