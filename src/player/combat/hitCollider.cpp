/*
 * Reacts when a trigger on the hero's limb touches an object tagged "Enemy". punchName selects the
 * sound, which plays only while the hero's animator shows a matching attack, so mere contact stays
 * silent.
 */
#include "player/combat/hitCollider.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

void hitCollider::start() { tpc = engine().findObjectOfType<ThirdPersonCharacter>(); }

void hitCollider::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Enemy")) return;
    ThirdPersonCharacter* hero = tpc.get();
    if (!hero) return;
    const Animator* anim = hero->m_Animator.get();
    // Without an animator each query answers false, which means no sound.
    auto set = [anim](const char* name) { return anim && anim->getBool(name); };
    // Every name other than the two kicks, "koot" included, takes the punch branch.
    if (punchName == "Rightkick" || punchName == "Leftkick") {
        if (AudioSource* kick = hero->kickSound.get(); kick && (set("isKick") || set("isKickLF"))) kick->play();
    } else if (AudioSource* punch = hero->PunchSound.get(); punch && (set("isPunch") || set("isPunchLF"))) {
        punch->play();
    }
    if (punchName == "koot") {
        if (Rigidbody* body = hero->m_Rigidbody.get()) {
            const Vec3 v = body->velocity();
            // A hero standing still has no direction to be thrown along.
            if (glm::length(v) > 1e-6f) body->setVelocity(glm::normalize(v) * kPushSpeed);
        }
    }
}

void hitCollider::registerType(TypeRegistry& reg) {
    reg.type<hitCollider>("hitCollider")
        .field("punchName", &hitCollider::punchName)
        .field("tpc", &hitCollider::tpc);
}

}  // namespace mischief
