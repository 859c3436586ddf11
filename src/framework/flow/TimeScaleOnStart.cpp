// Time scale set on arrival.
#include "framework/flow/TimeScaleOnStart.h"

#include "core/Time.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Applies the registered TimeScale once, in awake(); the default of 1 is normal speed.
void TimeScaleOnStart::registerType(TypeRegistry& reg) {
    reg.type<TimeScaleOnStart>("TimeScaleOnStart").field("TimeScale", &TimeScaleOnStart::TimeScale);
}

void TimeScaleOnStart::awake() {
    time().setTimeScale(TimeScale);
}

}  // namespace mischief
