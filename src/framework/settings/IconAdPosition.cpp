// Icon advert placement.
#include "framework/settings/IconAdPosition.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Copies the marker's local position once, at start; later moves of the marker are not followed.
// Parent transforms are not considered, so the two coincide only under matching parents.
void IconAdPosition::registerType(TypeRegistry& reg) {
    reg.type<IconAdPosition>("IconAdPosition");
}

void IconAdPosition::start() {
    SceneObject* marker = engine().find(kMarkerName);
    // The search may find this very object when it bears the marker's name.
    if (marker && marker != &object()) transform().setLocalPosition(marker->transform().localPosition());
}

}  // namespace mischief
