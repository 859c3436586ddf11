// Turns one mission scene into nine levels: the class-wide mission level number picks the one
// object group that survives (the others are destroyed), and the start and camera markers the
// player and the camera are put on.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Text;
class ThirdPersonCharacter;
class TypeRegistry;

class PlayerPositionManager : public Component {
  public:
    // The mission level number, 0 to 8. Lives as long as the process and is never saved; only
    // GameManager::nextLevel (and the mission selection) change it.
    static inline int currentLevel = 0;
    // Enemies left in a fight level; enemy deaths count it down, nothing raises it.
    static inline int enemiesCount = 0;
    // Back to the state at process start (tests; a new run).
    static void resetClassState();

    std::vector<Ref<SceneObject>> playerPositions;  // start marker per level number
    std::vector<Ref<SceneObject>> CameraPos;        // camera marker per level number
    std::vector<Ref<SceneObject>> levelItems;       // object group per level number
    Ref<SceneObject> MainCam;                       // may be absent
    Ref<SceneObject> playerHolder;                  // may be absent
    // Carried for the scene; no operation uses them.
    Ref<SceneObject> score;
    Ref<SceneObject> kickButton;
    Ref<SceneObject> punchButton;
    Ref<SceneObject> pBar;
    Ref<SceneObject> pHealthBar;
    Ref<ThirdPersonCharacter> thirdpersonCh;  // the hero
    Ref<SceneObject> GreenMap;
    Ref<SceneObject> ShopsMap;
    int num = 0;
    Ref<Text> EnemiesText;
    Ref<Text> TotalEnemies;

    void start() override;

    void showHideLevelItems(int level);
    void setPlayerPosition(int level);
    void setCamPosition(int level);
    // On-screen buttons may be bound to these; they do nothing.
    void Kick() {}
    void Punch() {}
    void ComboAction() {}

    static void registerType(TypeRegistry& reg);

  private:
    // Puts `what` on marker `level` of `markers` and hides every other marker; false when the level
    // has no marker there.
    bool placeOnMarker(const std::vector<Ref<SceneObject>>& markers, int level, SceneObject& what,
                       bool logIt);
};

}  // namespace mischief
