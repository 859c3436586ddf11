// A desktop capture tool for store pictures and frame sequences. On a camera of the windowed game:
// F takes a numbered screenshot at `resolutionX` times the screen resolution into the data
// folder's "screenshots" folder (the counter lives under "ImageName", so numbers go on across
// runs), I starts and O stops recording frames at `VideoRecordingFPS` frames per second of game
// time, P pauses and resumes the game. With `AllowMovement` the camera flies with W/A/S/D, looks
// with the mouse and zooms with the wheel. Without a renderer (headless, tests) it stays idle.
#pragma once

#include <string>

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class ScreenShotScript : public Component {
  public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    std::string ImagePrefix = "Image ";  // file name prefix (a name, not a path)
    int imageName = 0;                   // number of the last picture; read from "ImageName" at start
    int resolutionX = 4;                 // resolution multiplier of each picture
    float CurrentTime = 0;               // seconds since the last recorded frame
    bool TakingScreenShots = false;      // recording active
    float VideoRecordingFPS = 12;        // recorded frames per second
    bool StartRecording = false;         // recording requested
    bool inScreenShot = false;           // a picture was taken this frame
    bool paused = false;                 // game paused by the tool
    bool AllowMovement = false;          // camera flight enabled
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -360;  // horizontal look limits (not applied: the camera turns freely)
    float maximumX = 360;
    float minimumY = -60;  // vertical look limits, degrees
    float maximumY = 60;
    float rotationY = 0;   // accumulated vertical look
    float MoveSpeed = 20;  // flight speed, units per second
    float ZoomAmount = 0;  // accumulated zoom
    float MaxZoom = 100000000;
    float ZoomSpeed = 10;  // distance per wheel unit
    bool LockCurser = false;

    static constexpr const char* kFolder = "screenshots";

    void start() override;
    void fixedUpdate() override;
    void update() override;

    // Reached by name as a delayed call while recording.
    void TakeScreenShot();
    void MoveCamera();

    // Where picture `number` goes: <data folder>/screenshots/<prefix><number>.png.
    std::string fileFor(int number) const;

    static void registerType(TypeRegistry& reg);

  private:
    // Nothing is drawn without a renderer: the tool has nothing to capture or fly.
    bool idle() const;
    bool heldForCapture_ = false;  // recording stopped time for the frame being captured
};

}  // namespace mischief
