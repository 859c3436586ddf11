// Orbit, ease-back and zoom of the free-look camera.
#include "player/cameras/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/ui/UiService.h"

namespace mischief {

// Folds at most one full turn and then clamps. With limits of -80 and 80, 370 becomes 10 and is
// kept, while 100 is not folded and is cut to 80. min must not exceed max.
float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// Takes the starting angles from the scene's rotation, so the first lateUpdate carries on from
// there. Pitch is the x Euler angle and goes to yDeg; yaw is y and goes to xDeg. All three
// distances start equal, so no zoom eases in at the beginning.
void CameraOrbit::start() {
    const Vec3 euler = transform().eulerAngles();
    xDeg = euler.y;
    yDeg = euler.x;
    currentDistance = distance;
    desiredDistance = distance;
    correctedDistance = distance;
}

void CameraOrbit::lateUpdate() {
    if (!target) return;
    const Input& in = input();
    const float dt = time().deltaTime();
    if (in.getMouseButton(0)) {
        // A drag that belongs to the UI leaves the camera exactly as it is this frame.
        const UiService* ui = engine().service<UiService>();
        if (ui && ui->isPointerOverUI()) return;
        xDeg += in.getAxis("Mouse X") * xSpeed * kDragScale;
        yDeg -= in.getAxis("Mouse Y") * ySpeed * kDragScale;
    } else if (in.getAxis("Vertical") != 0 || in.getAxis("Horizontal") != 0) {
        // Eases from the yaw the transform has now, by a share of the remaining angle: with a
        // dampening of 3 and a 0.02 s frame, 6 percent per frame. A drag takes precedence, since
        // this branch runs only with the button up.
        xDeg = lerpAngle(transform().eulerAngles().y, target->transform().eulerAngles().y,
                         rotationDampening * dt);
    }
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const Quat rotation = eulerToQuat(Vec3{yDeg, xDeg, 0});

    // The zoom step grows with the distance. At distance 10, a wheel value of 0.1, a 0.02 s frame
    // and zoomRate 40 give 0.1 * 0.02 * 40 * 10 = 0.8, so the wanted distance becomes 9.2.
    desiredDistance -=
        in.getAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) * std::fabs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    correctedDistance = desiredDistance;
    // clamp01 keeps a long frame from overshooting the wanted distance.
    currentDistance = lerp(currentDistance, correctedDistance, clamp01(dt * zoomDampening));
    currentDistance = std::clamp(currentDistance, minDistance, maxDistance);

    // Steps back from the target along the view direction, then lifts the result by targetHeight,
    // so the camera looks at a point that far above the target's origin.
    const Vec3 position = target->transform().position() - (rotation * Vec3{0, 0, 1} * currentDistance) +
                          Vec3{0, targetHeight, 0};
    transform().setRotation(rotation);
    transform().setPosition(position);
}

void CameraOrbit::registerType(TypeRegistry& reg) {
    reg.type<CameraOrbit>("CameraOrbit")
        .field("target", &CameraOrbit::target)
        .field("targetHeight", &CameraOrbit::targetHeight)
        .field("distance", &CameraOrbit::distance)
        .field("maxDistance", &CameraOrbit::maxDistance)
        .field("minDistance", &CameraOrbit::minDistance)
        .field("xSpeed", &CameraOrbit::xSpeed)
        .field("ySpeed", &CameraOrbit::ySpeed)
        .field("yMinLimit", &CameraOrbit::yMinLimit)
        .field("yMaxLimit", &CameraOrbit::yMaxLimit)
        .field("zoomRate", &CameraOrbit::zoomRate)
        .field("rotationDampening", &CameraOrbit::rotationDampening)
        .field("zoomDampening", &CameraOrbit::zoomDampening)
        .field("xDeg", &CameraOrbit::xDeg)
        .field("yDeg", &CameraOrbit::yDeg)
        .field("currentDistance", &CameraOrbit::currentDistance)
        .field("desiredDistance", &CameraOrbit::desiredDistance)
        .field("correctedDistance", &CameraOrbit::correctedDistance);
}

}  // namespace mischief
