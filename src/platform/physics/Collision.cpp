// Shortcuts from a contact to the other side's object and transform.
#include "platform/physics/Collision.h"

#include "core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace mischief {

SceneObject& Collision::gameObject() const {
    return collider->object();
}
Transform& Collision::transform() const {
    return collider->object().transform();
}

}  // namespace mischief
