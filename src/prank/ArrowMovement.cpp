// Guidance arrow glide: one move toward the target each frame, plus a drift to the rest height
// while within reach of it.
#include "prank/ArrowMovement.h"

#include <glm/geometric.hpp>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "prank/PrankText.h"

namespace mischief {

void ArrowMovement::update() {
    if (!targetPoint) return;
    Transform& self = transform();
    const Vec3 target = targetPoint->transform().position();
    const float step = kSpeed * time().deltaTime();
    self.setPosition(moveTowards(self.position(), target, step));
    if (glm::distance(self.position(), target) < kNear) {
        const Vec3 here = self.position();
        self.setPosition(moveTowards(here, Vec3{here.x, kRestHeight, here.z}, step));
        if (Log::isHeard(LogLevel::Info))
            Log::info("if: " + formatFloat(glm::distance(self.position(), target)));
    }
}

void ArrowMovement::registerType(TypeRegistry& reg) {
    reg.type<ArrowMovement>("ArrowMovement")
        .field("point", &ArrowMovement::point)
        .field("targetPoint", &ArrowMovement::targetPoint);
}

}  // namespace mischief
