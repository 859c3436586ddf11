/*
 * Applies up to three separate turns a frame, each by the same angle scaled by frame time, so the
 * speed does not depend on the frame rate.
 */
#include "effects/motion/RotateLoop.h"

#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"

namespace mischief {

void RotateLoop::update() {
    const float step = Speed * time().deltaTime();
    // Comes first, so it uses the right axis as it was before this frame's world turns.
    if (RotateX) transform().rotate({1, 0, 0}, step, Space::Self);
    if (RotateY) transform().rotate({0, 1, 0}, step, Space::World);
    if (RotateZ) transform().rotate({0, 0, 1}, step, Space::World);
}

void RotateLoop::registerType(TypeRegistry& reg) {
    reg.type<RotateLoop>("RotateLoop")
        .field("Speed", &RotateLoop::Speed)
        .field("RotateX", &RotateLoop::RotateX)
        .field("RotateY", &RotateLoop::RotateY)
        .field("RotateZ", &RotateLoop::RotateZ);
}

}  // namespace mischief
