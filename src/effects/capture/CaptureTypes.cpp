/*
 * Passes the registry on to the capture tool, which describes its own members there.
 */
#include "effects/capture/CaptureTypes.h"

#include "core/TypeRegistry.h"
#include "effects/capture/ScreenShotScript.h"

namespace mischief {

void registerCaptureTypes(TypeRegistry& reg) {
    ScreenShotScript::registerType(reg);
}

}  // namespace mischief
