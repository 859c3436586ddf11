// Turns an object (a camera or a head) by pointer or touch drag: yaw about its local up axis,
// pitch kept within minimumY..maximumY. Drags that start on the UI are ignored.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class MouseLook2 : public Component {
  public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 5;
    float sensitivityY = 5;
    float minimumX = -360;  // carried; yaw is not limited
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    float rotationY = 0;  // accumulated pitch

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
