// The mission level selection: mission levels 2 to 9 are open when their key ("levelTwo" ...
// "levelNine"; "levelThere" is level 3) holds 1. An open level's button loses its lock overlay (its
// second child); a closed one's button stops taking presses. Mission level 1 is always open.
// A tapped button starts its own mission: the mission scene is entered through the loading scene
// with the mission level number set to the tapped level.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Scrollbar;
class SceneObject;
class TypeRegistry;

class LevelLockManager : public Component {
  public:
    Ref<Scrollbar> viewSlider;
    float slideValue = 0;
    int levelTwo = 0;
    int levelThere = 0;
    int levelFour = 0;
    int levelFive = 0;
    int levelSix = 0;
    int levelSeven = 0;
    int levelEight = 0;
    int levelNine = 0;
    int levelTen = 0;  // never read or written
    std::vector<int> levelLocks = std::vector<int>(kLockedLevels, 0);
    // buttons[i] is the button of mission level i + 2.
    std::vector<Ref<SceneObject>> buttons;
    std::string missionSceneName = "Missions";  // the scene that plays the missions

    static constexpr int kLockedLevels = 8;

    void awake() override;
    void start() override;

    // `levelNumber` counts the missions as the selection shows them, from 1 to 9.
    void startLevel(int levelNumber);
    void backToMain();
    void moveLeft();
    void moveRight();
    void lockUnlock();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
