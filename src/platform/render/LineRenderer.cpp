// Line renderer: the position list, and world positions for local-space lines.
#include "platform/render/LineRenderer.h"

#include <string>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

// Keeps a line's points in one list and guards access by index. Resizing preserves the points that
// remain, and a negative count empties the list. Reads and writes outside the list leave it
// unchanged.
void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::warning("LineRenderer on " + object().path() + ": position index " + std::to_string(index) +
                     " is outside 0.." + std::to_string(positionCount() - 1) + "; ignored.");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    // Unlike the setter, a bad index here gives the zero vector without a warning.
    if (index < 0 || index >= positionCount()) return {0, 0, 0};
    return positions[static_cast<size_t>(index)];
}

Vec3 LineRenderer::worldPosition(int index) const {
    Vec3 p = getPosition(index);
    // A bad index therefore yields the object's own origin for a local-space line, and the world
    // origin otherwise.
    return useWorldSpace ? p : transform().transformPoint(p);
}

void LineRenderer::registerType(TypeRegistry& reg) {
    reg.type<LineRenderer>("LineRenderer")
        .base<Renderer>()
        .field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("emission", &LineRenderer::emission)
        .field("material", &LineRenderer::material);
}

}  // namespace mischief
