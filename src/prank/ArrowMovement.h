// Guidance arrow that glides toward a point at a fixed speed, settling toward height 1 once it is
// close. Depends on core only.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class ArrowMovement : public Component {
  public:
    Ref<SceneObject> point;        // carried by the scene; nothing reads it
    Ref<SceneObject> targetPoint;  // where the arrow glides to

    // Units per second of both moves.
    static constexpr float kSpeed = 0.2f;
    // Distance under which the arrow also drifts to height 1.
    static constexpr float kNear = 0.2f;
    static constexpr float kRestHeight = 1.0f;

    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
