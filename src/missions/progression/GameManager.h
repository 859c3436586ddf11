// The mission scene's controller: menus and the time scale (pause, level failed, level complete,
// the two prank result menus), restart, next level with its unlock key, back to the start menu, and
// the switch between alternative environments. Mission components end a level through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class AudioClip;
class AudioSource;
class SceneObject;
class Text;
class TypeRegistry;

class GameManager : public Component {
  public:
    Ref<Text> ScoreText;  // collecting levels: currentScore " / " MaxScore
    int currentScore = 0;
    int MaxScore = 7;  // items that complete a collecting level
    Ref<SceneObject> pauseMenu;
    Ref<SceneObject> levelFailedMenu;                     // hidden in the scene at start
    Ref<SceneObject> levelCompleteMenu;                   // hidden in the scene at start
    Ref<Text> levelFailedReason;  // the failed menu's line: a failure that knows why says it there
    std::shared_ptr<const AudioClip> levelCompleteSound;  // carried, never played
    std::shared_ptr<const AudioClip> levelFailSound;      // carried, never played
    Ref<AudioSource> mAudioSource;                        // first source of the scene; unused
    std::vector<Ref<SceneObject>> environments;           // one shown at a time
    Ref<SceneObject> floor;                               // carried, unused
    std::vector<std::string> prankFailedStr;              // prank failed explanations, by index
    Ref<SceneObject> prankFailedMenu;
    Ref<Text> prankFailedExplanation;
    std::vector<std::string> prankPassedStrList;  // prank passed explanations, by index
    Ref<SceneObject> prankPassedMenu;
    Ref<Text> prankPassedExplanation;
    bool selectLevelByChoice = false;  // unlock level enterLevelNo before the first frame
    int enterLevelNo = 0;

    // Highest mission level number; after it nextLevel draws one of the levels below.
    static constexpr int kLastLevel = 8;

    void awake() override;
    void start() override;

    void pauseGame();
    void resumeGame();
    void restartGame();
    void levelFailed();
    // The failed menu telling the player what went wrong (an empty reason keeps the menu's line).
    void levelFailedBecause(std::string reason);
    void levelComplete();
    void unlockLevels(int number);
    void nextLevel();
    void backToMain();
    void manageEnvironments(int index);
    void prankFailed(int index);
    void prankPassed(int index);

    // The scene's controller for a component that needs one; null with a warning naming `who`.
    static GameManager* lookUp(const Component& who);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
