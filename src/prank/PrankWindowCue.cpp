/*
 * Polls the prank controller every frame and shows or hides a badge to match its prank window,
 * after looking the controller up at start if the scene left it unset.
 */
#include "prank/PrankWindowCue.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "prank/ClownPrankManager.h"

namespace mischief {

void PrankWindowCue::start() {
    if (!prank) prank = engine().findObjectOfType<ClownPrankManager>(true);
}

void PrankWindowCue::update() {
    if (!badge) return;
    // The flag alone is not enough: a missing controller or one on an inactive object counts as
    // closed.
    const bool open = prank && prank->isTimeToPrank && prank->object().activeInHierarchy();
    if (badge->activeSelf() != open) badge->setActive(open);
}

void PrankWindowCue::registerType(TypeRegistry& reg) {
    reg.type<PrankWindowCue>("PrankWindowCue")
        .field("prank", &PrankWindowCue::prank)
        .field("badge", &PrankWindowCue::badge);
}

}  // namespace mischief
