/*
 * Registers the camera components of this directory by passing one registry to the registerType of
 * each, so a new camera type needs a call here.
 */
#include "player/cameras/CamerasTypes.h"

#include "core/TypeRegistry.h"
#include "player/cameras/CameraOrbit.h"
#include "player/cameras/CloseCameraFade.h"
#include "player/cameras/MouseLook2.h"
#include "player/cameras/ThirdPersonCamera.h"

namespace mischief {

void registerCamerasTypes(TypeRegistry& reg) {
    ThirdPersonCamera::registerType(reg);
    CloseCameraFade::registerType(reg);
    CameraOrbit::registerType(reg);
    MouseLook2::registerType(reg);
}

}  // namespace mischief
