// Shortcuts from a cast result to what it hit, and its registration as a record.
#include "platform/physics/RaycastHit.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace mischief {

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

SceneObject* RaycastHit::object() const {
    Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->object().transform() : nullptr;
}

void RaycastHit::registerType(TypeRegistry& reg) {
    reg.record<RaycastHit>("RaycastHit")
        .field("point", &RaycastHit::point)
        .field("normal", &RaycastHit::normal)
        .field("distance", &RaycastHit::distance);
}

}  // namespace mischief
