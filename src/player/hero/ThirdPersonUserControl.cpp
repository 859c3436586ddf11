// Axes and buttons to Move, camera-relative.
#include "player/hero/ThirdPersonUserControl.h"

#include <glm/geometric.hpp>

#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

// Turns the player's axes and keys into camera-relative movement for the hero. update() catches
// jump presses each frame, and fixedUpdate() combines them with the axes and calls Move once per
// physics step. Without a main camera the world axes are used.
void ThirdPersonUserControl::start() {
    if (Camera* cam = Camera::main(engine()))
        m_Cam = &cam->object();
    else
        Log::warning("ThirdPersonUserControl on '" + object().path() +
                     "': no main camera (a camera tagged \"MainCamera\"); the hero moves along the world axes");
    m_Character = object().getComponent<ThirdPersonCharacter>();
}

// Testing m_Jump first keeps a later frame without a press from erasing one that is still waiting.
void ThirdPersonUserControl::update() {
    // A press stays set until the next physics step takes it.
    if (!m_Jump) m_Jump = input().getButtonDown("Jump");
}

void ThirdPersonUserControl::fixedUpdate() {
    const Input& in = input();
    const float h = in.getAxis("Horizontal");
    const float v = in.getAxis("Vertical");
    const bool crouch = in.getKey(Key::C);
    if (const SceneObject* cam = m_Cam.get()) {
        const Transform& t = cam->transform();
        // The camera's forward along the ground: pitching the camera does not slow the hero.
        const Vec3 flat = t.forward() * Vec3{1, 0, 1};
        const float len = glm::length(flat);
        // A camera pitched down with forward (0, -0.6, 0.8) flattens to (0, 0, 0.8) and is
        // rescaled to (0, 0, 1). Looking straight down leaves no direction, so zero is used
        // instead of dividing by zero.
        m_CamForward = len > 1e-6f ? flat / len : Vec3{0, 0, 0};
        m_Move = v * m_CamForward + h * t.right();
    } else {
        m_Move = v * Vec3{0, 0, 1} + h * Vec3{1, 0, 0};
    }
    // Applied before Move caps the length at 1.
    if (in.getKey(Key::LeftShift)) m_Move *= kWalkFactor;
    if (ThirdPersonCharacter* character = m_Character.get()) character->Move(m_Move, crouch, m_Jump);
    // Cleared even if Move could not use it, so a press in mid-air is not saved for the landing.
    m_Jump = false;
}

void ThirdPersonUserControl::registerType(TypeRegistry& reg) {
    reg.type<ThirdPersonUserControl>("ThirdPersonUserControl")
        .field("m_Character", &ThirdPersonUserControl::m_Character)
        .field("m_Cam", &ThirdPersonUserControl::m_Cam)
        .field("m_CamForward", &ThirdPersonUserControl::m_CamForward)
        .field("m_Move", &ThirdPersonUserControl::m_Move)
        .field("m_Jump", &ThirdPersonUserControl::m_Jump);
}

}  // namespace mischief
