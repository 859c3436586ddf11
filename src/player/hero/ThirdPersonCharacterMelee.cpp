// The hero's melee attacks: each button raises a short-lived flag, sets one animator variant and
// plays its sound. The flags are what EnemyScriptController and the gangsters read.
#include "core/Log.h"
#include "core/Random.h"
#include "platform/audio/AudioSource.h"
#include "player/hero/ThirdPersonCharacter.h"

namespace mischief {

namespace {

// Runs the hero's punch, kick and combo attacks. A press sets an animator bool, plays a sound,
// raises the attack's flag and schedules the matching IsFalse method, which lowers both flag and
// bool after kAttackSeconds. Animator and sounds are optional; the flags change without them.
void play(const Ref<AudioSource>& sound) {
    if (AudioSource* source = sound.get()) source->play();
}

}  // namespace

void ThirdPersonCharacter::Punching() {
    Log::info("Punching");
    // Draws 0 to 9: 8 picks isPunch and 3 picks isPunchLF, so the plain variant comes up 4 times
    // in 10.
    const int draw = random().range(0, 10);
    // Drops the end still pending from an earlier press. With presses at 0 and 0.3 s, the first
    // timer would otherwise end the second punch at 0.5 instead of 0.8.
    cancelInvoke("PunchIsFalse");
    if (Animator* animator = m_Animator.get()) {
        animator->setBool("isPunch", false);
        animator->setBool("isPunchLF", false);
        animator->setBool(draw >= kPlainVariantFrom ? "isPunch" : "isPunchLF", true);
    }
    play(PunchSound);
    isPunching = true;
    invoke("PunchIsFalse", kAttackSeconds);
}

void ThirdPersonCharacter::Kicking() {
    Log::info("Kicking");
    const int draw = random().range(0, 10);
    cancelInvoke("KickIsFalse");
    if (Animator* animator = m_Animator.get()) {
        // Both variants are lowered first, so a new draw cannot leave the two set together.
        animator->setBool("isKick", false);
        animator->setBool("isKickLF", false);
        animator->setBool(draw >= kPlainVariantFrom ? "isKick" : "isKickLF", true);
    }
    play(kickSound);
    isKicking = true;
    invoke("KickIsFalse", kAttackSeconds);
}

void ThirdPersonCharacter::ComboAction() {
    Log::info("Combo");
    cancelInvoke("ComboIsFalse");
    if (Animator* animator = m_Animator.get()) {
        animator->setBool("isComboKick", false);
        animator->setBool("isComboKick", true);
    }
    play(ComboKickSound);
    isComboKicking = true;
    invoke("ComboIsFalse", kAttackSeconds);
}

void ThirdPersonCharacter::PunchIsFalse() {
    if (Animator* animator = m_Animator.get()) {
        animator->setBool("isPunch", false);
        animator->setBool("isPunchLF", false);
    }
    isPunching = false;
}

void ThirdPersonCharacter::KickIsFalse() {
    Log::info("is kick false calling");
    if (Animator* animator = m_Animator.get()) {
        animator->setBool("isKick", false);
        animator->setBool("isKickLF", false);
    }
    isKicking = false;
}

void ThirdPersonCharacter::ComboIsFalse() {
    if (Animator* animator = m_Animator.get()) animator->setBool("isComboKick", false);
    isComboKicking = false;
}

// Ends only the animation; isComboKicking stays up until ComboIsFalse().
void ThirdPersonCharacter::comboPerformed() {
    if (Animator* animator = m_Animator.get()) animator->setBool("isComboKick", false);
    Log::info("combo ended..........");
}

// Leaves animator and sounds alone. The IsFalse methods lower these flags again.
void ThirdPersonCharacter::Hitting() {
    isPunching = true;
    isKicking = true;
    isComboKicking = true;
}

}  // namespace mischief
