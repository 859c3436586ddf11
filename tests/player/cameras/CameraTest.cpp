// The player cameras: the follow camera (no swing for small moves, swing behind, pull-in at a wall
// and back, free-mode tilt and pitch limit), the close-camera fade, the orbit camera and drag look.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "player/PlayerFixture.h"
#include "core/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/cameras/CameraOrbit.h"
#include "player/cameras/CloseCameraFade.h"
#include "player/cameras/MouseLook2.h"
#include "player/cameras/ThirdPersonCamera.h"
#include "player/character/VectorAngles.h"

namespace mischief::test {
namespace {

// Each test arranges a pose or an input, steps 60 Hz frames, then compares component fields and
// transforms with numbers worked out by hand. Follow-camera and fade objects start inactive, so
// their fields and neighbours are in place before the first frame, when the components look up
// what they need. Pointer tests feed the mouse through axis overrides, which keep their value from
// frame to frame until changed. A few checks call a component method directly, to isolate one rule
// from the frame loop.
constexpr int kGroundLayer = 8;

class FollowCameraTest : public PlayerTest {
  protected:
    // The body stays inactive here so a test can add walls or hide the camera before wake() runs
    // the component's first frame. The rig sits at about (0, 2.71, -4.70), which is 5 from the
    // body at (0, 1, 0).
    void SetUp() override {
        PlayerTest::SetUp();
        ground().setLayer(kGroundLayer);
        body_ = &make("Body");
        body_->setActive(false);
        body_->transform().setPosition({0, 1, 0});
        body_->addComponent<CapsuleCollider>();
        follow = body_->addComponent<ThirdPersonCamera>();
        // The two masks are complements: layer 8 counts as ground and every other layer as an
        // obstacle, so the floor under the camera can't pull it in as a wall would.
        follow->obstacleLayers = LayerMask{~(1u << kGroundLayer)};
        follow->groundLayers = LayerMask{1u << kGroundLayer};
        camObj = &make("Camera");
        // Behind and 20 degrees above the character, 5 away: how a follow rig is set up.
        camObj->transform().setPosition({0, 1 + 5 * std::sin(glm::radians(20.f)), -5 * std::cos(glm::radians(20.f))});
        camObj->addComponent<Camera>();
    }
    // Hides PlayerTest::wake(), which works on `body`; that pointer stays null here because
    // character() is never called.
    void wake() {
        body_->setActive(true);
        step();
    }
    Vec3 camPos() const { return camObj->transform().position(); }
    float camDistance() const { return glm::distance(camPos(), body_->transform().position()); }
    // Angle between the flat view direction and the body's heading: 0 when right behind.
    float offBehind() const {
        // Height is dropped first, so the rig's 20 degree downward tilt doesn't count as being off
        // to the side.
        Vec3 view = body_->transform().position() - camPos();
        view.y = 0;
        return vectorAngle(view, body_->transform().forward());
    }
    SceneObject* body_ = nullptr;
    SceneObject* camObj = nullptr;
    ThirdPersonCamera* follow = nullptr;
    // Constructed with the fixture, before SetUp, so messages from the component's first frame are
    // caught as well.
    LogCapture log;
};

TEST_F(FollowCameraTest, SetupTakesNeighboursAndTheStartDistance) {
    wake();
    EXPECT_EQ(follow->target.get(), body_->getComponent<Collider>());
    EXPECT_EQ(follow->camera.get(), camObj->getComponent<Camera>());
    EXPECT_FLOAT_EQ(follow->optimalDistance, 5);
    EXPECT_FLOAT_EQ(follow->targetDistance, 5);
    EXPECT_EQ(follow->lastStationaryPosition, Vec3(0, 1, 0));
    // The probe is as wide as the body, but no wider than the view cone at the wanted distance.
    EXPECT_FLOAT_EQ(follow->ViewRadius(), 1.0f);
    // At distance 5 the cone's half width is 5 x tan 30 = 2.89, so the body's 1.0 is the smaller
    // and wins. At distance 1 it is 0.577, so the cone wins.
    follow->optimalDistance = 1;
    EXPECT_NEAR(follow->ViewRadius(), std::tan(30 * kDegToRad), 1e-5f);
}

TEST_F(FollowCameraTest, MissingTargetOrCameraDisables) {
    // This object has no collider to take as its target. The fixture's own body is still inactive,
    // so only this component runs in the first half.
    SceneObject& bare = make("Bare");
    auto* noTarget = bare.addComponent<ThirdPersonCamera>();
    step();
    EXPECT_TRUE(log.contains("No target assigned. Please correct and restart."));
    EXPECT_FALSE(noTarget->enabled());

    // Has to come before wake(), as the camera is looked up on the component's first frame.
    camObj->setActive(false);
    wake();
    EXPECT_TRUE(log.contains("No camera assigned. Please correct and restart."));
    EXPECT_FALSE(follow->enabled());
}

TEST_F(FollowCameraTest, SmallMovesDoNotSwingTheCamera) {
    wake();
    // A 60 degree turn alone would leave the camera well off to the side; with a shift of only
    // 0.05 it must stay put, neither swinging nor following.
    body_->transform().setRotation(eulerToQuat({0, 60, 0}));
    body_->transform().setPosition({0.05f, 1, 0});
    const Vec3 before = camPos();
    runFor(1);
    EXPECT_NEAR(glm::distance(camPos(), before), 0, 1e-3f);
}

TEST_F(FollowCameraTest, SwingsBehindTheCharacterAfterItMoves) {
    wake();
    body_->transform().setRotation(eulerToQuat({0, 90, 0}));
    body_->transform().setPosition({0.5f, 1, 0});
    // Starts at about 84 degrees: the heading is now +X, while the flat view runs 0.5 along X and
    // 4.70 along Z.
    const float start = offBehind();
    step();
    EXPECT_LT(offBehind(), start);
    EXPECT_GT(offBehind(), start * 0.5f) << "the swing is gradual";
    runFor(3);
    EXPECT_LT(offBehind(), 1.0f);
    EXPECT_NEAR(camDistance(), 5, 0.05f);
    const Vec3 settled = camPos();
    runFor(0.5f);
    EXPECT_NEAR(glm::distance(camPos(), settled), 0, 0.05f);
}

// A long walk straight away from the camera: it follows at its height and distance instead of
// being dragged down along the line to the character until it lies on the ground.
TEST_F(FollowCameraTest, FollowingAWalkKeepsTheCameraBehindAndAbove) {
    wake();
    const float startHeight = camPos().y - body_->transform().position().y;
    // 300 frames of 0.05 make a walk of 15 units in 5 seconds, three times the camera distance, so
    // even a small loss of height per frame would add up and show.
    for (int i = 0; i < 300; ++i) {
        body_->transform().setPosition(body_->transform().position() + Vec3{0, 0, 0.05f});
        step();
    }
    EXPECT_NEAR(camPos().y - body_->transform().position().y, startHeight, 0.1f);
    EXPECT_NEAR(camDistance(), 5, 0.3f);
    EXPECT_LT(offBehind(), 1.0f);
}

TEST_F(FollowCameraTest, PullsInAtAWallAndSlidesBack) {
    SceneObject& wall = make("Wall");
    wall.transform().setPosition({0, 1, -2.5f});
    wall.addComponent<BoxCollider>()->size = {4, 4, 1};  // its near face is 2 from the body
    wake();
    // Physics runs at 50 Hz and frames at 60 Hz, so a single frame may hold no physics step; two
    // frames span 33 ms and hold at least one 20 ms step.
    step(2);  // the first physics step probes the view
    EXPECT_NEAR(follow->targetDistance, 2, 0.05f) << "the face, along the slanted view";
    // Read after only a few frames: the wanted distance has already jumped to 2, while the camera
    // itself must still be beyond 4.
    const float first = camDistance();
    EXPECT_LT(first, 5);
    EXPECT_GT(first, 4.0f) << "the camera slides in at the smoothing rate";
    runFor(2);
    EXPECT_NEAR(camDistance(), 2, 0.08f);

    wall.setActive(false);
    step(2);
    EXPECT_NEAR(follow->targetDistance, 5, 1e-4f);
    runFor(2);
    EXPECT_NEAR(camDistance(), 5, 0.05f);
}

// Standing still, the view probe is not cast every step; what changes in the view must still be
// seen: a wall appearing in a clear view, and the wall that pulled the camera in moving away.
TEST_F(FollowCameraTest, AStillViewStillSeesObstaclesComeAndGo) {
    SceneObject& wall = make("Wall");
    wall.transform().setPosition({0, 1, -2.5f});
    wall.addComponent<BoxCollider>()->size = {4, 4, 1};
    // Hidden before the first frame, so the second spent below settles on a clear view and the
    // probe has no obstacle to watch.
    wall.setActive(false);
    wake();
    runFor(1);
    ASSERT_NEAR(follow->targetDistance, 5, 1e-4f);

    wall.setActive(true);
    // Nothing in the view tells the camera about a new wall, so the wait is one full re-probe
    // interval plus 0.05 s, three frames of margin.
    runFor(ThirdPersonCamera::kReprobeSeconds + 0.05f);
    EXPECT_NEAR(follow->targetDistance, 2, 0.05f) << "a wall that appears is found within a re-probe";
    runFor(2);
    ASSERT_NEAR(camDistance(), 2, 0.08f);

    // Unlike a wall that appears, a known obstacle is watched, so two frames must be enough
    // without waiting out the re-probe interval.
    wall.transform().setPosition({0, 1, -3.5f});  // its near face now 3 from the body
    step(2);
    EXPECT_NEAR(follow->targetDistance, 3, 0.15f) << "the obstacle that moved is probed again at once";
    runFor(1);
    // The `wall` reference must not be used after this. The camera has to cope with its remembered
    // obstacle being gone and return to the full distance.
    engine.destroy(wall);
    step(2);
    EXPECT_NEAR(follow->targetDistance, 5, 1e-4f) << "the obstacle removed is noticed at once";
}

TEST_F(FollowCameraTest, HeldTouchOrbitsFreelyAndSettlesWhereTheBodyIs) {
    wake();
    engine.input().setMouseButton(0, true);  // a touch away from the joystick
    body_->transform().setRotation(eulerToQuat({0, 90, 0}));
    // A move of 1 is twice the one that starts a swing in the walking test, so only the held touch
    // can be what prevents it here.
    body_->transform().setPosition({1, 1, 0});
    step();
    // While the touch is held the reference position follows the body. On release the body
    // therefore counts as not having moved, and no swing starts.
    EXPECT_EQ(follow->lastStationaryPosition, Vec3(1, 1, 0));
    engine.input().setMouseButton(0, false);
    const float off = offBehind();
    runFor(0.5f);
    EXPECT_NEAR(offBehind(), off, 0.5f) << "no swing back after the touch until the body moves";
}

TEST_F(FollowCameraTest, FreeTiltNearTheGroundLookingUpTurnsInPlace) {
    wake();
    // Low enough over the ground at y = 0 for the next step to set `grounded`, which the in-place
    // turn depends on.
    camObj->transform().setPosition({0, 0.8f, -5});
    camObj->transform().setRotation(eulerToQuat({-20, 0, 0}));  // looking up
    step();
    ASSERT_TRUE(follow->grounded);
    follow->HorizontalTouchPadMovement = 1;  // an upward drag on the pad
    follow->VerticalTouchPadMovement = 0;
    const Vec3 before = camPos();
    const Quat turnBefore = camObj->transform().rotation();
    // Called directly, so exactly one update runs on the pad values just set. The turn is 20
    // degrees per second over the last frame: 20 / 60 = 0.33 degrees.
    follow->FreeUpdate();
    EXPECT_EQ(camPos(), before);
    const float expected = 20.0f * engine.time().deltaTime();
    EXPECT_NEAR(angleBetween(turnBefore, camObj->transform().rotation()), expected, 1e-2f);
}

TEST_F(FollowCameraTest, FreeTiltNeverLeavesThePitchAboveTheLimit) {
    wake();
    struct Case {
        float elevation;  // degrees of the camera above (or below) the body, seen from behind
        float pad;        // pad "Vertical": negative tilts over the top
    };
    // Seen from behind, the angle between heading and view equals the elevation. 70 and 79.5 start
    // inside the 80 degree limit and are pushed toward it; 85, 89 and -85 start beyond it and must
    // be brought back, even with the pad at rest.
    for (Case c : {Case{70, -3}, Case{79.5f, -5}, Case{85, 0}, Case{89, -2}, Case{-85, 3}}) {
        SCOPED_TRACE(c.elevation);
        const float e = c.elevation * kDegToRad;
        camObj->transform().setPosition(Vec3{0, 1, 0} + 5.0f * Vec3{0, std::sin(e), -std::cos(e)});
        camObj->transform().lookAt({0, 1, 0});
        // Keeps the update off the in-place turn used near the ground, so the tilt moves the
        // camera around the body.
        follow->grounded = false;
        follow->HorizontalTouchPadMovement = c.pad;
        follow->VerticalTouchPadMovement = 0;
        follow->FreeUpdate();
        EXPECT_LE(vectorAngle(body_->transform().forward(), follow->SnappedCameraForward()), 80.01f);
    }
}

// ---------------------------------------------------------------- close-camera fade

class FadeTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        cam = &make("Camera");
        cam->addComponent<Camera>();
        target = &make("Body");
        // Held back until the test activates it, so the fade component first runs with the mesh
        // colour already set.
        target->setActive(false);
        mesh = target->addComponent<MeshRenderer>();
        mesh->color = {0.2f, 0.4f, 0.6f, 1};
        fade = target->addComponent<CloseCameraFade>();
    }
    LogCapture log;
    SceneObject* cam = nullptr;
    SceneObject* target = nullptr;
    MeshRenderer* mesh = nullptr;
    CloseCameraFade* fade = nullptr;
};

TEST_F(FadeTest, AlphaFollowsTheCameraDistance) {
    target->setActive(true);
    struct Case {
        float distance;
        bool visible;
        float alpha;
    };
    // Between 1 and 2 the alpha is the distance minus 1, so 1.5 gives 0.5; from 2 on it is 1.
    // Below 1 the mesh is switched off instead. The order matters: 0.9 expects the 0.2 left by the
    // case before it, and the last case checks that the mesh comes back.
    for (Case c : {Case{3, true, 1}, Case{2, true, 1}, Case{1.5f, true, 0.5f}, Case{1.2f, true, 0.2f},
                   Case{0.9f, false, 0.2f}, Case{1.5f, true, 0.5f}}) {
        SCOPED_TRACE(c.distance);
        cam->transform().setPosition({0, 0, -c.distance});
        step();
        EXPECT_EQ(mesh->enabled(), c.visible);
        EXPECT_NEAR(mesh->color.a, c.alpha, 1e-5f) << "hidden keeps the last alpha";
        EXPECT_EQ(mesh->color.r, 0.2f);
        EXPECT_EQ(mesh->color.b, 0.6f);
    }
}

TEST_F(FadeTest, MissingRendererOrCameraDisables) {
    mesh->object().setActive(true);
    SceneObject& bare = make("Bare");
    auto* noRenderer = bare.addComponent<CloseCameraFade>();
    step();
    EXPECT_TRUE(log.contains("No renderer assigned. Please correct and restart."));
    EXPECT_FALSE(noRenderer->enabled());
    // The fixture's own body has both a renderer and a camera, so it shows that only the
    // incomplete component switches itself off.
    EXPECT_TRUE(fade->enabled());

    cam->setActive(false);
    SceneObject& other = make("Other");
    // Gets a renderer so that the hidden camera is the one thing it lacks; otherwise the renderer
    // message would come first.
    other.addComponent<MeshRenderer>();
    auto* noCamera = other.addComponent<CloseCameraFade>();
    step();
    EXPECT_TRUE(log.contains("No camera assigned. Please correct and restart."));
    EXPECT_FALSE(noCamera->enabled());
}

// ---------------------------------------------------------------- orbit camera and drag look

class PointerTest : public PlayerTest {
  protected:
    // Clears the overrides while the fixture's engine is still up, before the base class tears it
    // down.
    void TearDown() override {
        for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel", "Vertical", "Horizontal"})
            engine.input().overrideAxis(axis, std::nullopt);
        PlayerTest::TearDown();
    }
    // A full-screen UI panel that catches the pointer.
    void coverScreenWithUi() {
        SceneObject& canvas = make("Canvas");
        canvas.addComponent<RectTransform>();
        canvas.addComponent<Canvas>();
        SceneObject& panel = make("Panel", &canvas);
        panel.addComponent<RectTransform>()->stretchToParent();
        panel.addComponent<Image>();
    }
    // The pointer is placed before the button changes, so the press begins at that point, which
    // the full-screen panel covers when a test adds one.
    void press(bool down) {
        engine.input().setPointer({640, 360});
        engine.input().setMouseButton(0, down);
    }
    void axis(const char* name, float v) { engine.input().overrideAxis(name, v); }
};

TEST(CameraOrbitClamp, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // Only one turn of 360 is added or removed: -370 becomes -10, but -725 becomes -365, still out
    // of range, and is clamped to -360.
    for (Case c : {Case{-370, -80, 80, -10}, Case{100, -80, 80, 80}, Case{-30, -80, 80, -30},
                   Case{365, 0, 360, 5}, Case{-725, -360, 360, -360}, Case{-90, -80, 80, -80}})
        EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(PointerTest, OrbitDragTurnsAndPlacesTheCamera) {
    SceneObject& target = make("Target");
    target.transform().setPosition({1, 0, 2});
    SceneObject& o = make("Orbit");
    auto* orbit = o.addComponent<CameraOrbit>();
    orbit->target = &target;
    step();
    EXPECT_FLOAT_EQ(orbit->currentDistance, 10);
    press(true);
    axis("Mouse X", 1);
    axis("Mouse Y", 0.5f);
    step();
    EXPECT_FLOAT_EQ(orbit->xDeg, 4);   // 1 x 200 x 0.02
    EXPECT_FLOAT_EQ(orbit->yDeg, -2);  // minus 0.5 x 200 x 0.02
    const Quat r = eulerToQuat({orbit->yDeg, orbit->xDeg, 0});
    // The camera backs off 10 along its own view direction from the target, then rises 1.7, so it
    // looks past a point above the target's origin.
    const Vec3 expected = Vec3{1, 0, 2} - r * Vec3{0, 0, 1} * 10.0f + Vec3{0, 1.7f, 0};
    EXPECT_NEAR(glm::distance(o.transform().position(), expected), 0, 1e-4f);

    // Each frame now adds 50 x 200 x 0.02 = 200 degrees, so -2 becomes 198 and is cut to 80 at
    // once; the further frames show that it stays there.
    axis("Mouse Y", -50);
    step(3);
    EXPECT_FLOAT_EQ(orbit->yDeg, 80) << "pitch stays within the limits";
}

TEST_F(PointerTest, OrbitDragStartingOnTheUiMovesNothing) {
    coverScreenWithUi();
    SceneObject& target = make("Target");
    SceneObject& o = make("Orbit");
    auto* orbit = o.addComponent<CameraOrbit>();
    orbit->target = &target;
    step();
    const Vec3 before = o.transform().position();
    press(true);
    axis("Mouse X", 1);
    orbit->currentDistance = 4;  // the zoom would ease back toward 10
    step(3);
    EXPECT_FLOAT_EQ(orbit->xDeg, 0);
    EXPECT_FLOAT_EQ(orbit->currentDistance, 4) << "not even the distance smoothing runs";
    EXPECT_EQ(o.transform().position(), before);
}

TEST_F(PointerTest, OrbitEasesBehindWhileWalkingAndZoomsWithTheWheel) {
    SceneObject& target = make("Target");
    target.transform().setEulerAngles({0, 90, 0});
    SceneObject& o = make("Orbit");
    auto* orbit = o.addComponent<CameraOrbit>();
    orbit->target = &target;
    step();
    axis("Vertical", 1);
    step();
    // One frame eases 3 / 60 = 0.05 of the way from 0 to the target's yaw of 90, which is 4.5
    // degrees.
    EXPECT_NEAR(orbit->xDeg, 90 * 3 * kFrame, 1e-3f);
    axis("Vertical", 0);
    axis("Mouse ScrollWheel", 1);
    step();
    // A single frame of wheel takes the distance from 10 to 3.33. Held for 60 more frames it would
    // pass zero without the 0.6 floor.
    EXPECT_NEAR(orbit->desiredDistance, 10 - kFrame * 40 * 10, 1e-3f);
    step(60);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 0.6f);
    EXPECT_GE(orbit->currentDistance, 0.6f);
}

TEST_F(PointerTest, DragLookKeepsPitchWithinLimitsAndYawFree) {
    SceneObject& head = make("Head");
    // Inactive while it is assembled, so gravity is off before the body first moves and MouseLook2
    // finds the Rigidbody whose rotation it freezes.
    head.setActive(false);
    auto* rb = head.addComponent<Rigidbody>();
    rb->useGravity = false;
    auto* look = head.addComponent<MouseLook2>();
    head.setActive(true);
    step();
    EXPECT_TRUE(rb->freezeRotation());

    press(true);
    axis("Mouse X", 10);
    axis("Mouse Y", 10);
    step(10);  // yaw +50 per frame, pitch +50 per frame until the limit
    EXPECT_FLOAT_EQ(look->rotationY, 60);
    // Yaw has no limit, so ten frames of 50 add up to 500, the same heading as 140. Pitch is
    // stored positive upward, hence the minus sign on the 60.
    const Quat expected = eulerToQuat({-60, 500, 0});
    EXPECT_NEAR(angleBetween(head.transform().localRotation(), expected), 0, 1e-2f);

    axis("Mouse Y", -100);
    step();
    EXPECT_FLOAT_EQ(look->rotationY, -60);

    // The axis overrides stay in force, so the released button is the only thing that can stop the
    // turning.
    press(false);
    const Quat still = head.transform().localRotation();
    step(3);
    EXPECT_NEAR(angleBetween(head.transform().localRotation(), still), 0, 1e-3f)
        << "only while the pointer is held";
}

TEST_F(PointerTest, DragLookSingleAxisModes) {
    SceneObject& a = make("YawOnly");
    auto* yaw = a.addComponent<MouseLook2>();
    yaw->axes = RotationAxes::MouseX;
    SceneObject& b = make("PitchOnly");
    auto* pitch = b.addComponent<MouseLook2>();
    pitch->axes = RotationAxes::MouseY;
    step();
    // Both objects get the same input on both axes, so each must ignore the one it isn't set to.
    // An input of 2 turns by 10 degrees, and the unused pitch stays 0.
    press(true);
    axis("Mouse X", 2);
    axis("Mouse Y", 2);
    step();
    EXPECT_NEAR(angleBetween(a.transform().localRotation(), eulerToQuat({0, 10, 0})), 0, 1e-2f);
    EXPECT_NEAR(angleBetween(b.transform().localRotation(), eulerToQuat({-10, 0, 0})), 0, 1e-2f);
    EXPECT_FLOAT_EQ(yaw->rotationY, 0);
    EXPECT_FLOAT_EQ(pitch->rotationY, 10);
}

}  // namespace
}  // namespace mischief::test
