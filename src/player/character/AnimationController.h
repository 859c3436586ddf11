// Feeds the character's animator from its body every frame ("Speed", "jump"), answers the attack
// message with one of six timed attacks and its sound, and carries the character's death. Sits on
// the player character beside ThirdPersonController and the Rigidbody.
#pragma once

#include <memory>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "platform/audio/AudioClip.h"

namespace mischief {

class Animator;
class AudioSource;
class Rigidbody;
class ThirdPersonController;
class TypeRegistry;

class AnimationController : public Component {
  public:
    using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

    Ref<Animator> target;
    Ref<Rigidbody> rigidbody;               // default: the body on this object
    Ref<ThirdPersonController> controller;  // default: the controller on this object
    Ref<AudioSource> AttackSound;           // created before the first frame
    ClipList AttackRandomClips;
    Ref<AudioSource> DieSound;
    ClipList DieRandomClips;
    Ref<AudioSource> BloodSplashSound;
    ClipList BloodSplashRandomClips;
    bool isBombPick = false;  // carrying a bomb caps the reported speed

    static constexpr float kBombSpeedCap = 2.5f;
    static constexpr int kAttackCount = 6;
    static constexpr float kGameOverDelay = 3.0f;

    // Seconds after the start of attack n (1..6) at which its three calls come.
    struct AttackTiming {
        float stopAttack;
        float startAnimMidDuration;
        float endAnimMidDuration;
    };
    static const AttackTiming kAttackTimings[kAttackCount];

    // Horizontal speed of the body (vertical velocity does not count).
    float CharacterSpeed() const;

    void StartAttack();
    void StopAttack();
    void StartAnimMidDuration();
    void EndAnimMidDuration();
    void DieSelf();
    void ShowGameOver();
    void BombStatus(bool pick);
    void OnJump();
    void OnLand();
    void Fall();
    void Land();

    void start() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    // Index into a clip list drawn from 0..size-2 (the last clip is never drawn; one clip always
    // plays); -1 with a warning for an empty list.
    int drawClip(const ClipList& clips, const char* listName);
    void playDrawn(const Ref<AudioSource>& source, const ClipList& clips, const char* listName,
                   bool logIndex);
};

}  // namespace mischief
