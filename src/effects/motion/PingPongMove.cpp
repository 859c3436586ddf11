/*
 * Sets the height afresh each frame from total game time, leaving x and z as they are.
 */
#include "effects/motion/PingPongMove.h"

#include "core/Math.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"

namespace mischief {

void PingPongMove::update() {
    Vec3 p = transform().position();
    // At 1.25 s the offset is 0.75, already going down.
    p.y = yCenter + pingPong(static_cast<float>(time().time()), 1);
    transform().setPosition(p);
}

void PingPongMove::registerType(TypeRegistry& reg) {
    reg.type<PingPongMove>("PingPongMove").field("yCenter", &PingPongMove::yCenter);
}

}  // namespace mischief
