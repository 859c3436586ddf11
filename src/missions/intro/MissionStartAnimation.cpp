// Intro cameras, interface hand-over and typed lines of a mission scene.
#include "missions/intro/MissionStartAnimation.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "prank/TextCharacterByCharacterAppearance.h"

namespace mischief {

namespace {

// Switches a shot as a pair: the camera component and the object of its parent transform. A camera
// without a parent only has its component switched.
void showRig(Camera& camera, bool on) {
    camera.setEnabled(on);
    if (Transform* rig = camera.transform().parent()) rig->object().setActive(on);
}

}  // namespace

// Sets the intro up in an order that matters: the canvases and cameras are gathered and put aside
// before the intro's own objects are switched on, otherwise the intro would be put aside too. The
// cuts and the return to normal are then left to timers.
void MissionStartAnimation::start() {
    if (HelpLabel && !HelpLabel->object().activeSelf()) HelpLabel->object().setActive(true);
    Log::info("Mission Start Animation 1" + object().name());
    currentSelectedMissionStartCamera = 0;
    CurrentHelpTextIndex = 0;
    CBCApearance =
        HelpLabel ? HelpLabel->object().getComponent<TextCharacterByCharacterAppearance>() : nullptr;
    if (!CBCApearance)
        Log::warning(
            "MissionStartAnimation on '" + object().path() +
            "': HelpLabel carries no TextCharacterByCharacterAppearance; the intro lines are not typed");
    Log::info("Mission Start Animation 1.5");
    ShowCurrentHelpTextFromStart();
    Log::info("Mission Start Animation 2");

    // Both lists are filled afresh from the running scene, so whatever the scene data put in them
    // is dropped.
    AllCanvases.clear();
    for (Canvas* c : engine().findObjectsOfType<Canvas>()) AllCanvases.emplace_back(c);
    AllOtherCams.clear();
    for (Camera* c : engine().findObjectsOfType<Camera>()) AllOtherCams.emplace_back(c);
    // Sized to match AllOtherCams, because the two lists are paired by index; a camera that is
    // gone keeps its slot as false.
    AllOtherCamsOlderStates.assign(AllOtherCams.size(), false);

    if (CBCApearance && CBCApearance->bottomBar)
        if (Image* bar = CBCApearance->bottomBar->getComponent<Image>()) bar->setEnabled(true);
    setTypingSound(true);

    // The intro's own canvas goes with the rest and comes back below.
    for (const Ref<Canvas>& c : AllCanvases)
        if (c) c->targetDisplay = kAsideDisplay;
    // The state is recorded before the camera is switched off; the other way round, every entry
    // would read false and no camera would come back.
    for (size_t i = 0; i < AllOtherCams.size(); ++i) {
        Camera* cam = AllOtherCams[i].get();
        if (!cam) continue;
        AllOtherCamsOlderStates[i] = cam->enabled();
        cam->setEnabled(false);
    }
    // An entry may carry a camera, a canvas, both or neither. Its canvas returns to display 0
    // here, undoing the move to kAsideDisplay above.
    for (const Ref<SceneObject>& o : ObjectsToEnable) {
        if (!o) continue;
        o->setActive(true);
        if (Camera* cam = o->getComponent<Camera>()) cam->setEnabled(true);
        if (Canvas* canvas = o->getComponent<Canvas>()) canvas->targetDisplay = 0;
    }

    invoke("BackToNormalAfterMissionStartAnim", AnimDuration);
    // Shows shot 0 at once; the timers below only bring the later ones.
    RefreshMissionStartCameras();
    // The timings are lengths, while each delay counts from now, so they are summed. Timings of 3,
    // 2 and 4 give cuts at 3, 5 and 9 seconds.
    float at = 0;
    for (float shot : MissionStartCamerasSwitchTimings) {
        at += shot;
        invoke("SwitchToNextCamera", at);
    }
    Log::info("Mission Start Animation 3");

    Button* skipButton = skipAnimBtn ? skipAnimBtn->getComponent<Button>() : nullptr;
    if (skipButton) {
        // The handler captures a Ref and tests it before the call, which a bare this pointer would
        // not allow.
        Ref<MissionStartAnimation> self(this);
        skipButton->clicked.add([self] {
            if (self) self->skip();
        });
    } else {
        Log::warning("MissionStartAnimation on '" + object().path() +
                     "': skipAnimBtn carries no button; the intro cannot be skipped");
    }
}

// Pending cuts are cancelled before the return to normal, because a later SwitchToNextCamera would
// refresh the shots and switch an intro rig on again.
void MissionStartAnimation::skip() {
    if (isInvoking("SwitchToNextCamera")) cancelInvoke("SwitchToNextCamera");
    BackToNormalAfterMissionStartAnim();
}

// Does nothing when the label is null or carries no audio source, so the lines can also be typed
// in silence. start() turns the sound on and ShowNextHelpText turns it off after the last line.
void MissionStartAnimation::setTypingSound(bool on) {
    if (!HelpLabel) return;
    if (AudioSource* sound = HelpLabel->object().getComponent<AudioSource>()) sound->setEnabled(on);
}

// Types the line at CurrentHelpTextIndex from its first character. Without a typewriter it returns
// quietly, since start() has already warned about that.
void MissionStartAnimation::ShowCurrentHelpTextFromStart() {
    if (!CBCApearance) return;
    // The index is a registered field, so it is checked at both ends. A negative value would turn
    // into a huge one in the size_t cast below.
    if (CurrentHelpTextIndex < 0 ||
        CurrentHelpTextIndex >= static_cast<int>(MissionStartObjectiveTexts.size())) {
        Log::warning("MissionStartAnimation on '" + object().path() + "' has no intro line " +
                     std::to_string(CurrentHelpTextIndex));
        return;
    }
    // The text is set before StartAppearance, so that the typing starts on the new line and not on
    // the previous one.
    CBCApearance->OriginalText = MissionStartObjectiveTexts[static_cast<size_t>(CurrentHelpTextIndex)];
    CBCApearance->StartAppearance();
    CBCApearance->Target = &object();
}

// Leaves the finished line on the label for NextHelpTextDelay seconds before the next one replaces
// it.
void MissionStartAnimation::TextCompletelyShownWithCharacterIncrement() {
    invoke("ShowNextHelpText", NextHelpTextDelay);
}

// Moves on by one line, or ends the typing after the last. With three lines the index goes 0, 1,
// 2, and the step to 3 equals the size, so only the sound goes off and the last line stays on the
// label.
void MissionStartAnimation::ShowNextHelpText() {
    CurrentHelpTextIndex += 1;
    if (CurrentHelpTextIndex == static_cast<int>(MissionStartObjectiveTexts.size())) {
        setTypingSound(false);
        return;
    }
    ShowCurrentHelpTextFromStart();
}

// Goes through all shots and leaves on only the one at the selected index; a null entry there
// leaves every shot off. Each camera needs a rig of its own: with a shared one, a later camera in
// the list would switch off the parent that the selected camera has just switched on.
void MissionStartAnimation::RefreshMissionStartCameras() {
    for (size_t i = 0; i < MissionStartCameras.size(); ++i)
        if (Camera* cam = MissionStartCameras[i].get())
            showRig(*cam, static_cast<int>(i) == currentSelectedMissionStartCamera);
}

// Past the last shot the index still grows but nothing is refreshed, so the last camera stays on.
// With three cameras and three timings, the third cut makes the index 3 and shot 2 remains.
void MissionStartAnimation::SwitchToNextCamera() {
    currentSelectedMissionStartCamera += 1;
    if (currentSelectedMissionStartCamera < static_cast<int>(MissionStartCameras.size()))
        RefreshMissionStartCameras();
}

// Runs from the AnimDuration timer and from skip(). Canvases go to display 0, while each camera
// gets back the state recorded for it.
void MissionStartAnimation::BackToNormalAfterMissionStartAnim() {
    for (const Ref<Canvas>& c : AllCanvases)
        if (c) c->targetDisplay = 0;
    // The second bound keeps the index inside the recorded states, which are a separate list that
    // could differ in length.
    for (size_t i = 0; i < AllOtherCams.size() && i < AllOtherCamsOlderStates.size(); ++i)
        if (Camera* cam = AllOtherCams[i].get()) cam->setEnabled(AllOtherCamsOlderStates[i]);
    // The intro's objects and shots are switched off after the restore, not before: their cameras
    // may be in AllOtherCams as well, and the restore could turn them on again.
    for (const Ref<SceneObject>& o : ObjectsToEnable)
        if (o) o->setActive(false);
    for (const Ref<Camera>& c : MissionStartCameras)
        if (c) showRig(*c, false);
}

// The names given to invoke() must match the method names listed here, so renaming
// ShowNextHelpText, SwitchToNextCamera or BackToNormalAfterMissionStartAnim means changing both
// places. skip() is called directly and needs no entry.
void MissionStartAnimation::registerType(TypeRegistry& reg) {
    reg.type<MissionStartAnimation>("MissionStartAnimation")
        .field("AllCanvases", &MissionStartAnimation::AllCanvases)
        .field("AllOtherCams", &MissionStartAnimation::AllOtherCams)
        .field("ObjectsToEnable", &MissionStartAnimation::ObjectsToEnable)
        .field("AnimDuration", &MissionStartAnimation::AnimDuration)
        .field("MissionStartObjectiveTexts", &MissionStartAnimation::MissionStartObjectiveTexts)
        .field("HelpLabel", &MissionStartAnimation::HelpLabel)
        .field("CBCApearance", &MissionStartAnimation::CBCApearance)
        .field("CurrentHelpTextIndex", &MissionStartAnimation::CurrentHelpTextIndex)
        .field("NextHelpTextDelay", &MissionStartAnimation::NextHelpTextDelay)
        .field("MissionStartCameras", &MissionStartAnimation::MissionStartCameras)
        .field("skipAnimBtn", &MissionStartAnimation::skipAnimBtn)
        .field("MissionStartCamerasSwitchTimings", &MissionStartAnimation::MissionStartCamerasSwitchTimings)
        .field("currentSelectedMissionStartCamera", &MissionStartAnimation::currentSelectedMissionStartCamera)
        .method("ShowCurrentHelpTextFromStart", &MissionStartAnimation::ShowCurrentHelpTextFromStart)
        .method("TextCompletelyShownWithCharacterIncrement",
                &MissionStartAnimation::TextCompletelyShownWithCharacterIncrement)
        .method("ShowNextHelpText", &MissionStartAnimation::ShowNextHelpText)
        .method("RefreshMissionStartCameras", &MissionStartAnimation::RefreshMissionStartCameras)
        .method("SwitchToNextCamera", &MissionStartAnimation::SwitchToNextCamera)
        .method("BackToNormalAfterMissionStartAnim",
                &MissionStartAnimation::BackToNormalAfterMissionStartAnim);
}

}  // namespace mischief
