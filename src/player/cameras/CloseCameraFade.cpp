// Distance fade of a renderer near the camera.
#include "player/cameras/CloseCameraFade.h"

#include <glm/geometric.hpp>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace mischief {

// Fills only the references left empty, then checks them in order and logs the first one missing.
// The component disables itself in that case, because the fade needs all three.
void CloseCameraFade::start() {
    if (!cameraTarget) cameraTarget = &object();
    if (!renderer) renderer = object().getComponent<Renderer>();
    if (!camera) camera = Camera::main(engine());
    const char* missing = nullptr;
    if (!cameraTarget)
        missing = "No camera target assigned. Please correct and restart.";
    else if (!renderer)
        missing = "No renderer assigned. Please correct and restart.";
    else if (!camera)
        missing = "No camera assigned. Please correct and restart.";
    if (missing) {
        Log::warning(missing);
        setEnabled(false);
    }
}

// Falls in a straight line from 1 at fadeDistance to 0 at hideDistance: with 2 and 1, a distance
// of 1.5 gives 0.5. Below hideDistance the result would be negative, but update hides the renderer
// before asking. If both distances are equal, update never reaches the division.
float CloseCameraFade::alphaAt(float d) const {
    if (d >= fadeDistance) return 1;
    return 1 - (fadeDistance - d) / (fadeDistance - hideDistance);
}

void CloseCameraFade::update() {
    if (!camera || !cameraTarget || !renderer) return;
    const float d = glm::distance(camera->transform().position(), cameraTarget->transform().position());
    if (d < hideDistance) {
        renderer->setEnabled(false);
        return;
    }
    // Undoes the hiding once the camera backs off. It runs every frame outside hideDistance, so
    // another script's attempt to keep this renderer disabled would not last.
    renderer->setEnabled(true);
    const float alpha = alphaAt(d);
    if (renderer->color.a != alpha) renderer->color.a = alpha;
}

void CloseCameraFade::registerType(TypeRegistry& reg) {
    reg.type<CloseCameraFade>("CloseCameraFade")
        .field("camera", &CloseCameraFade::camera)
        .field("cameraTarget", &CloseCameraFade::cameraTarget)
        .field("renderer", &CloseCameraFade::renderer)
        .field("fadeDistance", &CloseCameraFade::fadeDistance)
        .field("hideDistance", &CloseCameraFade::hideDistance);
}

}  // namespace mischief
