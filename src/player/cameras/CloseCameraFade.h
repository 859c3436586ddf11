// Fades a renderer (the character's body) out as the camera comes close, and hides it when the
// camera is closer than `hideDistance`, so the view is never filled by the inside of the body.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Camera;
class Renderer;
class SceneObject;
class TypeRegistry;

class CloseCameraFade : public Component {
  public:
    Ref<Camera> camera;             // default: the main camera
    Ref<SceneObject> cameraTarget;  // default: this object
    Ref<Renderer> renderer;         // default: this object's renderer
    float fadeDistance = 2;
    float hideDistance = 1;

    // Alpha of the renderer at camera distance `d` (1 at fadeDistance and beyond).
    float alphaAt(float d) const;

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
