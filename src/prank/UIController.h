// The prank scene's UI: intro texts typed at the start, the objective panel with its check marks,
// the skip button, the pause menu and the pass and fail menus.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Text;
class TextCharacterByCharacterAppearance;
class TypeRegistry;

class UIController : public Component {
  public:
    // Scene data, in the order the scene lists it.
    Ref<SceneObject> doorsObj;             // door button, shown near a door
    std::vector<Ref<Text>> objectiveText;  // 0: main objective, i + 1: name of item i
    Ref<SceneObject> objectTextObj;        // the objective panel
    std::vector<Ref<SceneObject>> objectiveCheckMarks;
    Ref<SceneObject> pauseMenu;
    Ref<Text> HelpLabel;  // intro label; carries the typewriter
    Ref<TextCharacterByCharacterAppearance> CBCApearance;
    int CurrentHelpTextIndex = 0;
    float NextHelpTextDelay = 5.0f;
    Ref<SceneObject> skipButton;
    Ref<Text> textOnLevelStart;  // its object also has the typing sound and a typewriter
    std::vector<Ref<SceneObject>> buttonsActivateDeactivateOnPopUps;

    // Pass and fail menus.
    Ref<Text> prankFailedExplanation;
    Ref<SceneObject> prankFailedMenu;
    std::vector<std::string> prankFailedStr;
    Ref<Text> prankPassedExplanation;
    Ref<SceneObject> prankPassedMenu;
    std::vector<std::string> prankPassedStrList;

    void start() override;
    void update() override;

    void ShowCurrentHelpTextFromStart();
    void ShowNextHelpText();
    void TextCompletelyShownWithCharacterIncrement();
    void skipButtonOnStart();
    void pauseGame();
    void resumeGame();
    void prankFailed(int index);
    void prankPassed(int index);

    static void registerType(TypeRegistry& reg);

  private:
    void fillObjectivePanel();
    // Typing sound and bottom bar of the intro text off.
    void silenceIntro();
    // Joystick on, skip button off: the player walks.
    void showControls();
};

}  // namespace mischief
