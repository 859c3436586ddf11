/*
 * Turns key releases into numbered picture files, singly or as a paced sequence, and can fly the
 * camera. update() reads the keys and raises or drops a recording request, which fixedUpdate()
 * turns into the active state. While both are set, update() adds up game time, freezes the game
 * once a frame is due and schedules the capture as a delayed call; a later update() releases the
 * freeze unless the user has paused. TakeScreenShot() serves both paths and keeps the running
 * number in the preferences.
 */
#include "effects/capture/ScreenShotScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Preferences.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "framework/base/PrefKeys.h"
#include "platform/render/RenderService.h"
#include "platform/render/ScreenCapture.h"

namespace mischief {

namespace fs = std::filesystem;

// Asked anew at each step and frame instead of being remembered, so the answer follows the
// engine's present services.
bool ScreenShotScript::idle() const {
    return engine().service<RenderService>() == nullptr;
}

void ScreenShotScript::start() {
    // The stored number replaces whatever value the field held before. It belongs to the last
    // picture, so the next one gets this number plus one.
    imageName = prefs().getInt(PrefKeys::ImageName);
}

std::string ScreenShotScript::fileFor(int number) const {
    // The prefix names pictures; a path in it must not send them out of the screenshots folder.
    const std::string prefix = fs::path(ImagePrefix).filename().string();
    // Without a data folder the path stays relative, so it is resolved against the working
    // directory. With the default prefix, number 8 gives "screenshots/Image 8.png".
    const fs::path dir =
        engine().dataDir().empty() ? fs::path(kFolder) : fs::path(engine().dataDir()) / kFolder;
    return (dir / (prefix + std::to_string(number) + ".png")).string();
}

void ScreenShotScript::TakeScreenShot() {
    inScreenShot = true;
    Log::info("Taking Screen Shot");
    // The number is raised and stored before anything is written, so a failed attempt uses it up
    // too. With 7 stored, this picture becomes 8 and the next one 9, even if the folder for 8
    // could not be made.
    ++imageName;
    prefs().setInt(PrefKeys::ImageName, imageName);
    Log::info("Capturing Screen Shot");
    const std::string file = fileFor(imageName);
    // With an error code the call reports failure instead of throwing. A folder that already
    // exists is no error, so the capture is skipped only when the folder really cannot be made.
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    if (ec)
        Log::error("Screenshot folder " + fs::path(file).parent_path().string() +
                   " cannot be made: " + ec.message());
    else
        ScreenCapture::captureScreenshot(engine(), file, resolutionX);
    Log::info("Done Screen Shot Capture");
}

void ScreenShotScript::fixedUpdate() {
    if (idle()) return;
    // Applied again at each physics step, so a change of LockCurser while running takes effect at
    // the next one, and a lock state set elsewhere is overwritten.
    input().setCursorLocked(LockCurser);
    if (StartRecording) {
        TakingScreenShots = true;
    } else if (TakingScreenShots) {
        // Only the tool's own hold is undone: a menu's or dialog's time scale is not the tool's.
        TakingScreenShots = false;
        time().setTimeScale(1);
    }
}

void ScreenShotScript::update() {
    if (idle()) return;
    Input& in = input();
    if (AllowMovement) MoveCamera();
    // Keys are read here only: a physics step runs zero or several times a frame, so reading a
    // release there too would lose some presses and take others twice.
    if (in.getKeyUp(Key::F)) TakeScreenShot();
    if (in.getKeyUp(Key::I)) StartRecording = true;
    if (in.getKeyUp(Key::O)) {
        StartRecording = false;
        // Drops a picture that is scheduled but not yet taken. The name must match the one given
        // to invoke() below and in registerType().
        cancelInvoke("TakeScreenShot");
    }
    if (in.getKeyUp(Key::P)) {
        paused = !paused;
        Log::info(paused ? "Pause" : "Resume");
        time().setTimeScale(paused ? 0.f : 1.f);
    }
    // The previous frame was held for its capture; let the game go on to the next one.
    if (heldForCapture_) {
        // This has to come before the recording block: placed after it, a hold would be lifted in
        // the same update that set it. The check on paused keeps the game stopped if P was pressed
        // during the hold.
        heldForCapture_ = false;
        if (!paused) time().setTimeScale(1);
    }
    // Recording ends at the next physics step after O; no frame is taken in between.
    if (TakingScreenShots && StartRecording) {
        CurrentTime += time().deltaTime();
        Log::info("Current time" + std::to_string(CurrentTime));
        // At 12 frames per second the interval is about 0.083 s. With game frames of 0.02 s, the
        // fourth reaches 0.08 and is passed over; the fifth reaches 0.10 and is recorded, and
        // counting restarts from 0.
        if (CurrentTime > 1 / VideoRecordingFPS) {
            CurrentTime = 0;
            time().setTimeScale(0);
            heldForCapture_ = true;
            invoke("TakeScreenShot", 0);
        }
    }
    // A picture taken by F above sets and clears the flag within one update. One taken by the
    // delayed call keeps it set until an update gets here.
    if (inScreenShot) {
        Log::info("Out of Screen Shot");
        inScreenShot = false;
    }
}

void ScreenShotScript::MoveCamera() {
    Input& in = input();
    Transform& t = transform();
    // Unscaled: the camera flies while the tool holds the game paused for a picture.
    const float step = MoveSpeed * time().unscaledDeltaTime();
    // Steps follow the camera's own axes, so W flies where it looks. Each key acts on its own: W
    // and S cancel out, while W with D covers about 1.4 times the distance of one key.
    if (in.getKey(Key::W)) t.translate({0, 0, step}, Space::Self);
    if (in.getKey(Key::S)) t.translate({0, 0, -step}, Space::Self);
    if (in.getKey(Key::A)) t.translate({-step, 0, 0}, Space::Self);
    if (in.getKey(Key::D)) t.translate({step, 0, 0}, Space::Self);

    const float mouseX = in.getAxis("Mouse X");
    const float mouseY = in.getAxis("Mouse Y");
    const Vec3 angles = t.localEulerAngles();
    switch (axes) {
        case RotationAxes::MouseX:
            // A relative turn that leaves rotationY alone and has no limit.
            t.rotate({0, mouseX * sensitivityX, 0});
            break;
        case RotationAxes::MouseXAndY:
            // Pitch comes from rotationY, not from the transform, so a pitch set elsewhere is
            // overwritten here and roll is reset to 0. From 50, a mouse movement of 1 at
            // sensitivity 15 gives 65, held to 60 and applied as -60. std::clamp needs minimumY to
            // be no greater than maximumY.
            rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
            t.setLocalEulerAngles({-rotationY, angles.y + mouseX * sensitivityX, 0});
            break;
        case RotationAxes::MouseY:
            rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
            t.setLocalEulerAngles({-rotationY, angles.y, 0});
            break;
    }

    const float wheel = in.getAxis("Mouse ScrollWheel");
    Log::info("Zoom Value " + std::to_string(wheel));
    if (wheel != 0) {
        // The total is updated first, and the move is then cut to the room left before MaxZoom.
        // From 0, a wheel value of 0.1 makes the total 0.1 and moves 0.1 * 10 = 1 unit forward;
        // once the total sits at the limit, the room is 0 and the camera stays put. MaxZoom must
        // not be negative.
        ZoomAmount = std::clamp(ZoomAmount + wheel, -MaxZoom, MaxZoom);
        const float distance = std::min(std::abs(wheel), MaxZoom - std::abs(ZoomAmount));
        t.translate({0, 0, distance * ZoomSpeed * sign(wheel)}, Space::Self);
    }
}

// The strings are the names by which members are reached from outside the code, so renaming a C++
// member need not change them. heldForCapture_ is left out, being state of the running tool only.
void ScreenShotScript::registerType(TypeRegistry& reg) {
    reg.enumeration<RotationAxes>("ScreenShotScript.RotationAxes", {{"MouseXAndY", RotationAxes::MouseXAndY},
                                                                    {"MouseX", RotationAxes::MouseX},
                                                                    {"MouseY", RotationAxes::MouseY}});
    reg.type<ScreenShotScript>("ScreenShotScript")
        .field("ImagePrefix", &ScreenShotScript::ImagePrefix)
        .field("imageName", &ScreenShotScript::imageName)
        .field("resolutionX", &ScreenShotScript::resolutionX)
        .field("CurrentTime", &ScreenShotScript::CurrentTime)
        .field("TakingScreenShots", &ScreenShotScript::TakingScreenShots)
        .field("VideoRecordingFPS", &ScreenShotScript::VideoRecordingFPS)
        .field("StartRecording", &ScreenShotScript::StartRecording)
        .field("inScreenShot", &ScreenShotScript::inScreenShot)
        .field("paused", &ScreenShotScript::paused)
        .field("AllowMovement", &ScreenShotScript::AllowMovement)
        .field("axes", &ScreenShotScript::axes)
        .field("sensitivityX", &ScreenShotScript::sensitivityX)
        .field("sensitivityY", &ScreenShotScript::sensitivityY)
        .field("minimumX", &ScreenShotScript::minimumX)
        .field("maximumX", &ScreenShotScript::maximumX)
        .field("minimumY", &ScreenShotScript::minimumY)
        .field("maximumY", &ScreenShotScript::maximumY)
        .field("rotationY", &ScreenShotScript::rotationY)
        .field("MoveSpeed", &ScreenShotScript::MoveSpeed)
        .field("ZoomAmount", &ScreenShotScript::ZoomAmount)
        .field("MaxZoom", &ScreenShotScript::MaxZoom)
        .field("ZoomSpeed", &ScreenShotScript::ZoomSpeed)
        .field("LockCurser", &ScreenShotScript::LockCurser)
        .method("TakeScreenShot", &ScreenShotScript::TakeScreenShot)
        .method("MoveCamera", &ScreenShotScript::MoveCamera);
}

}  // namespace mischief
