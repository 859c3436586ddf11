// A pointer laser: while the player touches the scene, a beam runs from this object to one unit
// out of the touched surface. Touching nothing leaves the beam as it was.
#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"
#include "platform/physics/RaycastHit.h"

namespace mischief {

class LineRenderer;
class Material;
class TypeRegistry;

class CreateLaser : public Component {
  public:
    Vec2 mouse{0, 0};  // carried for the scene; no operation uses it
    RaycastHit hit;    // the pointer ray's last hit
    float range = 100;  // length of the pointer ray
    Ref<LineRenderer> line;  // taken from this object before the first frame
    std::shared_ptr<const Material> lineMaterial;  // carried; the look is set on the line renderer

    static constexpr float kStartWidth = 0.1f;
    static constexpr float kEndWidth = 0.25f;

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
