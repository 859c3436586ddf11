// Hub of the prank scene: picks and shows the level, picks up items, starts the level from its
// start zone, opens the walk-through door and carries the menu buttons. Every prank component
// reaches it through GameController::instance().
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Preferences;

class Animator;
class LevelStartHandler;
class SceneObject;
class SoundManager;
class TypeRegistry;
class UIController;

class GameController : public Component {
  public:
    // The registered controller (set on creation).
    static inline Ref<GameController> Instance;
    static GameController* instance() { return Instance.get(); }

    Ref<UIController> ui;
    Ref<Animator> doorAnimController;                  // the door the player last walked up to
    bool outSide = false;                              // the player stands on the door's outer side
    bool inside = false;                               // ... on its inner side
    std::vector<Ref<LevelStartHandler>> levelHandler;  // per level number
    int levelNo = 0;
    Ref<SceneObject> player;
    std::vector<Ref<SceneObject>> levelsObjects;  // root object per level, all hidden in the scene
    Ref<SceneObject> joyStickObject;
    bool checkLevelOnSystem = false;  // take noOflevel instead of the stored selection
    int noOflevel = 0;
    bool opened = false;  // the door stands open
    Ref<SoundManager> manageSound;

    static constexpr float kParticleSeconds = 0.5f;
    static constexpr float kDoorResetSeconds = 10.0f;
    static constexpr int kPickUpSound = 1;
    static constexpr int kDoorOpenSound = 3;
    // The level whose opponent sits when it starts.
    static constexpr int kSittingOpponentLevel = 4;

    void awake() override;
    void start() override;

    void PickUpItems();
    void ActivateLevel();
    void Open();
    void Close();
    Routine falseAll();
    Routine pickedUpParticles(int index);
    void restartGame();
    void NextLevelButtonPressed();
    void backToMain();
    // Passing the selected level opens the one after it, once, whichever menu button follows.
    static void unlockAfterPass(Preferences& prefs);

    // The handler of the level being played, or null when the scene has none for levelNo.
    LevelStartHandler* currentHandler() const;

    static void registerType(TypeRegistry& reg);

  private:
    void clearDoorParameters(Animator* door);
};

}  // namespace mischief
