// A gangster's health and death: each hit grows its bar; at kDeadScale it dies (bar and frame
// hidden, "DeathHandler" to its own object, deactivated kRemoveSeconds later) and counts the fight
// down. The last gangster converts the scene to the car (mission levels 2 and 7) or runs the
// level end: black-out, the level-complete animation, then the complete menu.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Animator;
class GameManager;
class SceneObject;
class TypeRegistry;

class EnemyHealthManager : public Component {
  public:
    bool isDead = false;                          // death has been handled
    bool isDeadCharacter = false;                 // the bar no longer grows
    Ref<Animator> Anim;                           // own animator, taken before the first frame
    Ref<GameManager> gm;                          // looked up before the first frame
    Ref<SceneObject> BlackOutHandler;             // black-out of the level end
    Ref<SceneObject> GangsterHealthBar;           // this gangster's bar
    Ref<SceneObject> healthBar;                   // the bar's visible frame, hidden at death
    Ref<SceneObject> LevelCompleteAnim;           // the level-complete animation
    std::vector<Ref<SceneObject>> inactiveObjects;  // hidden when that animation starts
    Ref<SceneObject> carConverter;                // gets "ConvertCar" after the last gangster of levels 2 and 7

    static constexpr float kHitDamage = 0.1f;
    static constexpr float kReactionDamage = 0.2f;
    static constexpr float kRemoveSeconds = 4;       // a dead gangster stays this long
    static constexpr float kBlackOutSeconds = 6.5f;  // after the last death
    static constexpr float kAnimationSeconds = 1;    // after the black-out
    static constexpr float kMenuSeconds = 5;         // after the animation

    void start() override;

    void Damage();
    void Dead();
    void PerformDamageReaction();
    void GameCompleteCalling();
    void BlackOutController();
    void GameComplete();
    void GameCompleteMenu();
    void DestroyCharacter();

    // Mission levels whose last gangster hands over to the car.
    static bool convertsToCar(int level) { return level == 2 || level == 7; }

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
