// A polyline drawn as a camera-facing ribbon whose width goes linearly from startWidth to endWidth
// (laser beams, guides). Positions are world space unless useWorldSpace is false. No GL here.
#pragma once

#include <memory>
#include <vector>

#include "core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace mischief {

class TypeRegistry;

class LineRenderer : public Renderer {
  public:
    std::vector<Vec3> positions;
    float startWidth = 1;
    float endWidth = 1;
    bool useWorldSpace = true;
    bool loop = false;
    Color emission{0, 0, 0, 1};
    std::shared_ptr<const Material> material;  // optional; its colour multiplies `color`

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);
    // Out-of-range indices are ignored with a warning, as a bad scene index must not crash.
    void setPosition(int index, Vec3 position);
    Vec3 getPosition(int index) const;
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    float widthAt(float t) const { return startWidth + (endWidth - startWidth) * t; }
    // Position `index` in world space.
    Vec3 worldPosition(int index) const;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
