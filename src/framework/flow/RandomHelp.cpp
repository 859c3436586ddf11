// Cycling help lines of the loading screen.
#include "framework/flow/RandomHelp.h"

#include "core/Random.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "framework/base/RandomRound.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Text.h"

namespace mischief {

// Shows one help line at once and then changes it on a repeating timer. Each tick runs ChangeText,
// which fades the label out and schedules FadeTextIn, and that swaps the line and fades back in.
// Checked, FreeBit and HelpIndex carry the state of the random round from one pick to the next.
void RandomHelp::registerType(TypeRegistry& reg) {
    reg.type<RandomHelp>("RandomHelp")
        .field("texts", &RandomHelp::texts)
        .field("DelayPerText", &RandomHelp::DelayPerText)
        .field("DontAnimateIfSingleObject", &RandomHelp::DontAnimateIfSingleObject)
        .field("FreeBit", &RandomHelp::FreeBit)
        .field("HelpIndex", &RandomHelp::HelpIndex)
        .field("Display", &RandomHelp::Display)
        .field("Fade", &RandomHelp::Fade)
        .method("ChangeText", &RandomHelp::ChangeText)
        .method("FadeTextIn", &RandomHelp::FadeTextIn);
}

void RandomHelp::start() {
    if (!Display) Display = object().getComponent<Text>();
    if (!Fade) Fade = object().getComponent<FadeGroup>();
    // One flag per line, sized before showNext() makes the first pick.
    Checked.assign(texts.size(), false);
    if (!(DontAnimateIfSingleObject && texts.size() == 1))
        invokeRepeating("ChangeText", DelayPerText, DelayPerText);
    // HelpIndex is a registered field and may arrive with another value; -1 means no line has been
    // shown yet.
    HelpIndex = -1;
    showNext();
}

void RandomHelp::showNext() {
    HelpIndex = pickNextInRound(Checked, FreeBit, HelpIndex, random());
    // A negative index leaves the label's text as it is.
    if (HelpIndex >= 0 && Display) Display->setText(texts[HelpIndex]);
}

void RandomHelp::ChangeText() {
    if (Fade) Fade->fadeOut();
    // The swap waits for the fade-out. With the default delay of 5 s and a fade of 1 s, new lines
    // appear at 6, 11 and 16 s. Keep DelayPerText above kFadeSeconds, or the next fade-out starts
    // before the swap.
    invoke("FadeTextIn", kFadeSeconds);
}

void RandomHelp::FadeTextIn() {
    if (Fade) Fade->fadeIn();
    showNext();
}

}  // namespace mischief
