// Walking: the ground test, turning, jumping, extra gravity, the crouch shape, the animator's
// inputs and root motion turned into the body's velocity.
#include <cmath>
#include <glm/geometric.hpp>

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

namespace {

constexpr const char* kGroundedState = "Grounded";

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    return v - normal * (glm::dot(v, normal) / sq);
}

}  // namespace

void ThirdPersonCharacter::Move(Vec3 move, bool crouch, bool jump) {
    if (glm::length(move) > 1) move = glm::normalize(move);
    move = transform().inverseTransformDirection(move);
    CheckGroundStatus();
    move = projectOnPlane(move, m_GroundNormal);
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    ApplyExtraTurnRotation();
    if (m_IsGrounded)
        HandleGroundedMovement(crouch, jump);
    else
        HandleAirborneMovement();
    ScaleCapsuleForCrouching(crouch);
    PreventStandingInLowHeadroom();
    UpdateAnimator(move);
}

void ThirdPersonCharacter::CheckGroundStatus() {
    Physics* physics = Physics::of(engine());
    RaycastHit hit;
    const Vec3 from = transform().position() + Vec3{0, kRayLift, 0};
    if (physics && physics->raycast(from, Vec3{0, -1, 0}, m_GroundCheckDistance, hit, Physics::kAllLayers)) {
        m_GroundNormal = hit.normal;
        m_IsGrounded = true;
    } else {
        m_IsGrounded = false;
        m_GroundNormal = Vec3{0, 1, 0};
    }
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
    const float turnSpeed = m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * m_ForwardAmount;
    const float degrees = m_TurnAmount * turnSpeed * time().deltaTime();
    if (degrees != 0) transform().rotate(Vec3{0, 1, 0}, degrees, Space::Self);
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    Rigidbody* body = m_Rigidbody.get();
    Animator* animator = m_Animator.get();
    if (!body || !jump || crouch || !animator || !animator->isInState(kGroundedState)) return;
    const Vec3 v = body->velocity();
    body->setVelocity({v.x, m_JumpPower, v.z});
    m_IsGrounded = false;
    m_GroundCheckDistance = kJumpCheckDistance;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
    Rigidbody* body = m_Rigidbody.get();
    Physics* physics = Physics::of(engine());
    if (!body) return;
    if (physics) {
        const Vec3 g = physics->gravity();
        body->addForce(g * m_GravityMultiplier - g);
    }
    // While rising the ray is too short to find the ground just left, so the hero does not
    // re-ground on the way up. A body at rest (vertical speed exactly 0, as a sleeping body has)
    // is not rising: with the short ray it would never find the ground it stands on again.
    m_GroundCheckDistance = body->velocity().y <= 0 ? m_OrigGroundCheckDistance : kRisingCheckDistance;
}

bool ThirdPersonCharacter::headroomBlocked() const {
    Physics* physics = Physics::of(engine());
    const CapsuleCollider* capsule = m_Capsule.get();
    const Rigidbody* body = m_Rigidbody.get();
    if (!physics || !capsule || !body) return false;
    const float r = capsule->radius * k_Half;
    RaycastHit hit;
    return physics->sphereCast(body->position() + Vec3{0, r, 0}, r, Vec3{0, 1, 0}, hit, m_CapsuleHeight - r,
                               Physics::kAllLayers);
}

void ThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
    CapsuleCollider* capsule = m_Capsule.get();
    if (!capsule) return;
    if (m_IsGrounded && crouch) {
        if (m_Crouching) return;
        capsule->height *= k_Half;
        capsule->center *= k_Half;
        m_Crouching = true;
        return;
    }
    // Stand up only where there is room for the standing shape.
    if (headroomBlocked()) {
        m_Crouching = true;
        return;
    }
    capsule->height = m_CapsuleHeight;
    capsule->center = m_CapsuleCenter;
    m_Crouching = false;
}

void ThirdPersonCharacter::PreventStandingInLowHeadroom() {
    if (!m_Crouching && headroomBlocked()) m_Crouching = true;
}

void ThirdPersonCharacter::UpdateAnimator(Vec3 move) {
    Animator* animator = m_Animator.get();
    if (!animator) return;
    const float dt = time().deltaTime();
    animator->setFloat("Forward", m_ForwardAmount, kAnimatorDampTime, dt);
    animator->setFloat("Turn", m_TurnAmount, kAnimatorDampTime, dt);
    animator->setBool("OnGround", m_IsGrounded);
    if (!m_IsGrounded && m_Rigidbody) animator->setFloat("Jump", m_Rigidbody->velocity().y);
    // The leg ahead in the run cycle leads a jump.
    const float runCycle = std::fmod(animator->normalizedTime(0) + m_RunCycleLegOffset, 1.f);
    const float jumpLeg = (runCycle < k_Half ? 1.f : -1.f) * m_ForwardAmount;
    if (m_IsGrounded) animator->setFloat("JumpLeg", jumpLeg);
    animator->speed = (m_IsGrounded && glm::length(move) > 0) ? m_AnimSpeedMultiplier : 1.f;
}

void ThirdPersonCharacter::onAnimatorMove(Animator& animator) {
    Rigidbody* body = m_Rigidbody.get();
    const float dt = time().deltaTime();
    if (!body || !m_IsGrounded || dt <= 0) return;
    Vec3 v = animator.deltaPosition() * m_MoveSpeedMultiplier / dt;
    v.y = body->velocity().y;
    body->setVelocity(v);
}

}  // namespace mischief
