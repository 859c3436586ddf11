// Drag-to-look rotation of an object.
#include "player/cameras/MouseLook2.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiService.h"

namespace mischief {

void MouseLook2::start() {
    // Physics must not turn what the pointer turns.
    if (auto* body = object().getComponent<Rigidbody>()) body->setFreezeRotation(true);
}

void MouseLook2::update() {
    const Input& in = input();
    // Without a held button nothing is written, so other code may turn the object between drags.
    if (!in.getMouseButton(0)) return;
    const UiService* ui = engine().service<UiService>();
    if (ui && ui->isPointerOverUI()) return;
    Transform& t = transform();
    const float dx = in.getAxis("Mouse X") * sensitivityX;
    switch (axes) {
        case RotationAxes::MouseX:
            // A relative turn, so yaw builds up in the transform itself and has no limit.
            t.rotate(Vec3{0, 1, 0}, dx, Space::Self);
            break;
        case RotationAxes::MouseY:
            // Pitch is summed in rotationY and not read back from the transform, because an Euler
            // angle of -10 can come back as 350, which the clamp would turn into maximumY. With
            // the default limit, 55 plus a drag of 10 stops at 60.
            rotationY = std::clamp(rotationY + in.getAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
            // The minus sign makes a positive rotationY look up. Yaw is kept as it stands and roll
            // is set to zero.
            t.setLocalEulerAngles(Vec3{-rotationY, t.localEulerAngles().y, 0});
            break;
        case RotationAxes::MouseXAndY: {
            // Yaw starts from the current transform, so turns made by other code are kept, while
            // pitch comes from rotationY alone.
            const float yaw = t.localEulerAngles().y + dx;
            rotationY = std::clamp(rotationY + in.getAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
            t.setLocalEulerAngles(Vec3{-rotationY, yaw, 0});
            break;
        }
    }
}

void MouseLook2::registerType(TypeRegistry& reg) {
    // The enumeration goes in ahead of the type whose axes field uses it.
    reg.enumeration<RotationAxes>("RotationAxes", {{"MouseXAndY", RotationAxes::MouseXAndY},
                                                   {"MouseX", RotationAxes::MouseX},
                                                   {"MouseY", RotationAxes::MouseY}});
    reg.type<MouseLook2>("MouseLook2")
        .field("axes", &MouseLook2::axes)
        .field("sensitivityX", &MouseLook2::sensitivityX)
        .field("sensitivityY", &MouseLook2::sensitivityY)
        .field("minimumX", &MouseLook2::minimumX)
        .field("maximumX", &MouseLook2::maximumX)
        .field("minimumY", &MouseLook2::minimumY)
        .field("maximumY", &MouseLook2::maximumY)
        .field("rotationY", &MouseLook2::rotationY);
}

}  // namespace mischief
