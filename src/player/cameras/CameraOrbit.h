// Orbit camera for free-look scenes: a pointer drag orbits around the target, walking input eases
// the camera back behind the target, the scroll wheel zooms. Angles in degrees.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class CameraOrbit : public Component {
  public:
    Ref<SceneObject> target;
    float targetHeight = 1.7f;
    float distance = 10;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float rotationDampening = 3;
    float zoomDampening = 5;
    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    float correctedDistance = 0;

    // Drag input is scaled as for a 50 Hz step, whatever the frame rate.
    static constexpr float kDragScale = 0.02f;

    static float ClampAngle(float angle, float min, float max);

    void start() override;
    void lateUpdate() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
