// The conversion button: swaps the robot for the car, or the car for the robot, behind a
// kSwapSeconds black-out, carrying the body's position over (the car lands 1 unit higher, so it
// drops onto its wheels). Also the short fly-conversion animation the scene may ask for.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class CarConvertionController : public Component {
  public:
    bool isCar = true;                        // robot out: the next conversion makes the car
    Ref<SceneObject> Robot;                   // child kRobotBodyChild is the robot's body
    Ref<SceneObject> Carobj;                  // child kCarBodyChild is the car's body
    Ref<SceneObject> RobotControls;
    Ref<SceneObject> CarControls;
    Ref<SceneObject> joyStick;                // the robot's touch joystick
    Ref<SceneObject> particals;               // conversion particles
    Ref<SceneObject> blackoutScreen;
    Ref<SceneObject> carMainCamera;           // the camera rig that follows the car
    Ref<SceneObject> CarConvertionAnimatio;   // carried; unused
    Ref<SceneObject> flyconvertionAnimation;  // shown kFlyAnimSeconds on request
    static inline int cont = 0;               // conversions to the car; nothing reads it
    bool ShowCarAnim = true;                  // carried; unused
    bool flyAnimFlag = true;                  // carried; unused

    static constexpr size_t kRobotBodyChild = 1;
    static constexpr size_t kCarBodyChild = 0;
    static constexpr float kSwapSeconds = 2.5f;
    static constexpr float kParticleSeconds = 1;
    static constexpr float kFlyAnimSeconds = 2;
    static constexpr float kCarLift = 1;

    static void resetClassState() { cont = 0; }  // tests; a new run

    void start() override;

    void CarConvertion();
    void ShowCar();
    void HideCar();
    void hideBlackout();
    void hidepartical();
    void ShowFlyAnimation();
    void hideFlyAnim();
    void flyconvertionAnimationFunction();
    void CancelflyconvertionAnimation();

    static void registerType(TypeRegistry& reg);

  private:
    SceneObject* robotBody() const;
    SceneObject* carBody() const;
};

}  // namespace mischief
