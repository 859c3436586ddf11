// A gangster's fighting: it faces and punches the hero whenever the hero stands on foot within its
// reach (the hero's bar grows every frame it does), and shows hit and combo reactions while the
// hero's attack flags are up.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Animator;
class GameManager;
class SceneObject;
class ThirdPersonCharacter;
class TypeRegistry;

class PlayerHandler : public Component {
  public:
    Ref<SceneObject> player1;          // the hero; the gangster turns to face it
    Ref<Animator> playerAnim;          // own animator, taken before the first frame
    Ref<Animator> MyPlayerAnim;        // the hero's animator
    Ref<ThirdPersonCharacter> tpc;     // the hero
    Ref<SceneObject> parentobj;        // the object tagged "Check", looked up before the first frame
    float mindistance = 0;             // reach of the gangster (scene)
    float distt = 0;                   // the hero's distance, every frame
    Ref<SceneObject> PlayerHealthBar;  // the hero's health bar
    std::string failedReason = "You were beaten. Punch and kick back before your bar fills up.";
    Ref<GameManager> mGameManager;     // looked up before the first frame

    static constexpr float kPunchDamage = 0.0006f;  // hero bar growth per frame in reach

    void start() override;
    void update() override;

    // One frame of the gangster's punch on the hero.
    void HealthDec();
    // Deactivates the gangster.
    void DestroyPlayer();

    static void registerType(TypeRegistry& reg);

  private:
    void setOwn(const char* name, bool on);
    void setHeroReaction(bool on);
    bool warnedNoHero_ = false;
};

}  // namespace mischief
