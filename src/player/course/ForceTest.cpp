/*
 * Pushes a body along its right axis and turns it a little on every `update`.
 */
#include "player/course/ForceTest.h"

#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

namespace mischief {

void ForceTest::registerType(TypeRegistry& reg) {
    reg.type<ForceTest>("ForceTest")
        .field("rb", &ForceTest::rb)
        .field("RotateValue", &ForceTest::RotateValue)
        .method("ChangeRotation", &ForceTest::ChangeRotation);
}

void ForceTest::start() {
    rb = object().getComponent<Rigidbody>();
    // The repeat finds its method by the name given in `registerType`, so the two strings must
    // match.
    invokeRepeating("ChangeRotation", kChangeInterval, kChangeInterval);
}

void ForceTest::update() {
    Transform& t = transform();
    if (Rigidbody* body = rb.get()) body->addForce(t.right() * kForce);
    // Scaled by frame time: 90 over 0.02 s turns 1.8 degrees.
    t.rotate({0, 1, 0}, RotateValue * time().deltaTime());
}

}  // namespace mischief
