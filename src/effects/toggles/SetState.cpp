/*
 * Chains two delayed calls: start() schedules Perform(), which sets the parameter and in turn
 * schedules TurnOff().
 */
#include "effects/toggles/SetState.h"

#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"

namespace mischief {

void SetState::start() {
    invoke("Perform", Delay);
}

void SetState::Perform() {
    if (Anim) Anim->setBool(boolStateName, value);
    // Zero still schedules the reset. With the defaults the parameter is turned back 3 seconds
    // after it was set.
    if (Duration >= 0) invoke("TurnOff", Duration);
}

void SetState::TurnOff() {
    // Writes the opposite of value, not whatever the parameter held before Perform().
    if (Anim) Anim->setBool(boolStateName, !value);
}

void SetState::registerType(TypeRegistry& reg) {
    reg.type<SetState>("SetState")
        .field("Anim", &SetState::Anim)
        .field("Duration", &SetState::Duration)
        .field("boolStateName", &SetState::boolStateName)
        .field("value", &SetState::value)
        .field("Delay", &SetState::Delay)
        .method("Perform", &SetState::Perform)
        .method("TurnOff", &SetState::TurnOff);
}

}  // namespace mischief
