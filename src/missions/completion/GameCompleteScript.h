// The completion chat of the agent missions and the two failure screens. The chat shows the
// level's lines one screen at a time behind the next button; after the last one a black-out covers
// the screen for 3 s, a scene list of objects is hidden as it lifts, and 1 s later the level
// complete menu comes up. A failure screen shows its reason for 3 s, then the level failed menu.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Button;
class GameManager;
class SceneObject;
class Text;
class TypeRegistry;

class GameCompleteScript : public Component {
  public:
    Ref<SceneObject> BlackOutHandler;
    Ref<SceneObject> LevelCompleteAnim;             // carried, unused
    std::vector<Ref<SceneObject>> inactiveObjects;  // hidden when the black-out lifts
    Ref<GameManager> gm;
    Ref<SceneObject> chatMenu;
    Ref<Text> chatText;
    int currentLevel = 0;  // the chat's level: the mission level number, read again by showChat
    int messageCount = 0;  // screen shown, from 0
    int totalScreens = 3;
    Ref<Button> nextButton;

    static constexpr float kBlackOutSeconds = 3;
    static constexpr float kMenuAfterBlackOutSeconds = 1;
    static constexpr float kFailureScreenSeconds = 3;

    void start() override;

    void showChat();
    void nextButtonClick();
    std::string getChatString() const;
    void BlackOutController();
    void GameComplete();
    void GameCompleteMenu();
    void showLevelFailedFour();
    void showLevelFailedTwo();
    void showFailedMenu();

    // The lines of each mission's chat by screen; empty outside its screens.
    static std::string levelOneCompleteChat(int count);
    static std::string levelTwoCompleteChat(int count);
    static std::string levelThreeCompleteChat(int count);
    static std::string levelFourCompleteChat(int count);
    static std::string levelFiveCompleteChat(int count);

    static constexpr const char* kCameraLeftOnLine = "You didn't turn off the camera.";
    static constexpr const char* kNotDistractedLine = "You are supposed to distract your opponents first";

    static void registerType(TypeRegistry& reg);

  private:
    void showFailureScreen(const char* line);
    GameManager* controller();

    std::string failureLine_;  // of the failure screen shown last
};

}  // namespace mischief
