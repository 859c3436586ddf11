// Leaving a car: the driver stands beside it, on the ground, facing the way the car faces, and
// what marks the parked car (its look, the trigger that offers ENTER CAR) is put where the car was
// left. The driver's door side first, then the other side, then behind and in front: the first
// spot with ground under it and room for a person. Run by the exit-car button after
// SwitchingManager.exitCar, once the walking driver is back and the car's own body is gone.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Layers.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class StepOutOfCar : public Component {
  public:
    Ref<SceneObject> Car;                      // the driven body, whose pose is taken
    Ref<SceneObject> Driver;                   // placed beside it
    std::vector<Ref<SceneObject>> CarryAlong;  // put on the car's pose, on the ground
    float SideDistance = 1.6f;  // metres from the car's centre line to where the driver stands
    float EndDistance = 3.0f;   // metres from the car's centre, behind or in front
    LayerMask BlockingLayers;   // what the driver must not stand in, and what he stands on

    static constexpr float kBodyRadius = 0.35f;   // of the room checked for the driver
    static constexpr float kBodyHeight = 1.8f;
    static constexpr float kGroundProbe = 2.5f;   // looked for this far above and below the car
    static constexpr float kStepHeight = 0.5f;    // the most the ground beside it may differ

    void StepOut();
    // Where the driver would stand for the car's current pose; false when no spot has room.
    bool standingSpot(Vec3& spot) const;

    static void registerType(TypeRegistry& reg);

  private:
    bool groundAt(Vec3 above, float& y) const;
    bool roomAt(Vec3 feet) const;
    bool carried(const SceneObject& o) const;
};

}  // namespace mischief
