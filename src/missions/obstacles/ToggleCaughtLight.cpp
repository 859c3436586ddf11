/*
 * Blinks a light by switching its whole object on and off with a repeating timer.
 */
#include "missions/obstacles/ToggleCaughtLight.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void ToggleCaughtLight::startToggling() {
    // A startTime of 2 and an intervalTime of 0.5 flip the light at 2, 2.5 and 3 seconds, and so
    // on.
    invokeRepeating("capture", startTime, intervalTime);
}

// The repeat must go on firing while the object is inactive, or the light could not come back on.
void ToggleCaughtLight::capture() {
    object().setActive(!object().activeSelf());
}

void ToggleCaughtLight::registerType(TypeRegistry& reg) {
    reg.type<ToggleCaughtLight>("ToggleCaughtLight")
        .field("startTime", &ToggleCaughtLight::startTime)
        .field("intervalTime", &ToggleCaughtLight::intervalTime)
        .method("startToggling", &ToggleCaughtLight::startToggling)
        .method("capture", &ToggleCaughtLight::capture);
}

}  // namespace mischief
