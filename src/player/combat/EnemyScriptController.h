// On the hero: turns the hero's attack flags into damage. While any flag is up it checks every
// kCheckSeconds which gangsters stand within reach and hits each of them once; it turns the hero
// to face an enemy as it attacks. Also the drama kill, one bar step per press of its button.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class PlayerHandler;
class SceneObject;
class ThirdPersonCharacter;
class TypeRegistry;

class EnemyScriptController : public Component {
  public:
    Ref<SceneObject> Player;                 // the hero; distances are measured from it
    std::vector<Ref<PlayerHandler>> Enemy;   // the gangsters, filled at the first frame
    float mindistance = 0;                   // reach of the hero's attacks (scene)
    Ref<SceneObject> GangsterHealthBar;      // the bar the drama kill grows
    Ref<ThirdPersonCharacter> thirdperson;   // the hero, whose attack flags are read
    int killmannumber = 0;                   // index in Enemy of the drama kill's victim
    Ref<SceneObject> tp;                     // the object tagged "MyPlayer", looked up before the first frame

    static constexpr float kCheckSeconds = 0.5f;   // first delay and period of the damage check
    static constexpr float kDramaDamage = 0.03f;   // drama bar growth per call
    static constexpr float kDramaEndSeconds = 10;  // the drama victim is deactivated this much later

    void start() override;
    void update() override;

    void TestPunchHitOnEnemy();
    void KiDramaAeYaar();
    void EnemyEnd();

    static void registerType(TypeRegistry& reg);

  private:
    // The first live object tagged "Enemy", or null.
    SceneObject* anEnemy() const;
    void face(const SceneObject& target);
    bool filled_ = false;
    bool warnedGone_ = false;
};

}  // namespace mischief
