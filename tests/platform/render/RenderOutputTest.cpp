// Frames drawn offscreen and read back: the clear colour, a lit and shadowed box, several cameras
// by depth, particles and lines, the retained UI over the scene, captures at a multiple of the
// screen size, and a GL context that cannot be had.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

// Builds small scenes, renders them through the engine and judges the picture by the colours of
// chosen pixels. A test sets up its scene with the helpers and calls draw(), which steps the
// engine once and copies the frame into the fixture's pixel buffer; at() and centre() then sample
// that buffer. Each draw() overwrites the buffer, so a frame or colour needed for a later
// comparison has to be kept first. Scene changes made between two draws show up only in the
// second. The window test at the end works without the fixture, since there the window itself must
// fail to open.
class RenderOutputTest : public GlTest {
  protected:
    // The tag marks this camera as the main one, which the tests ask through Camera::main() where
    // a world point lands on the screen. The default position is 6 units behind the origin and 1
    // above it, looking along +z.
    Camera& solidCamera(Color background, Vec3 position = {0, 1, -6}) {
        Camera& cam = camera("Cam", position);
        cam.object().setTag("MainCamera");
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = background;
        return cam;
    }
    // The light is directional, so only its rotation matters and the object can stay at the
    // origin. The x angle tilts it downwards: 90 shines straight down, while the default 50 comes
    // in at a slant.
    Light& sun(Vec3 euler = {50, -30, 0}, LightShadows shadows = LightShadows::Soft) {
        SceneObject& o = object("Sun");
        o.transform().setEulerAngles(euler);
        auto* l = o.addComponent<Light>();
        l->lightType = LightType::Directional;
        l->shadows = shadows;
        return *l;
    }
    // Compares each colour channel on its own, in steps of 0 to 255. Alpha is not looked at.
    static void expectNear(Rgba p, int r, int g, int b, int tolerance = 3) {
        EXPECT_NEAR(p.r, r, tolerance);
        EXPECT_NEAR(p.g, g, tolerance);
        EXPECT_NEAR(p.b, b, tolerance);
    }
};

TEST_F(RenderOutputTest, EmptySceneShowsTheCamerasClearColour) {
    solidCamera({0.2f, 0.4f, 0.6f, 1});
    draw();
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    // The floats times 255 give 51, 102 and 153. Two opposite corners and the middle are sampled,
    // so a clear that covers only part of the window is noticed.
    for (Rgba p : {at(0, 0), centre(), at(width - 1, height - 1)}) expectNear(p, 51, 102, 153, 1);
}

TEST_F(RenderOutputTest, LitBoxInTheCentreIsShadedByItsFaces) {
    // From height 2 and 4 units back, a pitch of 20 degrees meets z = 0 at about 2 - 4 * tan(20) =
    // 0.54, close to the box's middle at 0.5. That is why the centre pixel can be used to test the
    // box.
    solidCamera({0, 0, 0, 1}, {0, 2, -4}).transform().setEulerAngles({20, 0, 0});
    sun({60, -30, 0}, LightShadows::None);
    shape("Box", PrimitiveMesh::Box, {0, 0.5f, 0}, {0.9f, 0.3f, 0.2f, 1});
    draw();
    Rgba mid = centre();
    EXPECT_GT(mid.r, 80) << "the box covers the centre";
    EXPECT_GT(mid.r, mid.g + 30) << "in its own colour";
    expectNear(at(2, 2), 0, 0, 0, 1);  // the corner is clear colour
    // The top face faces the high sun and is brighter than the front face.
    Vec3 top = Camera::main()->worldToScreenPoint({0, 0.98f, 0.1f});
    // This point lies on the face at z = -0.5, which the camera sees. With the sun pitched 60
    // degrees and turned by 30, the top face gets about sin(60) = 0.87 of its light and this one
    // cos(60) * cos(30) = 0.43, well beyond the margin of 10.
    Vec3 front = Camera::main()->worldToScreenPoint({0, 0.3f, -0.5f});
    EXPECT_GT(luminance(at(int(top.x), int(top.y))), luminance(at(int(front.x), int(front.y))) + 10);
}

TEST_F(RenderOutputTest, BoxCastsASoftShadowOnTheGround) {
    solidCamera({0, 0, 0, 1}, {0, 6, -6}).transform().setEulerAngles({40, 0, 0});
    sun({90, 0, 0});  // straight down: the shadow lies under the box
    shape("Ground", PrimitiveMesh::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
    // The box is 0.6 wide and centred at height 2, so its underside is at 1.7. The camera's line
    // of sight to the ground point (0, 0, 2) is only about 0.2 high where it reaches the box's
    // near side, so the box does not hide its own shadow.
    shape("Box", PrimitiveMesh::Box, {0, 2, 2}, {0.3f, 0.5f, 0.9f, 1}, {0.6f, 0.6f, 0.6f});
    draw();
    Camera* cam = Camera::main();
    Vec3 under = cam->worldToScreenPoint({0, 0, 2});
    // At the same depth as the shadowed point but 2.5 units to the side, far outside the box's
    // half width of 0.3. Both points are on the same plane, so the shadow is what should tell them
    // apart.
    Vec3 open = cam->worldToScreenPoint({2.5f, 0, 2});
    int shade = luminance(at(int(under.x), int(under.y))), lit = luminance(at(int(open.x), int(open.y)));
    EXPECT_LT(shade + 40, lit) << "the ground under the box is in shadow";
    // Turning the light's shadows off lights that spot again.
    engine.findObjectOfType<Light>()->shadows = LightShadows::None;
    draw();
    // Neither camera nor box has moved, so the same pixel can be compared with the lit value kept
    // from the first frame.
    EXPECT_NEAR(luminance(at(int(under.x), int(under.y))), lit, 6);
}

TEST_F(RenderOutputTest, CamerasDrawInDepthOrderIntoTheirRectangles) {
    Camera& back = solidCamera({1, 0, 0, 1});
    back.depth = 0;
    Camera& front = camera("Inset");
    front.clearFlags = CameraClearFlags::SolidColor;
    front.backgroundColor = {0, 1, 0, 1};
    // The rectangle is in fractions of the screen: left edge at one half, half the width, full
    // height. On 320 pixels that is x from 160 to 319, so the samples at x = 40 and x = 280 fall
    // on either side of the border.
    front.rect = {0.5f, 0, 0.5f, 1};
    front.depth = 1;
    Camera& off = camera("Off");
    off.clearFlags = CameraClearFlags::SolidColor;
    off.backgroundColor = {0, 0, 1, 1};
    off.targetDisplay = 1;  // a second display the device lacks
    // The highest depth of the three: if this camera were drawn after all, its blue would cover
    // both samples.
    off.depth = 5;
    draw();
    expectNear(at(40, 90), 255, 0, 0);
    expectNear(at(280, 90), 0, 255, 0);
    front.depth = -1;  // now under the full-screen camera
    draw();
    expectNear(at(280, 90), 255, 0, 0);
    // With the red camera off, only the right half has a camera. The left half was red in the
    // previous frame, so the dark check below also shows that old contents do not stay behind.
    back.setEnabled(false);
    draw();
    expectNear(at(280, 90), 0, 255, 0);
    EXPECT_LT(at(40, 90).r + at(40, 90).g + at(40, 90).b, 80) << "nothing draws where no camera looks";
}

TEST_F(RenderOutputTest, SkyFillsTheBackgroundAndTurnsWithItsRotation) {
    Camera& cam = camera("Cam", {0, 1, 0});
    cam.clearFlags = CameraClearFlags::Skybox;
    cam.transform().setEulerAngles({-30, 0, 0});  // look up into the clouds
    draw();
    Rgba skyPixel = centre();
    EXPECT_GT(skyPixel.b, skyPixel.r) << "a blue sky";
    // A copy, because the next draw() writes into the same buffer.
    std::vector<unsigned char> before = pixels;
    RenderSettings::sky().setFloat("_Rotation", 90);
    draw();
    // The sky is reached through a static call and not through this test's engine, so the rotation
    // is put back to 0 as soon as the second frame has been read.
    RenderSettings::sky().setFloat("_Rotation", 0);
    EXPECT_NE(before, pixels) << "the clouds moved";
}

TEST_F(RenderOutputTest, ParticlesAndLinesAreDrawnOverTheClearColour) {
    solidCamera({0, 0, 0, 1}, {0, 0, -5});
    SceneObject& fx = object("Fx", {0, 0, 0});
    auto* ps = fx.addComponent<ParticleSystem>();
    ps->stop(true);
    // Without speed or radius the particles stay at the origin, which the camera looks at. Start
    // and end values are equal for size and colour, so their age makes no difference, and with a
    // rate of 0 the burst of 3 is the only source.
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->burstCount = 3;
    ps->startSize = 1.5f;
    ps->endSize = 1.5f;
    ps->rateOverTime = 0;
    ps->startColor = ps->endColor = {1, 1, 0.5f, 1};
    ps->play();
    step();  // emits; the next frame draws them
    draw();
    EXPECT_GT(centre().r, 150);

    // The argument must also remove the particles already alive, otherwise the centre would not be
    // black in the next frame.
    ps->stop(true);
    auto* line = object("Beam").addComponent<LineRenderer>();
    // The beam lies at height 1 and is 0.3 wide, so it covers about 0.85 to 1.15 and leaves the
    // centre of the screen free for the check on the particles.
    line->positions = {{-2, 1, 0}, {2, 1, 0}};
    line->startWidth = line->endWidth = 0.3f;
    line->color = {0, 1, 1, 1};
    draw();
    expectNear(centre(), 0, 0, 0, 2);
    Vec3 onBeam = Camera::main()->worldToScreenPoint({0.5f, 1, 0});
    EXPECT_GT(at(int(onBeam.x), int(onBeam.y)).g, 200);
    EXPECT_LT(at(int(onBeam.x), int(onBeam.y)).r, 40);
}

TEST_F(RenderOutputTest, WorldSpritesShowTheirPictureTintedAndSized) {
    solidCamera({0, 0, 0, 1}, {0, 0, -5});
    SceneObject& marker = object("Marker", {0, 0, 0});
    auto* sprite = marker.addComponent<SpriteRenderer>();
    sprite->sprite = SpriteShapes::generate("White");
    ASSERT_TRUE(sprite->sprite);
    sprite->color = {1, 0, 1, 1};
    // worldSize() depends on the sprite, so the picture has to be set before this line. One over
    // the width makes the marker reach from -0.5 to 0.5, and the point at x = 0.8 below is
    // therefore outside it.
    marker.transform().setLocalScale(Vec3(1.f / sprite->worldSize().x));  // one world unit wide
    draw();
    expectNear(centre(), 255, 0, 255, 3);
    Vec3 outside = Camera::main()->worldToScreenPoint({0.8f, 0, 0});
    expectNear(at(int(outside.x), int(outside.y)), 0, 0, 0, 2);
    sprite->setEnabled(false);
    draw();
    expectNear(centre(), 0, 0, 0, 2);
}

TEST_F(RenderOutputTest, TransparentShapesBlendWithWhatIsBehind) {
    solidCamera({0, 0, 1, 1}, {0, 0, -5});
    MeshRenderer& glass = shape("Glass", PrimitiveMesh::Quad, {0, 0, 0}, {1, 0, 0, 0.5f}, {3, 3, 3});
    glass.emission = {1, 0, 0, 1};  // unlit red, so the blend is easy to predict
    // Replaces the colour passed to shape(): black leaves nothing for light to add, and the alpha
    // of 0.5 sets the blend. The blue background then contributes 0.5 * 255, about 128.
    glass.color = {0, 0, 0, 0.5f};
    draw();
    Rgba p = centre();
    EXPECT_NEAR(p.b, 128, 12) << "half of the blue background shows through";
    EXPECT_GT(p.r, 100);
}

TEST_F(RenderOutputTest, UiImageAndTextAreDrawnOverTheScene) {
    solidCamera({0, 0, 0, 1}, {0, 1, -4});
    sun();
    shape("Box", PrimitiveMesh::Box, {0, 1, 0}, {0.9f, 0.3f, 0.2f, 1});

    SceneObject& canvasObj = object("Canvas");
    canvasObj.addComponent<RectTransform>();
    auto* canvas = canvasObj.addComponent<Canvas>();
    // One canvas unit is one pixel in this mode, so the sizes and offsets below can be read
    // directly as screen pixels.
    canvas->scaleMode = ScaleMode::ConstantPixelSize;
    SceneObject& imageObj = engine.activeScene().createObject("Badge", &canvasObj);
    auto* rt = imageObj.addComponent<RectTransform>();
    // Anchor and pivot both sit in the bottom left corner, so the image covers x from 10 to 50 and
    // y from 10 to 40. The sample at (25, 25) is inside.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {10, 10};
    rt->sizeDelta = {40, 30};
    auto* image = imageObj.addComponent<Image>();
    image->color = {0, 1, 0, 1};
    SceneObject& textObj = engine.activeScene().createObject("Label", &canvasObj);
    auto* trt = textObj.addComponent<RectTransform>();
    // Measured from the top right corner: on a 320 by 180 screen the label's rectangle is x from
    // 190 to 310 and y from 130 to 170, exactly what the counting loop scans.
    trt->anchorMin = trt->anchorMax = {1, 1};
    trt->pivot = {1, 1};
    trt->anchoredPosition = {-10, -10};
    trt->sizeDelta = {120, 40};
    auto* text = textObj.addComponent<Text>();
    text->setText("SCORE 42");
    text->fontSize = 24;
    text->color = {1, 1, 1, 1};
    draw();

    expectNear(at(25, 25), 0, 255, 0, 2);  // the image, bottom left
    EXPECT_GT(centre().r, 80) << "the box still shows in the middle";
    // Text: some bright pixels inside its rectangle, none in an empty corner next to it.
    int bright = 0;
    for (int y = height - 50; y < height - 10; ++y)
        for (int x = width - 130; x < width - 10; ++x)
            if (luminance(at(x, y)) > 200) ++bright;
    EXPECT_GT(bright, 40) << "the label's glyphs";
    // The rectangle has 120 * 40 = 4800 pixels. More than half of them bright would mean a filled
    // block and not letters.
    EXPECT_LT(bright, 120 * 40 / 2) << "glyphs, not a filled box";
}

TEST_F(RenderOutputTest, CaptureAtTwiceTheScreenKeepsThePicture) {
    solidCamera({0.2f, 0.4f, 0.6f, 1}, {0, 1, -4});
    sun();
    shape("Box", PrimitiveMesh::Box, {0, 1, 0}, {0.9f, 0.3f, 0.2f, 1});
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const fs::path dir = fs::temp_directory_path() / ("mischief_capture_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "Image 1.png").string();
    // This only places the request. The file is written in the course of the draw() below, which
    // is why it must not exist yet on the next line.
    EXPECT_TRUE(ScreenCapture::captureScreenshot(file, 2));
    EXPECT_FALSE(fs::exists(file)) << "taken once the frame is drawn";
    draw();
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shot = Texture::decode(bytes, "shot");
    ASSERT_EQ(shot->width(), kWidth * 2);
    ASSERT_EQ(shot->height(), kHeight * 2);
    Color corner = shot->pixel(4, 4);
    EXPECT_NEAR(corner.b, 0.6f, 0.02f);
    // Pixel (320, 180) is the middle of the 640 by 360 capture and so matches centre() in the
    // window. Texture colours run from 0 to 1, hence the factor 255 in the comparison.
    Color mid = shot->pixel(kWidth, kHeight);
    Rgba small = centre();
    EXPECT_NEAR(mid.r * 255, small.r, 12);
    EXPECT_NEAR(mid.g * 255, small.g, 12);
    // A scale factor of 0 is refused at once, through the return value.
    EXPECT_FALSE(render->requestScreenshot(file, 0));
    fs::remove_all(dir);
}

// Draws a texture and a label through the immediate-mode facade (top-left pixel rectangles).
class GuiPainter : public Component {
  public:
    std::shared_ptr<Texture> swatch;
    // The rectangles count y from the top, while at() counts from the bottom. The swatch spans 20
    // to 60 from the top, so its middle row is read at height - 40; the label spans 10 to 60 and
    // is scanned from height - 60 to height - 10.
    void onGUI() override {
        Gui::drawTexture(UiRect{20, 20, 60, 40}, swatch);
        GuiStyle style;
        style.fontSize = 28;
        style.textColor = {1, 1, 1, 1};
        Gui::label(UiRect{150, 10, 160, 50}, "Paused", &style);
    }
    static void registerType(TypeRegistry& reg) { reg.type<GuiPainter>("TestGuiPainter"); }
};

TEST_F(RenderOutputTest, ImmediateModeGuiDrawsOverEverything) {
    GuiPainter::registerType(TypeRegistry::global());
    solidCamera({0, 0, 0, 1});
    auto* painter = object("Gui").addComponent<GuiPainter>();
    painter->swatch = std::make_shared<Texture>(4, 4, "swatch");
    // One colour for all 16 pixels, so stretching the texture to 60 by 40 cannot change what the
    // sample sees.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) painter->swatch->setPixel(x, y, {1, 0.5f, 0, 1});
    draw();
    expectNear(at(50, height - 40), 255, 128, 0, 3);  // the swatch, 40 px from the top
    int bright = 0;
    for (int y = height - 60; y < height - 10; ++y)
        for (int x = 150; x < 310; ++x)
            if (luminance(at(x, y)) > 180) ++bright;
    EXPECT_GT(bright, 30) << "the label's glyphs";
    // The F1 overlay draws its window on top as well.
    std::vector<unsigned char> before = pixels;
    render->setDebugOverlay(true);
    draw();
    draw();
    // One differing byte is enough here, so the test does not depend on what the overlay shows or
    // where.
    EXPECT_NE(before, pixels);
}

TEST(RenderWindowTest, RefusedContextNamesWhatWasAsked) {
    WindowConfig config;
    config.hidden = true;
    // There is no OpenGL 9.7, so the context must be refused. open() then returns null, gives the
    // reason in status, and the error text has to name the requested version.
    config.glMajor = 9;
    config.glMinor = 7;
    WindowStatus status;
    std::string error;
    auto window = Window::open(config, status, error);
    ASSERT_EQ(window, nullptr);
    EXPECT_EQ(status, WindowStatus::NoContext);
    EXPECT_NE(error.find("OpenGL 9.7"), std::string::npos) << error;
}

}  // namespace
}  // namespace mischief::test
