/*
 * Switches between a robot and a car, each with its own controls, while a black-out screen is up.
 * CarConvertion() reads isCar to choose the direction and schedules ShowCar() or HideCar()
 * together with the end of the black-out. Those two copy the position from the outgoing body to
 * the incoming one, swap the objects and flip isCar for the next press. A separate pair of timed
 * calls shows and hides the fly animation.
 */
#include "missions/car/CarConvertionController.h"

#include <cstdio>

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

namespace {

void show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* object = o.get()) object->setActive(on);
}

// Gives null both for an empty parent and for a child that does not exist, so callers need one
// test only.
SceneObject* childOf(const Ref<SceneObject>& parent, size_t index) {
    SceneObject* p = parent.get();
    Transform* child = p ? p->transform().child(index) : nullptr;
    return child ? &child->object() : nullptr;
}

}  // namespace

void CarConvertionController::start() {
    // Only a warning: without these bodies the objects and controls are still swapped, but the
    // incoming body stays where it was.
    if (!robotBody() || !carBody())
        Log::warning("CarConvertionController on '" + object().path() +
                     "': Robot needs a body at child 1 and Carobj one at child 0; positions are not carried over");
}

SceneObject* CarConvertionController::robotBody() const { return childOf(Robot, kRobotBodyChild); }
SceneObject* CarConvertionController::carBody() const { return childOf(Carobj, kCarBodyChild); }

void CarConvertionController::CarConvertion() {
    // isCar flips only when ShowCar() or HideCar() runs, 2.5 seconds after the press, so until
    // then it still holds the old direction.
    const bool toCar = isCar;
    show(blackoutScreen, true);
    // Uses the same delay as the swap below, so the screen is due to go away just when the swap is
    // due. Change the two delays together.
    invoke("hideBlackout", kSwapSeconds);
    if (toCar) {
        Log::info("set car postion");
        invoke("ShowCar", kSwapSeconds);
    } else {
        Log::info("Set robo positioin");
        invoke("HideCar", kSwapSeconds);
    }
}

void CarConvertionController::ShowCar() {
    ++cont;
    SceneObject* car = carBody();
    // Both bodies are needed to carry the position over; if either is missing the car appears at
    // its own last position.
    if (SceneObject* robot = robotBody(); car && robot) {
        Vec3 p = robot->transform().position();
        // With the robot's body at height 0.5 the car's body is placed at 1.5.
        p.y += kCarLift;
        car->transform().setPosition(p);
    }
    // The second counts from the swap and not from the press: 2.5 + 1 puts the hiding 3.5 seconds
    // after the button.
    invoke("hidepartical", kParticleSeconds);
    show(Robot, false);
    show(RobotControls, false);
    show(joyStick, false);
    show(Carobj, true);
    show(CarControls, true);
    show(carMainCamera, true);
    isCar = false;
}

// The way back from the car. The robot's body takes the car body's position as it is, without the
// lift used in ShowCar(), and the particles are moved to the same point even when the robot has no
// body.
void CarConvertionController::HideCar() {
    if (SceneObject* car = carBody()) {
        const Vec3 p = car->transform().position();
        if (SceneObject* fx = particals.get()) fx->transform().setPosition(p);
        if (SceneObject* robot = robotBody()) robot->transform().setPosition(p);
    }
    invoke("hidepartical", kParticleSeconds);
    Log::info("robo position");
    if (SceneObject* car = Carobj.get()) {
        // This is the position of Carobj itself, not of its body child used above, so the logged
        // numbers can differ from where the robot is placed.
        const Vec3 p = car->transform().position();
        char line[96];
        std::snprintf(line, sizeof line, "carobj(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
        Log::info(line);
    }
    show(Carobj, false);
    show(CarControls, false);
    show(Robot, true);
    show(RobotControls, true);
    show(joyStick, true);
    isCar = true;
    show(carMainCamera, false);
}

void CarConvertionController::hideBlackout() { show(blackoutScreen, false); }
void CarConvertionController::hidepartical() { show(particals, false); }

void CarConvertionController::ShowFlyAnimation() {
    show(flyconvertionAnimation, true);
    invoke("hideFlyAnim", kFlyAnimSeconds);
}
void CarConvertionController::hideFlyAnim() { show(flyconvertionAnimation, false); }

// Does the same as ShowFlyAnimation(), with the same object and the same 2 seconds, but ends
// through its own hide method. Both pairs are registered by name, so renaming one can break a
// scene that calls it.
void CarConvertionController::flyconvertionAnimationFunction() {
    show(flyconvertionAnimation, true);
    invoke("CancelflyconvertionAnimation", kFlyAnimSeconds);
}
void CarConvertionController::CancelflyconvertionAnimation() { show(flyconvertionAnimation, false); }

void CarConvertionController::registerType(TypeRegistry& reg) {
    using T = CarConvertionController;
    reg.type<T>("CarConvertionController")
        .field("isCar", &T::isCar)
        .field("Robot", &T::Robot)
        .field("Carobj", &T::Carobj)
        .field("RobotControls", &T::RobotControls)
        .field("CarControls", &T::CarControls)
        .field("joyStick", &T::joyStick)
        .field("particals", &T::particals)
        .field("blackoutScreen", &T::blackoutScreen)
        .field("carMainCamera", &T::carMainCamera)
        .field("CarConvertionAnimatio", &T::CarConvertionAnimatio)
        .field("flyconvertionAnimation", &T::flyconvertionAnimation)
        .field("ShowCarAnim", &T::ShowCarAnim)
        .field("flyAnimFlag", &T::flyAnimFlag)
        .method("CarConvertion", &T::CarConvertion)
        .method("ShowCar", &T::ShowCar)
        .method("HideCar", &T::HideCar)
        .method("hideBlackout", &T::hideBlackout)
        .method("hidepartical", &T::hidepartical)
        .method("ShowFlyAnimation", &T::ShowFlyAnimation)
        .method("hideFlyAnim", &T::hideFlyAnim)
        .method("flyconvertionAnimationFunction", &T::flyconvertionAnimationFunction)
        .method("CancelflyconvertionAnimation", &T::CancelflyconvertionAnimation);
}

}  // namespace mischief
