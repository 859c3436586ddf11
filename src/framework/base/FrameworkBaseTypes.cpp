// Settings records first: the types that hold them come later.
#include "framework/base/FrameworkBaseTypes.h"

#include "core/TypeRegistry.h"
#include "framework/base/LinkNotice.h"
#include "framework/base/LocalClock.h"
#include "framework/base/Analytics.h"
#include "framework/base/VAROApplication.h"
#include "framework/base/VAROBrand.h"
#include "framework/base/VAROGameplaySettings.h"
#include "framework/base/VAROProduct.h"

namespace mischief {

// Registers the base records and the link notice, then gives the registry a callback for each
// class that keeps static state. Each callback puts that state back to its starting point.
void registerFrameworkBaseTypes(TypeRegistry& reg) {
    VAROProduct::registerType(reg);
    VAROGameplaySettings::registerType(reg);
    VAROBrand::registerType(reg);
    LinkNotice::registerType(reg);
    reg.classState("VAROApplication", [] { VAROApplication::MainMenuDisplayCount = 0; });
    // An empty folder removes the explicit choice, so analytics falls back to the current engine's
    // data folder.
    reg.classState("Analytics", [] { Analytics::setDataDir({}); });
    reg.classState("LocalClock", [] { LocalClock::reset(); });
}

}  // namespace mischief
