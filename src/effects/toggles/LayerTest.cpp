/*
 * Adds the LayerTest type to the registry by name alone.
 */
#include "effects/toggles/LayerTest.h"

#include "core/TypeRegistry.h"

namespace mischief {

void LayerTest::registerType(TypeRegistry& reg) {
    reg.type<LayerTest>("LayerTest");
}

}  // namespace mischief
