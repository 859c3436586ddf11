// The mission intro: the scene's cameras and its whole interface are put aside, the intro cameras
// cut from shot to shot on a timetable and the intro lines are typed one after another on a help
// label. At AnimDuration, or at the skip button, cameras and interface come back as they were.
// Runs once, before the component's first frame.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Camera;
class Canvas;
class SceneObject;
class Text;
class TextCharacterByCharacterAppearance;
class TypeRegistry;

class MissionStartAnimation : public Component {
  public:
    std::vector<Ref<Canvas>> AllCanvases;   // canvases on active objects when the intro starts
    std::vector<Ref<Camera>> AllOtherCams;  // cameras on active objects then, enabled or not
    // Each camera's enabled state before the intro (run-time state: not scene data, so not registered).
    std::vector<bool> AllOtherCamsOlderStates;
    std::vector<Ref<SceneObject>> ObjectsToEnable;        // the intro's own canvas and camera rigs
    float AnimDuration = 0;                               // seconds
    std::vector<std::string> MissionStartObjectiveTexts;  // the lines, typed in order
    Ref<Text> HelpLabel;  // carries the typewriter and the typing sound's audio source
    Ref<TextCharacterByCharacterAppearance> CBCApearance;  // HelpLabel's typewriter
    int CurrentHelpTextIndex = 0;
    float NextHelpTextDelay = 5;                   // seconds between a line shown whole and the next one
    std::vector<Ref<Camera>> MissionStartCameras;  // the shots; each camera's parent is its rig
    Ref<SceneObject> skipAnimBtn;
    std::vector<float> MissionStartCamerasSwitchTimings;  // seconds each shot lasts before the next cut
    int currentSelectedMissionStartCamera = 0;

    // Display that no screen shows: where the interface waits during the intro.
    static constexpr int kAsideDisplay = 1;

    void start() override;

    void ShowCurrentHelpTextFromStart();
    void TextCompletelyShownWithCharacterIncrement();
    void ShowNextHelpText();
    void RefreshMissionStartCameras();
    void SwitchToNextCamera();
    void BackToNormalAfterMissionStartAnim();

    static void registerType(TypeRegistry& reg);

  private:
    void skip();
    void setTypingSound(bool on);
};

}  // namespace mischief
