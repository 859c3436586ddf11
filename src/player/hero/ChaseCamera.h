// The hero's camera: trails the target from behind and above, easing round to its heading and
// height both on foot and in flight, and pulls in where a wall or roof would hide the target.
// Sits on the camera's own object.
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class ChaseCamera : public Component {
  public:
    Ref<SceneObject> target;
    float distance = 6;          // behind the target, metres
    float height = 2.2f;         // above the target's origin
    float lookHeight = 1.5f;     // the point looked at, above the target's origin
    float followRate = 4;        // position smoothing, per second
    float turnRate = 2.5f;       // heading smoothing, per second
    float minDistance = 1.2f;    // never closer than this when pulled in
    int obstacleLayers = -2305;  // all but Ignore Raycast, Player and Trigger
    static constexpr float kProbeRadius = 0.25f;

    // Where the camera wants to be for the target's pose and the current heading.
    Vec3 desiredPosition() const;
    float heading() const { return heading_; }

    void start() override;
    void lateUpdate() override;

    static void registerType(TypeRegistry& reg);

  private:
    float heading_ = 0;  // degrees, eased towards the target's yaw
    bool placed_ = false;
};

}  // namespace mischief
