// Player input for the hero on foot: the movement axes (the on-screen joystick feeds them) taken
// relative to the main camera, the "Jump" button, C to crouch and left Shift to walk; one Move of
// the ThirdPersonCharacter on the same object every physics step.
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class ThirdPersonCharacter;
class TypeRegistry;

class ThirdPersonUserControl : public Component {
  public:
    Ref<ThirdPersonCharacter> m_Character;  // on this object
    Ref<SceneObject> m_Cam;                 // the main camera's object, if any
    Vec3 m_CamForward{0, 0, 0};             // the camera's forward on the ground plane, unit
    Vec3 m_Move{0, 0, 0};                   // this step's move in world space
    bool m_Jump = false;                    // a press waiting for the next physics step

    static constexpr float kWalkFactor = 0.5f;  // left Shift held

    void start() override;
    void update() override;
    void fixedUpdate() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
