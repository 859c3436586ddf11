// The prank controller of a level: objective menu, timing meter and needle, prank window, prank
// button, the action and reaction schedules, and the lift of elevator levels. Every staged effect
// is scheduled up front as a small delayed call or wait-then-act routine.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "core/Routine.h"
#include "prank/LevelInfo.h"
#include "prank/SliderType.h"

namespace mischief {

class Animator;
class Button;
class Image;
class SceneObject;
class SoundManager;
class Text;
class TypeRegistry;
class UIController;

class ClownPrankManager : public Component {
  public:
    // Ends of the meter, in the needle's local units.
    static constexpr float kNeedleTop = 112.0f;
    static constexpr float kNeedleBottom = -112.0f;
    static constexpr float kNeedleTick = 0.005f;
    // Playback speed of the throw clips.
    static constexpr float kThrowSpeed = 0.3f;
    // Indices into parametersList.
    enum Param : size_t {
        kIgnore = 2,
        kSlight = 3,
        kHard = 4,
        kWalk = 6,
        kMoveCar = 7,
        kKick = 8,
        kBurst = 9
    };

    // Scene data, in declaration order.
    std::vector<SliderType> sliderTypeArray;
    std::vector<LevelInfo> levelInfo;
    std::vector<std::string> parametersList{"firstLook",   "angryHit", "ignore",  "slight", "hard",
                                            "HitReaction", "walk",     "moveCar", "kick",   "burst"};
    int index = 0;  // objective step
    std::vector<std::string> objectiveHelpStrings;
    Ref<Text> liftFloorCounterText;
    float scalingFactor = 0;  // needle step per tick
    Ref<Image> scalingNeedle;
    Ref<Image> outerSliderImage;
    Ref<SceneObject> car;
    Ref<Animator> carAnimator;
    int sliderType = 0;
    std::vector<Ref<SceneObject>> Blood;
    Ref<SceneObject> elevator;
    Ref<SceneObject> door;
    Ref<Animator> doorAnimator;
    bool isElevatorDoorClose = true;
    bool isElevatorDoorIdle = false;
    bool isTimeToPrank = false;
    bool isStopSlider = false;
    Ref<Button> prankStartButton;
    Ref<Image> liftDirectionImage;
    Ref<SceneObject> opponentTransform;
    Ref<SceneObject> opponent;
    Ref<SceneObject> body;
    Ref<SceneObject> player;
    Ref<SceneObject> ObjectiveMenu;
    Ref<Text> objectiveText;
    Ref<Animator> playerAnimator;
    Ref<Animator> opponentAnimator;
    bool isIncreasingSlider = true;
    Ref<SoundManager> soundManager;
    int currentLevel = 0;
    Ref<SceneObject> dummyBody;
    Ref<SceneObject> dummyPlayer;
    int currentLiftFloor = 0;
    bool isLiftMovingUp = true;
    std::vector<Ref<SceneObject>> afterHitParticles;
    std::vector<Ref<SceneObject>> pipeParticles;
    Ref<SceneObject> hammer;
    Ref<SceneObject> sceneViewCamera;
    std::vector<std::string> objectiveStringForlevel0;

    void start() override;
    void update() override;

    // ---- meter, window and press ----
    void setUI();
    void increaseScaleTimer();
    void increaseScaleOfNeedle();
    int getThresholdIndex();
    void setIsTimetoPrank();
    void timeToPrankOver();
    void checkForCurrentState();
    void throwDummyBody();
    void throwHammer();
    void stopSounds();

    // ---- delayed-effect routines: wait, do one thing, end (0 s waits for the next frame) ----
    Routine managePlayerParameters(std::string parameterName, bool status, float delayTime);
    Routine manageOpponentParameters(std::string parameterName, bool status, float delayTime);
    Routine manageCarParameters(std::string parameterName, bool status, float delayTime);
    Routine manageVisibility(Ref<SceneObject> obj, bool status, float delayTime);
    Routine createNewActionSounds(int index, float delayTime);
    Routine createNewReactionSounds(int index, float delayTime);
    Routine levelFailed(int index, float delayTime);
    Routine levelPassed(int index, float delayTime);

    // ---- action and reaction ----
    void actionReactionGamePlay();
    void showBlood();
    void showSingleBlood();
    void manageAfterParticlesParticles(int index);

    // ---- lift ----
    void manageLiftFloor();
    void openElevatorDoor();
    void closeElevatorDoor();
    void idleElevatorDoor();
    void stopDoorSound();
    void doorToggleManager();
    void changePositions();

    // ---- objective menu ----
    void showHelp();
    void objectiveMenuOkButton();

    static void registerType(TypeRegistry& reg);

  private:
    const LevelInfo* level() const;
    UIController* prankUi() const;
    // Name of outcome k's reaction parameter ("ignore", "slight", "hard").
    const std::string& outcomeParam(int k) const;
    const std::string& param(size_t i) const;
    float needleY() const;
    void walkStep();
    void walkOpponent(float from, float to);
    void enableFollower(bool logIt);
    void prankWindow(float open, float close);
    void stopLift();
    void setDoorBool(const char* name, bool value);
    void playThrowSchedule(int k);
    void playBalloonSchedule(int k);
    void playCommonSchedule(int k);
    void after(Routine r) { startRoutine(std::move(r)); }
};

}  // namespace mischief
