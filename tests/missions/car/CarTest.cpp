// The car switches: robot to car and back behind the black-out with the pose carried over, the
// one-way swap on "ConvertCar", the marker at the car, the enter and exit buttons.
#include "missions/MissionsFixture.h"
#include "missions/car/CarConverter.h"
#include "missions/car/CarConvertionController.h"
#include "missions/car/CarManager.h"
#include "missions/car/SitInTheCar.h"
#include "missions/car/StepOutOfCar.h"
#include "missions/car/SwitchingManager.h"

#include <glm/geometric.hpp>

#include "core/Layers.h"
#include "platform/physics/Rigidbody.h"

namespace mischief::test {
namespace {

// Fixture for the vehicle tests. CarConvertionController and CarManager keep class-wide state,
// such as cont and isDriving, which outlives the scene; it is reset before and after each test so
// that neither an earlier test nor a later one is affected.
class Cars : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        CarConvertionController::resetClassState();
        CarManager::resetClassState();
    }
    void TearDown() override {
        CarConvertionController::resetClassState();
        CarManager::resetClassState();
        MissionsTest::TearDown();
    }
    // The robot (camera at child 0, body at child 1) out, the car (body at child 0) hidden.
    CarConvertionController& converter() {
        // The order of creation sets the child indexes, so the camera has to be made before the
        // body. Poses are carried between the two bodies, not between the Robot and Car roots,
        // which is why the tests move robotBody and carBody.
        robot = &make("Robot");
        make("RobotCamera", robot);
        robotBody = &make("RobotBody", robot);
        car = &hidden("Car");
        carBody = &make("CarBody", car);
        auto* c = make("Converter").addComponent<CarConvertionController>();
        c->Robot = robot;
        c->Carobj = car;
        c->RobotControls = &make("RobotControls");
        c->CarControls = &hidden("CarControls");
        c->joyStick = &make("Stick");
        c->particals = &hidden("Sparks");
        c->blackoutScreen = &hidden("BlackOut");
        c->carMainCamera = &hidden("CarCamera");
        c->flyconvertionAnimation = &hidden("FlyAnim");
        return *c;
    }
    SceneObject *robot = nullptr, *robotBody = nullptr, *car = nullptr, *carBody = nullptr;
};

// A full round trip. A press shows the black-out and logs the pose step at once, while the objects
// are exchanged when the black-out ends 2.5 s later. Going to the car adds 1 unit of height; going
// back to the robot adds none.
TEST_F(Cars, TheConversionButtonSwapsBothWaysBehindTheBlackOutCarryingThePosition) {
    CarConvertionController& c = converter();
    step();
    robotBody->transform().setPosition({4, 0, 9});
    c.CarConvertion();
    c.particals->setActive(true);  // the button's own effect
    EXPECT_TRUE(c.blackoutScreen->activeSelf());
    EXPECT_EQ(countLog("set car postion"), 1);
    // 2.45 s and then 0.1 s more put the two sets of checks just before and just after the 2.5 s
    // mark.
    runFor(2.45f);
    EXPECT_TRUE(robot->activeSelf()) << "the swap waits for the black-out";
    runFor(0.1f);
    EXPECT_FALSE(c.blackoutScreen->activeSelf());
    EXPECT_FALSE(robot->activeSelf());
    EXPECT_FALSE(c.RobotControls->activeSelf());
    EXPECT_FALSE(c.joyStick->activeSelf());
    for (SceneObject* o : {car, c.CarControls.get(), c.carMainCamera.get()}) EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_EQ(carBody->transform().position(), Vec3(4, 1, 9)) << "1 unit over the robot";
    // isCar is false while the car is out and true again once the robot is back, so it tells what
    // the next press will produce rather than what is showing now.
    EXPECT_FALSE(c.isCar);
    // cont goes up by one with each swap.
    EXPECT_EQ(CarConvertionController::cont, 1);
    EXPECT_TRUE(c.particals->activeSelf());
    // The sparks outlast the swap and are gone within a further second.
    runFor(1);
    EXPECT_FALSE(c.particals->activeSelf());

    // Moves the body and leaves the Car root where it was. The pose given to the robot must
    // therefore come from the body: the position logged as "carobj" is still zero at the end.
    carBody->transform().setPosition({-3, 0.5f, 20});  // driven away
    c.CarConvertion();
    EXPECT_EQ(countLog("Set robo positioin"), 1);
    runFor(2.55f);
    EXPECT_TRUE(robot->activeSelf());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FALSE(c.carMainCamera->activeSelf());
    EXPECT_TRUE(c.joyStick->activeSelf());
    EXPECT_EQ(robotBody->transform().position(), Vec3(-3, 0.5f, 20)) << "where the car stood, no lift";
    EXPECT_EQ(c.particals->transform().position(), Vec3(-3, 0.5f, 20));
    EXPECT_TRUE(c.isCar);
    EXPECT_EQ(countLog("carobj(0.0, 0.0, 0.0)"), 1);
}

// A second press does not cancel or replace the first. Presses at 0 s and 1 s swap at 2.5 s and
// 3.5 s, and the checks fall at 2.6 s and 3.6 s. The height is 0 + 1 both times, not 1 + 1,
// because it is worked out from the robot's body.
TEST_F(Cars, TwoPressesDuringTheBlackOutSwapTwiceAndLiftTheCarTwice) {
    CarConvertionController& c = converter();
    step();
    c.CarConvertion();
    runFor(1);
    c.CarConvertion();
    runFor(1.6f);
    EXPECT_EQ(carBody->transform().position().y, 1);
    runFor(1);
    EXPECT_EQ(carBody->transform().position().y, 1) << "from the robot's body again, which stayed put";
    EXPECT_EQ(CarConvertionController::cont, 2);
}

TEST_F(Cars, TheFlyConversionAnimationShowsForTwoSeconds) {
    CarConvertionController& c = converter();
    step();
    // Both methods have to behave alike, so the loop calls each through a member pointer. The
    // second pass also shows that the animation can be shown again after it has hidden.
    for (void (CarConvertionController::*show)() :
         {&CarConvertionController::ShowFlyAnimation, &CarConvertionController::flyconvertionAnimationFunction}) {
        (c.*show)();
        EXPECT_TRUE(c.flyconvertionAnimation->activeSelf());
        // The checks at 1.95 s and 2.05 s enclose the 2 s of display.
        runFor(1.95f);
        EXPECT_TRUE(c.flyconvertionAnimation->activeSelf());
        runFor(0.1f);
        EXPECT_FALSE(c.flyconvertionAnimation->activeSelf());
    }
}

// The lists hold two objects and one. Unequal lengths give one warning that names the object, yet
// each list is still worked through to its end: both walkers' objects go off and the driver comes
// on.
TEST_F(Cars, ConvertCarSwapsTheListsAfterOneSecondAndUnequalListsAreNamed) {
    SceneObject& walker = make("Walker");
    SceneObject& stick = make("Stick");
    SceneObject& driver = hidden("Driver");
    SceneObject& o = make("Swap");
    auto* swap = o.addComponent<CarConverter>();
    swap->inactiveObjects = {&walker, &stick};
    swap->activeObjects = {&driver};
    swap->BlackOutController = &hidden("BlackOut");
    step();
    int named = 0;
    // The comparison adds 1 for each matching line. Asking for the quoted object name keeps
    // warnings from other objects out of the count.
    for (const auto& l : log.lines()) named += l.level == LogLevel::Warning && l.text.find("'Swap'") != std::string::npos;
    EXPECT_EQ(named, 1);
    // The method is reached by its name as text, so renaming ConvertCar would compile and still
    // break this path.
    o.sendMessage("ConvertCar");
    EXPECT_TRUE(swap->BlackOutController->activeSelf());
    runFor(0.95f);
    EXPECT_TRUE(walker.activeSelf());
    runFor(0.1f);
    EXPECT_FALSE(swap->BlackOutController->activeSelf());
    EXPECT_FALSE(walker.activeSelf());
    EXPECT_FALSE(stick.activeSelf());
    EXPECT_TRUE(driver.activeSelf());
}

// The marker compares its distance to the player in each frame. At 10 nothing happens over ten
// frames; at 2.9 it hides itself and sends the converter its message in the same frame.
TEST_F(Cars, ReachingTheCarSwapsOnce) {
    SceneObject& player = make("Player");
    player.transform().setPosition({0, 0, 10});
    SceneObject& walker = make("Walker");
    SceneObject& conv = make("Converter");
    auto* swap = conv.addComponent<CarConverter>();
    swap->inactiveObjects = {&walker};
    swap->activeObjects = {&hidden("Car")};
    swap->BlackOutController = &hidden("BlackOut");
    SceneObject& marker = make("CarMarker");
    auto* sit = marker.addComponent<SitInTheCar>();
    sit->playerPosition = &player;
    sit->carConverter = &conv;
    step(10);
    EXPECT_TRUE(marker.activeSelf());
    player.transform().setPosition({0, 0, 2.9f});
    step();
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_TRUE(swap->BlackOutController->activeSelf());
    runFor(1.1f);
    EXPECT_FALSE(walker.activeSelf());
    // The walker serves as a probe: it is switched on by hand, and a second conversion within the
    // next 3 s would switch it off again.
    walker.setActive(true);
    runFor(3);
    EXPECT_TRUE(walker.activeSelf()) << "the marker sent it once";
}

// Two components share the static isDriving flag. CarManager shows the exit button according to it
// in each frame, and SwitchingManager clears it in exitCar, so the button follows one frame after
// the change.
TEST_F(Cars, TheExitButtonShowsExactlyWhileDrivingAndExitReturnsThePlayer) {
    SceneObject& enterButton = make("EnterButton");
    SceneObject& exitButton = make("ExitButton");
    SceneObject& door = hidden("CarDoor");  // fields set before it wakes, as a scene sets them
    auto* manager = door.addComponent<CarManager>();
    manager->carEnterBTN = &enterButton;
    manager->carExitBTN = &exitButton;
    door.setActive(true);
    SceneObject& carSystem = hidden("CarSystem");
    SceneObject& playerSystem = hidden("PlayerSystem");
    SceneObject& stick = hidden("Stick");
    SceneObject& pedal = make("Pedal");
    auto* switching = make("Switcher").addComponent<SwitchingManager>();
    switching->carSystem = &carSystem;
    switching->playerSystem = &playerSystem;
    switching->joyStick = &stick;
    switching->carBTNs = {&pedal};
    step();
    EXPECT_FALSE(enterButton.activeSelf()) << "both start hidden";
    // Switched on from outside while isDriving is false; the next frame must undo it.
    exitButton.setActive(true);
    step();
    EXPECT_FALSE(exitButton.activeSelf()) << "rewritten every frame";
    Collider& hero = body("MyPlayer");
    enter(door, hero);
    EXPECT_TRUE(enterButton.activeSelf());
    // The exit event is delivered by hand to the door's components, as enter does for the way in.
    for (const auto& c : door.components()) c->onTriggerExit(hero);
    EXPECT_FALSE(enterButton.activeSelf());

    // In the car, as the scene's enter button does it.
    carSystem.setActive(true);
    manager->setDriving(true);
    step();
    EXPECT_TRUE(exitButton.activeSelf());
    // hideCarBTN looks at the car system first. It is still active here, so the pedal stays; after
    // exitCar has put it away, the same call hides the pedal.
    switching->hideCarBTN();
    EXPECT_TRUE(pedal.activeSelf()) << "hidden only with the car system already away";
    switching->exitCar();
    EXPECT_FALSE(carSystem.activeSelf());
    EXPECT_TRUE(playerSystem.activeSelf());
    EXPECT_TRUE(stick.activeSelf());
    EXPECT_FALSE(CarManager::isDriving);
    // exitCar has already cleared isDriving, but the button is rewritten in the manager's next
    // frame, so a step is needed before checking it.
    step();
    EXPECT_FALSE(exitButton.activeSelf());
    switching->showCarBTN();
    switching->hideCarBTN();
    EXPECT_FALSE(pedal.activeSelf());
}

// Leaving the car: the driver stands beside it with room around him, facing the car's way, and the
// parked car's look goes where the car was left. A wall (or two) takes the first spots away.
class StepOut : public Cars {
  protected:
    // Makes a solid box centred on the given point, with size as its full extent, so half of it
    // reaches out to either side.
    SceneObject& block(const std::string& name, Vec3 at, Vec3 size) {
        SceneObject& o = make(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>()->size = size;
        return o;
    }
};

// Puts the driver through the spots in order: left of the car, then right, then behind. Each case
// also checks that he stands on the ground, faces as the car does and has lost his old speed, and
// that the parked look takes the car's place.
TEST_F(StepOut, TheDriverStandsBesideTheCarWhereThereIsRoom) {
    struct Case {
        const char* walls;
        std::vector<Vec3> wallsAt;  // 4 m walls along the car's sides or ends
        Vec3 expected;              // in the car's own frame: x right, z ahead
    };
    // A wall centred 1.5 to one side and 0.4 thick covers 1.3 to 1.7, and so takes the spot at
    // 1.6. With both sides taken, the spot 3 behind the car is left.
    const std::vector<Case> cases = {
        {"none", {}, {-1.6f, 0, 0}},
        {"on the driver's side", {{-1.5f, 1, 0}}, {1.6f, 0, 0}},
        {"on both sides", {{-1.5f, 1, 0}, {1.5f, 1, 0}}, {0, 0, -3}},
    };
    step();
    float x0 = 0;  // each case in a place of its own, far from the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walls);
        // Each ground reaches 30 either way from its centre, so a step of 100 leaves a gap of 40
        // and the walls of earlier cases cannot interfere.
        x0 += 100;
        // One unit thick and centred at -0.5, so its top is at height 0, where the driver and the
        // parked look are expected to stand.
        block("Ground", {x0, -0.5f, 0}, {60, 1, 60});
        // The car faces +x, 0.4 m up on its wheels.
        const Vec3 centre{x0 + 10, 0.4f, 5};
        SceneObject& car = make("Car");
        car.transform().setPosition(centre);
        // A yaw of 90 degrees turns forward from +z to +x. With any other turn, the frame
        // conversions below would no longer hold.
        car.transform().setRotation(eulerToQuat({0, 90, 0}));
        SceneObject& parked = make("Parked");
        parked.addComponent<BoxCollider>()->size = {1.8f, 1.5f, 4.2f};
        parked.getComponent<BoxCollider>()->center = {0, 0.85f, 0};
        // Car frame to world: x right is world -z, z ahead is world +x.
        for (Vec3 w : c.wallsAt) block("Wall", {centre.x + w.z, w.y, centre.z - w.x}, {6, 2, 0.4f});
        SceneObject& hero = make("Hero");
        // The driver is put on a layer that BlockingLayers leaves out; otherwise his own capsule
        // could count as an obstacle.
        hero.setLayer(Layers::nameToLayer("Player"));
        hero.addComponent<CapsuleCollider>();
        Rigidbody* body = hero.addComponent<Rigidbody>();
        hero.transform().setPosition({x0 - 20, 0, -20});
        auto* out = make("Switcher").addComponent<StepOutOfCar>();
        out->Car = &car;
        out->Driver = &hero;
        out->CarryAlong = {&parked};
        out->BlockingLayers.bits = ~Layers::mask({"Player", "Trigger"});
        step();
        // Gives the driver a speed beforehand, so the zero velocity checked later must come from
        // StepOut.
        body->setVelocity({3, -2, 0});
        out->StepOut();

        const Vec3 p = hero.transform().position();
        // Brings the expected spot from the car's frame into the world. For the case without
        // walls, x = -1.6 becomes z = 5 + 1.6 = 6.6, with world x level with the car's centre.
        EXPECT_NEAR(p.x, centre.x + c.expected.z, 0.01f);
        EXPECT_NEAR(p.z, centre.z - c.expected.x, 0.01f);
        EXPECT_NEAR(p.y, 0, 0.01f) << "on the ground";
        EXPECT_NEAR(glm::dot(hero.transform().forward(), Vec3{1, 0, 0}), 1, 0.01f) << "facing the car's way";
        EXPECT_EQ(body->velocity(), Vec3(0, 0, 0));
        // The car's origin is 0.4 up, but the parked look is expected at height 0: it takes over
        // x, z and heading, and its height comes from the ground.
        EXPECT_NEAR(glm::length(parked.transform().position() - Vec3{centre.x, 0, centre.z}), 0, 0.01f)
            << "the parked look on the ground where the car is";
        EXPECT_NEAR(glm::dot(parked.transform().forward(), Vec3{1, 0, 0}), 1, 0.01f);
    }
}

}  // namespace
}  // namespace mischief::test
