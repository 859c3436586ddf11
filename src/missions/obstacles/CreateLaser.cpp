/*
 * Casts a ray from the main camera through the pointer each frame and, while button 0 is held,
 * draws a two-point line to what it hits. start() fetches and shapes the line renderer; without
 * one, update() does nothing.
 */
#include "missions/obstacles/CreateLaser.h"

#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace mischief {

void CreateLaser::start() {
    line = object().getComponent<LineRenderer>();
    if (!line) return;
    // Two points must exist before update() sets positions 0 and 1.
    line->setPositionCount(2);
    line->startWidth = kStartWidth;
    line->endWidth = kEndWidth;
}

void CreateLaser::update() {
    Camera* camera = Camera::main();
    if (!camera || !line) return;
    RaycastHit found;
    if (!Physics::get().raycast(camera->screenPointToRay(input().mousePosition()), range, found)) return;
    // Copied only after a hit, so a miss leaves the previous hit in place.
    hit = found;
    if (input().getMouseButton(0)) {
        line->setEnabled(true);
        line->setPosition(0, transform().position());
        // For a floor hit at (2, 0, 5) with normal (0, 1, 0), the beam ends at (2, 1, 5).
        line->setPosition(1, hit.point + hit.normal);
    } else {
        line->setEnabled(false);
    }
}

void CreateLaser::registerType(TypeRegistry& reg) {
    reg.type<CreateLaser>("CreateLaser")
        .field("mouse", &CreateLaser::mouse)
        .field("range", &CreateLaser::range)
        .field("line", &CreateLaser::line)
        .field("lineMaterial", &CreateLaser::lineMaterial);
}

}  // namespace mischief
