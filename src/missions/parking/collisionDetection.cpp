/*
 * Shows the hint object on any collision, with no tag test, and hides it through a delayed call.
 */
#include "missions/parking/collisionDetection.h"

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

void collisionDetection::onCollisionEnter(const Collision&) {
    if (helpShow) helpShow->setActive(true);
    // EndCall is found by this string, so it must stay registered under the same name.
    invoke("EndCall", kHintSeconds);
}

void collisionDetection::EndCall() {
    if (helpShow) helpShow->setActive(false);
}

void collisionDetection::registerType(TypeRegistry& reg) {
    reg.type<collisionDetection>("collisionDetection")
        .field("helpShow", &collisionDetection::helpShow)
        .method("EndCall", &collisionDetection::EndCall);
}

}  // namespace mischief
