// The rules of a swimming level, on the player fish. The level played is "SelectedLevel": its root
// is shown (the others removed) and the fish starts at its `Start`. A level is won by eating
// `PreyToEat` prey (the fish reports each through "DeathCall") or, when it has a `Goal`, by
// swimming within `GoalRadius` of it; it is lost when the fish starves. The scene binds the outcome
// to its gameplay screens through `OnComplete` / `OnFailed`.
#pragma once

#include <string>
#include <vector>

#include "core/ActionList.h"
#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class AudioSource;
class FishSimulator;
class Image;
class SceneObject;
class Text;
class TypeRegistry;

struct FishLevelGoal {
    Ref<SceneObject> Root;      // the level's own content
    Vec3 Start{0, 0, 0};        // where the fish starts
    float StartYaw = 0;         // its heading, degrees about up
    int PreyToEat = 0;          // 0: the level has no eating goal
    Ref<SceneObject> Goal;      // none: the level has no place to reach
    float StarvingSpeed = 1;    // health lost per second in this level
    std::string Objective;      // shown at the top of the screen

    static void registerType(TypeRegistry& reg);
};

class FishLevel : public Component {
  public:
    static constexpr float kLowHealth = 25;  // the health bar turns red below this

    Ref<FishSimulator> Fish;  // own when unset
    std::vector<FishLevelGoal> Levels;
    int Level = 0;
    int Eaten = 0;
    float GoalRadius = 3;
    Ref<Text> ObjectiveText;
    Ref<Text> ProgressText;
    Ref<Image> HealthBar;   // filled image
    Ref<AudioSource> EatSound;  // played for every prey eaten
    ActionList OnComplete;
    ActionList OnFailed;
    bool Finished = false;

    void start() override;
    void update() override;
    void DeathCall(SceneObject* prey);

    const FishLevelGoal* current() const;

    static void registerType(TypeRegistry& reg);

  private:
    void finish(bool won);
    void showProgress();
};

}  // namespace mischief
