// Rating event record.
#include "framework/rating/RateEvent.h"

#include "core/TypeRegistry.h"

namespace mischief {

// Registers both fields under their own names, so the registry can reach an event's name and
// limit.
void RateEvent::registerType(TypeRegistry& reg) {
    reg.record<RateEvent>("RateEvent")
        .field("RateEventName", &RateEvent::RateEventName)
        .field("RateEventLimit", &RateEvent::RateEventLimit);
}

}  // namespace mischief
