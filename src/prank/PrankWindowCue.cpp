#include "prank/PrankWindowCue.h"

#include <cmath>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "prank/ClownPrankManager.h"

namespace mischief {

void PrankWindowCue::start() {
    if (!prank) prank = engine().findObjectOfType<ClownPrankManager>(true);
}

void PrankWindowCue::update() {
    if (!badge) return;
    const bool open = prank && prank->isTimeToPrank && prank->object().activeInHierarchy();
    if (badge->activeSelf() != open) badge->setActive(open);
    if (!open) return;
    // Unscaled: the cue must pulse the same whatever the time scale of the prank's slow motion.
    const double phase = time().unscaledTime() * pulsesPerSecond * 2 * 3.14159265358979;
    const float s = 1 + pulseScale * static_cast<float>(0.5 + 0.5 * std::sin(phase));
    badge->transform().setLocalScale(Vec3{s, s, 1});
}

void PrankWindowCue::registerType(TypeRegistry& reg) {
    reg.type<PrankWindowCue>("PrankWindowCue")
        .field("prank", &PrankWindowCue::prank)
        .field("badge", &PrankWindowCue::badge)
        .field("pulsesPerSecond", &PrankWindowCue::pulsesPerSecond)
        .field("pulseScale", &PrankWindowCue::pulseScale);
}

}  // namespace mischief
