// Animator feed, timed random attacks with their sounds, and the character's death.
#include "player/character/AnimationController.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "player/character/ThirdPersonController.h"

namespace mischief {

// Fitted to the six attack animations: when the attack ends, and the middle of its active part.
const AnimationController::AttackTiming AnimationController::kAttackTimings[kAttackCount] = {
    {2.09f, 0.62f, 1.09f}, {1.02f, 0.36f, 0.76f}, {2.22f, 0.75f, 1.3f},
    {1.14f, 0.55f, 1.1f},  {1.14f, 0.45f, 0.86f}, {2.1f, 0.46f, 1.32f},
};

// Adds a separate source for each kind of sound and overwrites whatever those three fields held.
// DieSelf starts two sounds together, and on a shared source the second clip would replace the
// first. The rigidbody and controller are looked up only if unset.
void AnimationController::start() {
    SceneObject& self = object();
    AttackSound = self.addComponent<AudioSource>();
    BloodSplashSound = self.addComponent<AudioSource>();
    DieSound = self.addComponent<AudioSource>();
    if (!rigidbody) rigidbody = self.getComponent<Rigidbody>();
    if (!controller) controller = self.getComponent<ThirdPersonController>();
}

// Ignores vertical motion, so falling does not count as running: a velocity of (3, -9, 4) gives 5.
// Without a rigidbody the speed is 0.
float AnimationController::CharacterSpeed() const {
    if (!rigidbody) return 0;
    Vec3 v = rigidbody->velocity();
    v.y = 0;
    return glm::length(v);
}

void AnimationController::update() {
    float speed = CharacterSpeed();
    // Caps only the value shown to the animator while a bomb is carried; the body's real velocity
    // is untouched.
    if (isBombPick && speed > kBombSpeedCap) speed = kBombSpeedCap;
    if (!target) return;
    target->setFloat("Speed", speed);
    // Without a controller the flag is written as false, not left at its last value.
    target->setBool("jump", controller && controller->isJumping);
}

// Draws an attack number, hands it to the animator and schedules the three calls that accompany
// it. Numbers start at 1 because 0 tells the animator that no attack is running, hence the minus
// one for the table: attack 2 uses the second row.
void AnimationController::StartAttack() {
    const int attack = random().range(1, kAttackCount + 1);
    if (target) target->setInteger("attack", attack);
    // Earlier attacks keep their calls: a quick second attack is still ended by the first's timer.
    const AttackTiming& t = kAttackTimings[attack - 1];
    // These calls go by name, so the strings must stay equal to the names given in registerType.
    invoke("StopAttack", t.stopAttack);
    invoke("StartAnimMidDuration", t.startAnimMidDuration);
    invoke("EndAnimMidDuration", t.endAnimMidDuration);
}

void AnimationController::StopAttack() {
    if (target) target->setInteger("attack", 0);
}

// Returns an index into the list, or -1 after a warning if the list is empty. playDrawn takes a
// negative index as nothing to play.
int AnimationController::drawClip(const ClipList& clips, const char* listName) {
    if (clips.empty()) {
        Log::warning("AnimationController on '" + object().path() + "': " + listName + " holds no clip");
        return -1;
    }
    // The upper bound excludes the last clip; an empty range yields 0.
    return random().range(0, static_cast<int>(clips.size()) - 1);
}

// Draws before it looks at the source, so an empty list is reported even when there is no source
// to play on. The index comes from the same list, so it is in range here.
void AnimationController::playDrawn(const Ref<AudioSource>& source, const ClipList& clips,
                                    const char* listName, bool logIndex) {
    const int index = drawClip(clips, listName);
    if (index < 0) return;
    if (logIndex) Log::info("Playing Random Sound Number " + std::to_string(index));
    if (!source) return;
    source->clip = clips[static_cast<size_t>(index)];
    source->play();
}

// Reached through the timer set in StartAttack, which places the attack sound at the start of the
// active part and not at the button press.
void AnimationController::StartAnimMidDuration() {
    playDrawn(AttackSound, AttackRandomClips, "AttackRandomClips", true);
}

// Has no effect of its own, but StartAttack schedules it by name, so it must stay registered.
void AnimationController::EndAnimMidDuration() {}

// Stops control first: the controller is disabled and the body made kinematic, so forces and
// collisions no longer push it. The level-failed notice is only scheduled here, which leaves
// kGameOverDelay for the death animation and both sounds.
void AnimationController::DieSelf() {
    if (target) target->setBool("dead", true);
    if (controller) controller->setEnabled(false);
    if (rigidbody) rigidbody->isKinematic = true;
    invoke("ShowGameOver", kGameOverDelay);
    playDrawn(BloodSplashSound, BloodSplashRandomClips, "BloodSplashRandomClips", false);
    playDrawn(DieSound, DieRandomClips, "DieRandomClips", false);
}

// Looks the canvas up when the delay has run out, not at death. The message is matched by name, so
// its odd spelling must stay the same as in the receiver.
void AnimationController::ShowGameOver() {
    SceneObject* canvas = engine().find("GamePlayCanvas");
    if (!canvas) {
        Log::warning("AnimationController: no object named \"GamePlayCanvas\" to tell the level failed");
        return;
    }
    // The level-failed screen is optional in a scene, so an unanswered notice is not an error.
    canvas->sendMessage("ShowLevelFailded", {}, false);
}

// Only stores the flag; the speed cap takes effect at the next update.
void AnimationController::BombStatus(bool pick) {
    isBombPick = pick;
}
// These four do nothing, but are registered below, so callers that reach them by name still find
// them.
void AnimationController::OnJump() {}
void AnimationController::OnLand() {}
void AnimationController::Fall() {}
void AnimationController::Land() {}

// The method names here are the keys for delayed calls, so renaming one also means changing the
// matching invoke string.
void AnimationController::registerType(TypeRegistry& reg) {
    reg.type<AnimationController>("AnimationController")
        .field("target", &AnimationController::target)
        .field("rigidbody", &AnimationController::rigidbody)
        .field("controller", &AnimationController::controller)
        .field("AttackSound", &AnimationController::AttackSound)
        .field("AttackRandomClips", &AnimationController::AttackRandomClips)
        .field("DieSound", &AnimationController::DieSound)
        .field("DieRandomClips", &AnimationController::DieRandomClips)
        .field("BloodSplashSound", &AnimationController::BloodSplashSound)
        .field("BloodSplashRandomClips", &AnimationController::BloodSplashRandomClips)
        .field("isBombPick", &AnimationController::isBombPick)
        .method("StartAttack", &AnimationController::StartAttack)
        .method("StopAttack", &AnimationController::StopAttack)
        .method("StartAnimMidDuration", &AnimationController::StartAnimMidDuration)
        .method("EndAnimMidDuration", &AnimationController::EndAnimMidDuration)
        .method("DieSelf", &AnimationController::DieSelf)
        .method("ShowGameOver", &AnimationController::ShowGameOver)
        .method("BombStatus", &AnimationController::BombStatus)
        .method("OnJump", &AnimationController::OnJump)
        .method("OnLand", &AnimationController::OnLand)
        .method("Fall", &AnimationController::Fall)
        .method("Land", &AnimationController::Land);
}

}  // namespace mischief
