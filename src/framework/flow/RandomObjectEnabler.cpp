// Cycling decoration objects of the loading screen.
#include "framework/flow/RandomObjectEnabler.h"

#include "core/Random.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/RandomRound.h"
#include "platform/ui/FadeGroup.h"

namespace mischief {

// Keeps one object of a list active and moves to another on a repeating timer. Each tick runs
// ChangeObject, which starts the fade-out and schedules FadeObjectIn; that one fades in and calls
// showNext() to swap the objects. LastObjectIndex links the steps, as it names both the object to
// hide and the previous pick.
void RandomObjectEnabler::registerType(TypeRegistry& reg) {
    reg.type<RandomObjectEnabler>("RandomObjectEnabler")
        .field("Objects", &RandomObjectEnabler::Objects)
        .field("DelayPerObject", &RandomObjectEnabler::DelayPerObject)
        .field("DontAnimateIfSingleObject", &RandomObjectEnabler::DontAnimateIfSingleObject)
        .field("FreeBit", &RandomObjectEnabler::FreeBit)
        .field("LastObjectIndex", &RandomObjectEnabler::LastObjectIndex)
        .field("Fade", &RandomObjectEnabler::Fade)
        .method("ChangeObject", &RandomObjectEnabler::ChangeObject)
        .method("FadeObjectIn", &RandomObjectEnabler::FadeObjectIn);
}

void RandomObjectEnabler::start() {
    if (!Fade) Fade = object().getComponent<FadeGroup>();
    // Hides every object first, so that only the one picked below is visible whatever the scene
    // had active. Empty slots are skipped.
    for (auto& o : Objects)
        if (o) o->setActive(false);
    Checked.assign(Objects.size(), false);
    if (!(DontAnimateIfSingleObject && Objects.size() == 1))
        invokeRepeating("ChangeObject", DelayPerObject, DelayPerObject);
    showNext();
}

void RandomObjectEnabler::showNext() {
    // Hiding has to come before the pick, which overwrites the index of the object now shown. The
    // range check covers -1, when nothing has been shown, and a registered value that doesn't fit
    // the list, such as 5 with three objects.
    if (LastObjectIndex >= 0 && LastObjectIndex < static_cast<int>(Objects.size()) &&
        Objects[LastObjectIndex])
        Objects[LastObjectIndex]->setActive(false);
    LastObjectIndex = pickNextInRound(Checked, FreeBit, LastObjectIndex, random());
    // If the picked slot is empty, nothing is shown until the next change.
    if (LastObjectIndex >= 0 && Objects[LastObjectIndex]) Objects[LastObjectIndex]->setActive(true);
}

void RandomObjectEnabler::ChangeObject() {
    if (Fade) Fade->fadeOut();
    // The swap comes 1.5 s after the fade-out starts: with the default delay of 5 s, at 6.5 s,
    // 11.5 s and so on.
    invoke("FadeObjectIn", kFadeSeconds);
}

void RandomObjectEnabler::FadeObjectIn() {
    if (Fade) Fade->fadeIn();
    showNext();
}

}  // namespace mischief
