// Reward cell: today's marking and its pulse.
#include "framework/rewards/DailyRewardUI.h"

#include "core/Math.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mischief {

namespace {
// Turns a cell into today's and animates it. MarkAsClaim restyles the heading, takes over the
// dialog's glow and sets the flag that update tests on each call, so an unmarked cell keeps its
// scale. Nothing here clears the flag, so the pulse goes on for as long as the component is
// updated.
constexpr Color kTodayYellow{1, 0.92f, 0.016f, 1};
}

void DailyRewardUI::registerType(TypeRegistry& reg) {
    reg.type<DailyRewardUI>("DailyRewardUI")
        .field("Heading", &DailyRewardUI::Heading)
        .field("Name", &DailyRewardUI::Name)
        .field("Ammount", &DailyRewardUI::Ammount)
        .field("Icon", &DailyRewardUI::Icon)
        .field("Claimed", &DailyRewardUI::Claimed)
        .method("MarkAsClaim", &DailyRewardUI::MarkAsClaim)
        .method("MarkAsAlreadyClaimed", &DailyRewardUI::MarkAsAlreadyClaimed)
        .method("MarkAsToClaimInFuture", &DailyRewardUI::MarkAsToClaimInFuture);
}

void DailyRewardUI::MarkAsClaim(SceneObject* Glow) {
    if (Heading) {
        Heading->color = kTodayYellow;
        Heading->setText("Today");
    }
    if (Glow) {
        Glow->setActive(true);
        Glow->transform().setParent(&transform(), false);
        // Set after the parent, because the position is relative to the cell.
        Glow->transform().setLocalPosition({0, 0, 0});
        Glow->transform().setSiblingIndex(0);  // behind the cell's texts and icon
    }
    pulsing_ = true;
    pulseTime_ = 0;
}

void DailyRewardUI::update() {
    if (!pulsing_) return;
    // Game time, like the scene's other effects: the dialog's pulse slows with the time scale.
    pulseTime_ += time().deltaTime();
    // After 0.5 s the scale is 1.05, after 1 s 1.1, and after 2 s it is back at 1.
    const float s = 1 + pingPong(pulseTime_ * kPulseSpeed, kPulseLength);
    // The casts give the list one element type. The heading is not in it and keeps its size.
    for (Component* c : {static_cast<Component*>(Icon.get()), static_cast<Component*>(Name.get()),
                         static_cast<Component*>(Ammount.get())})
        if (c) c->transform().setLocalScale({s, s, s});
}

}  // namespace mischief
