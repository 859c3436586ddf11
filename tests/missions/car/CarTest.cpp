// The car switches: robot to car and back behind the black-out with the pose carried over, the
// one-way swap on "ConvertCar", the marker at the car, the enter and exit buttons.
#include "missions/MissionsFixture.h"
#include "missions/car/CarConverter.h"
#include "missions/car/CarConvertionController.h"
#include "missions/car/CarManager.h"
#include "missions/car/SitInTheCar.h"
#include "missions/car/SwitchingManager.h"

namespace mischief::test {
namespace {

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

TEST_F(Cars, TheConversionButtonSwapsBothWaysBehindTheBlackOutCarryingThePosition) {
    CarConvertionController& c = converter();
    step();
    robotBody->transform().setPosition({4, 0, 9});
    c.CarConvertion();
    c.particals->setActive(true);  // the button's own effect
    EXPECT_TRUE(c.blackoutScreen->activeSelf());
    EXPECT_EQ(countLog("set car postion"), 1);
    runFor(2.45f);
    EXPECT_TRUE(robot->activeSelf()) << "the swap waits for the black-out";
    runFor(0.1f);
    EXPECT_FALSE(c.blackoutScreen->activeSelf());
    EXPECT_FALSE(robot->activeSelf());
    EXPECT_FALSE(c.RobotControls->activeSelf());
    EXPECT_FALSE(c.joyStick->activeSelf());
    for (SceneObject* o : {car, c.CarControls.get(), c.carMainCamera.get()}) EXPECT_TRUE(o->activeSelf()) << o->name();
    EXPECT_EQ(carBody->transform().position(), Vec3(4, 1, 9)) << "1 unit over the robot";
    EXPECT_FALSE(c.isCar);
    EXPECT_EQ(CarConvertionController::cont, 1);
    EXPECT_TRUE(c.particals->activeSelf());
    runFor(1);
    EXPECT_FALSE(c.particals->activeSelf());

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
    for (void (CarConvertionController::*show)() :
         {&CarConvertionController::ShowFlyAnimation, &CarConvertionController::flyconvertionAnimationFunction}) {
        (c.*show)();
        EXPECT_TRUE(c.flyconvertionAnimation->activeSelf());
        runFor(1.95f);
        EXPECT_TRUE(c.flyconvertionAnimation->activeSelf());
        runFor(0.1f);
        EXPECT_FALSE(c.flyconvertionAnimation->activeSelf());
    }
}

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
    for (const auto& l : log.lines()) named += l.level == LogLevel::Warning && l.text.find("'Swap'") != std::string::npos;
    EXPECT_EQ(named, 1);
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
    walker.setActive(true);
    runFor(3);
    EXPECT_TRUE(walker.activeSelf()) << "the marker sent it once";
}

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
    exitButton.setActive(true);
    step();
    EXPECT_FALSE(exitButton.activeSelf()) << "rewritten every frame";
    Collider& hero = body("MyPlayer");
    enter(door, hero);
    EXPECT_TRUE(enterButton.activeSelf());
    for (const auto& c : door.components()) c->onTriggerExit(hero);
    EXPECT_FALSE(enterButton.activeSelf());

    // In the car, as the scene's enter button does it.
    carSystem.setActive(true);
    manager->setDriving(true);
    step();
    EXPECT_TRUE(exitButton.activeSelf());
    switching->hideCarBTN();
    EXPECT_TRUE(pedal.activeSelf()) << "hidden only with the car system already away";
    switching->exitCar();
    EXPECT_FALSE(carSystem.activeSelf());
    EXPECT_TRUE(playerSystem.activeSelf());
    EXPECT_TRUE(stick.activeSelf());
    EXPECT_FALSE(CarManager::isDriving);
    step();
    EXPECT_FALSE(exitButton.activeSelf());
    switching->showCarBTN();
    switching->hideCarBTN();
    EXPECT_FALSE(pedal.activeSelf());
}

}  // namespace
}  // namespace mischief::test
