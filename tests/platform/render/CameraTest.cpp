// Camera projection round trips, the main-camera rule and depth order, without drawing.
#include <cmath>

#include "RenderFixture.h"

namespace mischief::test {
namespace {

// Adds nothing to SceneTest. The expected pixels below rest on a screen of 320 by 180, whose
// centre is (160, 90).
class CameraTest : public SceneTest {};

TEST_F(CameraTest, ScreenCentreRayLooksAlongForward) {
    Camera& cam = camera("Cam", {1, 2, 3});
    cam.transform().setEulerAngles({0, 90, 0});  // yaw right: forward becomes +x
    Ray r = cam.screenPointToRay({160, 90});
    EXPECT_NEAR(r.direction.x, 1, 1e-4);
    EXPECT_NEAR(r.direction.y, 0, 1e-4);
    EXPECT_NEAR(r.direction.z, 0, 1e-4);
    EXPECT_NEAR(glm::length(r.direction), 1, 1e-5);
    // The origin lies on the near plane.
    EXPECT_NEAR(glm::dot(r.origin - Vec3(1, 2, 3), r.direction), cam.nearClipPlane, 1e-3);
}

TEST_F(CameraTest, PixelsAreCountedFromTheBottomLeft) {
    Camera& cam = camera();
    // Up on screen is up in the world, right is right.
    EXPECT_GT(cam.screenPointToRay({160, 170}).direction.y, 0.1f);
    EXPECT_LT(cam.screenPointToRay({160, 10}).direction.y, -0.1f);
    EXPECT_GT(cam.screenPointToRay({310, 90}).direction.x, 0.1f);
    // The point is 1 up and 10 ahead of the default camera. It lands above the middle row and on
    // the middle column, and z returns the distance ahead in world units, not a normalised depth.
    Vec3 above = cam.worldToScreenPoint({0, 1, 10});
    EXPECT_GT(above.y, 90);
    EXPECT_NEAR(above.x, 160, 1e-3);
    EXPECT_NEAR(above.z, 10, 1e-4);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrip) {
    struct Case {
        bool orthographic;
        Vec3 euler;
        Vec4 rect;
        Vec3 point;
    };
    const Case cases[] = {
        {false, {0, 0, 0}, {0, 0, 1, 1}, {0.5f, -0.3f, 7}},
        {false, {20, -45, 0}, {0, 0, 1, 1}, {-3, 1, 4}},
        {false, {0, 0, 0}, {0.5f, 0, 0.5f, 1}, {1, 1, 12}},  // right half of the screen
        {true, {10, 30, 0}, {0, 0, 1, 1}, {2, -1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ortho " << c.orthographic << " euler " << c.euler.x << "," << c.euler.y);
        Camera& cam = camera("Cam", {0, 1, -2});
        cam.orthographic = c.orthographic;
        cam.rect = c.rect;
        cam.transform().setEulerAngles(c.euler);
        // The z of the screen point carries the depth, and screenToWorldPoint needs it to choose
        // one point along the pixel's ray.
        Vec3 s = cam.worldToScreenPoint(c.point);
        Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.point.x, 2e-3);
        EXPECT_NEAR(back.y, c.point.y, 2e-3);
        EXPECT_NEAR(back.z, c.point.z, 2e-3);
        // And the ray through that pixel passes through the point.
        Ray r = cam.screenPointToRay(Vec2(s));
        // The ray's direction has length 1, so the length of this cross product is the distance
        // from the point to the ray's line. It is 0 when the ray passes through the point.
        Vec3 toPoint = c.point - r.origin;
        EXPECT_NEAR(glm::length(glm::cross(toPoint, r.direction)), 0, 5e-3);
    }
}

TEST_F(CameraTest, ViewportRectMapsToItsPartOfTheScreen) {
    Camera& cam = camera();
    // The rect is given in fractions of the screen: x starts at 0.5 * 320 = 160 and the width is
    // 160. A point straight ahead therefore lands at 160 + 80 = 240, in full-screen pixels rather
    // than relative to the viewport.
    cam.rect = {0.5f, 0, 0.5f, 1};
    EXPECT_EQ(cam.pixelOrigin(), Vec2(160, 0));
    EXPECT_EQ(cam.pixelSize(), Vec2(160, 180));
    EXPECT_NEAR(cam.worldToScreenPoint({0, 0, 5}).x, 240, 1e-3);
}

// The steps build on each other: the tag wins over the camera made earlier, a disabled camera
// loses its claim despite the tag, and a camera on an inactive object does not count, which leaves
// null.
TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = camera("First");
    Camera& tagged = camera("Tagged");
    tagged.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first);  // no enabled tagged one: the first enabled
    first.object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasSortsByDepthAndSkipsDisabled) {
    Camera& a = camera("A");
    Camera& b = camera("B");
    Camera& c = camera("C");
    Camera& d = camera("D");
    a.depth = 5;
    // A negative depth sorts before the others, so the lowest depth comes first. The two cameras
    // at 5 check that the sort is stable.
    b.depth = -1;
    c.depth = 5;
    d.setEnabled(false);
    std::vector<Camera*> order = Camera::allCameras(engine);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &b);
    EXPECT_EQ(order[1], &a);  // equal depths keep scene order
    EXPECT_EQ(order[2], &c);
}

TEST_F(CameraTest, SceneDataSetsCameraFieldsByName) {
    loadScene(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [
                                      {"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor",
                                       "backgroundColor": "#336699", "depth": 2, "rect": [0, 0, 0.5, 1]}]}]})");
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->fieldOfView, 40);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    // The green byte of the hex colour is 0x66, which is 102 / 255 = 0.4.
    EXPECT_NEAR(cam->backgroundColor.g, 0.4f, 1e-3);
    EXPECT_EQ(cam->depth, 2);
}

}  // namespace
}  // namespace mischief::test
