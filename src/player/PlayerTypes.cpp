// The controller comes before the animation side, which refers to it.
#include "player/PlayerTypes.h"

#include "core/TypeRegistry.h"
#include "player/AnimationController.h"
#include "player/AnimationEvent.h"
#include "player/CameraOrbit.h"
#include "player/CloseCameraFade.h"
#include "player/MouseLook2.h"
#include "player/ThirdPersonCamera.h"
#include "player/ThirdPersonController.h"

namespace mischief {

// Hands one shared registry to each type's own registerType in turn. A call moved within this list
// changes the order in which types reach the registry, so keep ThirdPersonController ahead of
// AnimationController, which holds a reference to it.
void registerPlayerTypes(TypeRegistry& reg) {
    ThirdPersonController::registerType(reg);
    AnimationController::registerType(reg);
    AnimationEvent::registerType(reg);
    ThirdPersonCamera::registerType(reg);
    CloseCameraFade::registerType(reg);
    CameraOrbit::registerType(reg);
    MouseLook2::registerType(reg);
}

}  // namespace mischief
