/*
 * Each update picks a direction from the current intensity and starts a routine that applies one
 * small step after the lag, so many steps are pending at once.
 */
#include "effects/motion/Glow.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/render/Light.h"

namespace mischief {

void Glow::start() {
    light_ = object().getComponent<Light>();
    if (light_) light_->intensity = kStart;
}

void Glow::update() {
    if (!light_) return;
    glowout = light_->intensity < kHover;
    startRoutine(nudge(glowout));
}

Routine Glow::nudge(bool up) {
    co_await WaitSeconds{kLag};
    // Checked again because the light may have gone during the wait.
    if (!light_) co_return;
    float& i = light_->intensity;
    i = up ? std::min(i + kStep, kMax) : std::max(i - kStep, kStart);
}

void Glow::registerType(TypeRegistry& reg) {
    reg.type<Glow>("Glow").field("glowout", &Glow::glowout);
}

}  // namespace mischief
