// Controls help marker.
#include "framework/settings/controlsHelpsHandler.h"

#include "core/TypeRegistry.h"

namespace mischief {

void controlsHelpsHandler::registerType(TypeRegistry& reg) {
    reg.type<controlsHelpsHandler>("controlsHelpsHandler");
}

}  // namespace mischief
