// The CPU side of the render folder: shape geometry, lines, the sky material, materials, quality
// settings, the URL rule, PNG writing and screen capture without a window.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/stb/PngWriter.h"
#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Shell.h"
#include "platform/ui/Texture.h"

namespace mischief::test {
namespace {

namespace fs = std::filesystem;

// Adds nothing to SceneTest. Several tests touch class-wide state, such as the default sky, the
// quality level and the URL opener, which outlives a single scene.
class RenderComponentsTest : public SceneTest {};

TEST_F(RenderComponentsTest, ShapesMatchTheirDocumentedExtentsAndFaceOutwards) {
    // Relies on Quad being the last shape and on the values running from 0 without gaps; a shape
    // added after Quad would not be visited.
    for (int i = 0; i <= static_cast<int>(PrimitiveMesh::Quad); ++i) {
        const auto mesh = static_cast<PrimitiveMesh>(i);
        SCOPED_TRACE(i);
        MeshData data = PrimitiveGeometry::build(mesh);
        ASSERT_FALSE(data.indices.empty());
        ASSERT_EQ(data.indices.size() % 3, 0u);
        Vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
        }
        Vec3 half = MeshRenderer::localHalfExtents(mesh);
        // The built vertices must reach exactly the half extents that MeshRenderer reports, on
        // both sides of the origin. The two come from different places, so a change to one shape
        // has to be made in both.
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], half[a], 1e-3) << "axis " << a;
            EXPECT_NEAR(lo[a], -half[a], 1e-3) << "axis " << a;
        }
        // Every triangle winds counter-clockwise seen from where its normals point.
        for (size_t t = 0; t < data.indices.size(); t += 3) {
            const MeshVertex &a = data.vertices[data.indices[t]], &b = data.vertices[data.indices[t + 1]],
                             &c = data.vertices[data.indices[t + 2]];
            // The cross product of two edges points to the side from which the triangle is seen
            // counter-clockwise. Its dot product with the summed vertex normals is positive when
            // winding and normals agree.
            Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle with no area has no direction to compare, so it is skipped.
            if (glm::length(face) < 1e-7f) continue;  // the cone's tip
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
        }
    }
}

TEST_F(RenderComponentsTest, LinePositionsStayInRange) {
    SceneObject& o = object("Beam", {1, 0, 0});
    auto* line = o.addComponent<LineRenderer>();
    line->setPositionCount(2);
    line->setPosition(0, {0, 0, 0});
    line->setPosition(1, {0, 0, 5});
    LogCapture log;
    // With two positions, index 2 is the first one out of range. The write is dropped with a
    // logged message and the count does not grow; a read out of range, as with index 7 below,
    // returns zero.
    line->setPosition(2, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(log.contains("position index 2"));
    EXPECT_EQ(line->getPosition(1), Vec3(0, 0, 5));
    EXPECT_EQ(line->getPosition(7), Vec3(0, 0, 0));
    line->startWidth = 0.1f;
    line->endWidth = 0.25f;
    // The width runs linearly from start to end: (0.1 + 0.25) / 2 = 0.175.
    EXPECT_NEAR(line->widthAt(0.5f), 0.175f, 1e-6);
    EXPECT_EQ(line->worldPosition(1), Vec3(0, 0, 5));
    // In world space the stored position comes back unchanged. Turned off, it is taken relative to
    // the object at x = 1, so (0, 0, 5) becomes (1, 0, 5).
    line->useWorldSpace = false;
    EXPECT_EQ(line->worldPosition(1), Vec3(1, 0, 5));
}

TEST_F(RenderComponentsTest, SkyRotationIsSharedThroughTheSceneSettings) {
    // The default sky is shared by the whole class, so its rotation is set to a known value here
    // and put back to 0 at the end for whatever runs next.
    RenderSettings::defaultSky().setFloat("_Rotation", 0);
    // Without settings in the scene the class-wide sky is used.
    RenderSettings::sky().setFloat("_Rotation", 12.5f);
    EXPECT_EQ(RenderSettings::defaultSky().getFloat("_Rotation"), 12.5f);
    loadScene(R"({"objects": [{"name": "Look", "components": [
        {"type": "RenderSettings", "skybox": {"_Rotation": 30, "topColor": [0.1, 0.2, 0.9]}, "fog": false}]}]})");
    EXPECT_EQ(RenderSettings::sky().getFloat("_Rotation"), 30);
    // sky() now leads to the component's own skybox. The write must show up in its rotation field,
    // which is what sharing through the scene means.
    RenderSettings::sky().setFloat("_Rotation", 31);
    EXPECT_EQ(RenderSettings::current()->skybox.rotation, 31);
    EXPECT_NEAR(RenderSettings::sky().getColor("_TopColor").b, 0.9f, 1e-6);
    // Unknown properties read back what was written, and 0 before that.
    EXPECT_EQ(RenderSettings::sky().getFloat("_Blend"), 0);
    RenderSettings::sky().setFloat("_Blend", 0.25f);
    EXPECT_EQ(RenderSettings::sky().getFloat("_Blend"), 0.25f);
    RenderSettings::defaultSky().setFloat("_Rotation", 0);
}

// The settings in use follow what is enabled: the active scene's before a kept one's, the
// class-wide sky when neither shows.
TEST_F(RenderComponentsTest, CurrentSettingsFollowWhatIsEnabled) {
    SceneObject& kept = engine.activeScene().createObject("KeptLook");
    auto* keptSettings = kept.addComponent<RenderSettings>();
    // From here on this object belongs to the persistent scene, so its settings compete with those
    // of the active scene although they were created first.
    engine.dontDestroyOnLoad(kept);
    SceneObject& own = engine.activeScene().createObject("Look");
    auto* ownSettings = own.addComponent<RenderSettings>();
    EXPECT_EQ(RenderSettings::current(), ownSettings);
    own.setActive(false);
    EXPECT_EQ(RenderSettings::current(), keptSettings);
    keptSettings->setEnabled(false);
    EXPECT_EQ(RenderSettings::current(), nullptr);
    // The addresses are compared: sky() must return the default sky itself and not a copy, or
    // writes through it would be lost.
    EXPECT_EQ(&RenderSettings::sky(), &RenderSettings::defaultSky());
    own.setActive(true);
    EXPECT_EQ(RenderSettings::current(), ownSettings);
    // The destroyed object's settings must drop out as well. The step lets the destruction finish
    // before the kept settings are enabled again and expected to take over.
    engine.destroy(own);
    step();
    keptSettings->setEnabled(true);
    EXPECT_EQ(RenderSettings::current(), keptSettings);
}

TEST_F(RenderComponentsTest, MaterialFilesParseOrNameTheirFault) {
    auto m = Material::parse(
        R"({"color": [1, 0.5, 0], "emission": "#ff8000", "floats": {"_Glossiness": 0.3}})", "glow.json");
    // Three colour numbers are enough; alpha then becomes 1.
    EXPECT_EQ(m->color, (Color{1, 0.5f, 0, 1}));
    // The green byte 0x80 is 128, so the value is 128 / 255, about 0.502.
    EXPECT_NEAR(m->emission.g, 128 / 255.f, 1e-4);
    EXPECT_EQ(m->getFloat("_Glossiness"), 0.3f);
    // The second argument is what comes back for a name the file does not set.
    EXPECT_EQ(m->getFloat("_Missing", 7), 7);
    struct Bad {
        const char* text;
        const char* says;
    };
    // One text for each kind of fault: broken JSON, a key that is not known, a colour with too few
    // numbers, and a float that is not a number. A misspelt key is an error and is not passed over
    // in silence.
    const Bad bad[] = {{"{", "not valid JSON"},
                       {R"({"colour": [1, 1, 1]})", "unknown key \"colour\""},
                       {R"({"color": [1, 1]})", "\"color\" must be"},
                       {R"({"floats": {"_A": "x"}})", "floats/_A must be a number"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            Material::parse(b.text, "bad.json");
            // Reached only when parse does not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // The message has to name both the file and the fault, so that someone editing a
            // material can find it from the log alone.
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderComponentsTest, MissingMaterialLoadsAsNothingWithAWarning) {
    installRenderAssets(engine);
    LogCapture log;
    // A material that cannot be found is a null pointer plus a log entry, not an exception, so
    // callers have to check the result.
    EXPECT_EQ(engine.assets().get<Material>("NoSuchMaterial"), nullptr);
    EXPECT_TRUE(log.contains("NoSuchMaterial"));
    // A mesh without its material keeps its own colour.
    MeshRenderer& r = shape("Box", PrimitiveMesh::Box, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(r.finalColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
}

// Mesh renderers point at the material the engine's cache holds, the loaded ones and their copies.
TEST_F(RenderComponentsTest, MeshesNamingAMaterialShareTheCachedOne) {
    // The loader builds its material in memory, so the test needs no file. It runs under the same
    // kind that the scene's "material" key looks up.
    engine.assets().registerKind(Material::kAssetKind, [](const std::string& name) -> std::shared_ptr<const void> {
        auto m = std::make_shared<Material>();
        m->name = name;
        m->color = {0.5f, 1, 1, 0.5f};
        m->emission = {0.1f, 0, 0, 1};
        return m;
    });
    loadScene(R"({"objects": [{"name": "Lamp", "components": [
        {"type": "MeshRenderer", "color": [0.2, 0.4, 0.6, 1], "material": "Glow"}]}]})");
    SceneObject* lamp = engine.find("Lamp");
    ASSERT_NE(lamp, nullptr);
    const MeshRenderer& r = *lamp->getComponent<MeshRenderer>();
    const Material* glow = engine.assets().get<Material>("Glow").get();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(r.material, glow);
    // Instantiating copies the pointer and not the material, so the original and the copy keep
    // pointing at one object.
    EXPECT_EQ(engine.instantiate(*lamp).getComponent<MeshRenderer>()->material, glow);
    // The mesh colour is multiplied by the material's, channel by channel: 0.2 * 0.5, 0.4 * 1, 0.6
    // * 1 and 1 * 0.5.
    EXPECT_EQ(r.finalColor(), (Color{0.1f, 0.4f, 0.6f, 0.5f}));
    EXPECT_NEAR(r.finalEmission().r, 0.1f, 1e-6);
}

TEST_F(RenderComponentsTest, QualityLevelsClampAndCount) {
    const int last = static_cast<int>(QualitySettings::names().size()) - 1;
    // Level 1 has to lie strictly between the lowest and the highest, so that the clamping below
    // moves the level both ways.
    ASSERT_GE(last, 2);
    const uint64_t rev = QualitySettings::revision();
    QualitySettings::setQualityLevel(1);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 1);
    // The revision grows when the level changes, so a reader can compare it with the number it
    // last saw.
    EXPECT_GT(QualitySettings::revision(), rev);
    LogCapture log;
    // Out of range levels are moved to the nearest end: last + 4 becomes last and -1 becomes 0.
    // Each logs one warning, which makes the two counted below.
    QualitySettings::setQualityLevel(last + 4);
    EXPECT_EQ(QualitySettings::getQualityLevel(), last);
    QualitySettings::setQualityLevel(-1);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    // A frame rate of 0 is stored as -1.
    QualitySettings::setTargetFrameRate(0);
    EXPECT_EQ(QualitySettings::targetFrameRate(), -1);
    QualitySettings::setVSyncCount(2);
    EXPECT_EQ(QualitySettings::vSyncCount(), 2);
    // Higher levels never draw less than lower ones.
    for (int i = 1; i <= last; ++i) {
        EXPECT_GE(QualitySettings::levels()[i].shadowMapSize, QualitySettings::levels()[i - 1].shadowMapSize);
        EXPECT_GE(QualitySettings::levels()[i].maxPointLights,
                  QualitySettings::levels()[i - 1].maxPointLights);
    }
}

TEST_F(RenderComponentsTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    // To be openable an address needs http or https in either case, a host that is not empty, and
    // a port made of digits if it has one. A space or a quote anywhere refuses the whole address.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a#b", true},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"http://", false},
        {"https:///path", false},
        {"https://example.com/ --new-window", false},
        {"https://example.com/\"x", false},
        {"", false},
        // The host is a plain name: shell characters or a user name there are no address to open.
        {"https://x$(id)", false},
        {"https://example.com;id", false},
        {"https://example.com|id", false},
        {"https://me@example.com", false},
        {"https://example.com:8080/a", true},
        {"https://[::1]:8443/", true},
        {"https://example.com:80x/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Shell::isOpenableURL(c.url), c.openable) << c.url;
    // Beyond the host, what a URL may not hold is percent-encoded; what it may hold stays.
    EXPECT_EQ(Shell::normalizedURL("https://example.com/a|b{c}^<d>"), "https://example.com/a%7Cb%7Bc%7D%5E%3Cd%3E");
    // Characters such as ; ? $ ( ) & and # are allowed in a URL beyond the host, so this one must
    // come back unchanged.
    EXPECT_EQ(Shell::normalizedURL("https://example.com/;id?q=$(x)&r=1#f"), "https://example.com/;id?q=$(x)&r=1#f");
    // A percent sign followed by two hex digits is kept, so %25 is not encoded twice. In %zz no
    // hex digits follow, so the sign itself becomes %25.
    EXPECT_EQ(Shell::normalizedURL("https://example.com/100%25/%zz"), "https://example.com/100%25/%25zz");
    // The accented letter is two bytes in UTF-8, and each byte is encoded on its own.
    EXPECT_EQ(Shell::normalizedURL("https://example.com/caf\xc3\xa9"), "https://example.com/caf%C3%A9");

    std::vector<std::string> opened;
    // The opener stands in for the platform, so nothing is really opened. It holds a reference to
    // the local list and must be removed before the test returns.
    Shell::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    EXPECT_TRUE(Shell::openURL("https://example.com"));
    EXPECT_FALSE(Shell::openURL("file:///tmp/x"));
    // Only the first address arrived: a refused one is stopped before the opener is called.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com"});
    EXPECT_TRUE(log.contains("Refused to open \"file:///tmp/x\""));
    // Without an opener openURL still returns true for a web address and writes it to the log.
    Shell::setOpener(nullptr);
    log.clear();
    EXPECT_TRUE(Shell::openURL("https://example.com/privacy"));
    EXPECT_TRUE(log.contains("https://example.com/privacy"));
}

TEST_F(RenderComponentsTest, PngWriterWritesWhatItIsGivenOrSaysWhyNot) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const fs::path dir = fs::temp_directory_path() / ("mischief_png_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Red and green in the top row, blue and half-transparent white below. All four pixels differ,
    // so swapped rows, columns or channels would show, as would a lost alpha.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string error;
    const std::string file = (dir / "two.png").string();
    ASSERT_TRUE(PngWriter::write(file, 2, 2, rgba, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading the file back through the texture decoder checks the content without depending on
    // the exact compressed bytes.
    auto decoded = Texture::decode(bytes, "two");
    ASSERT_EQ(decoded->width(), 2);
    EXPECT_EQ(decoded->pixels(), rgba) << "top row first, alpha kept";

    // A 3 by 2 image needs 24 bytes and the buffer holds 16, so the size is rejected and named in
    // the error.
    EXPECT_FALSE(PngWriter::write(file, 3, 2, rgba, error));
    EXPECT_NE(error.find("3x2"), std::string::npos) << error;
    // The parent directory does not exist and the writer does not create it; the error must
    // contain the path.
    EXPECT_FALSE(PngWriter::write((dir / "missing" / "x.png").string(), 2, 2, rgba, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    fs::remove_all(dir);
}

TEST_F(RenderComponentsTest, ScreenCaptureWithoutAWindowIsRefusedWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(ScreenCapture::captureScreenshot("Image 1.png", 4));
    EXPECT_TRUE(log.contains("Image 1.png"));
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    // The name is relative, so the file would have appeared in the working directory.
    EXPECT_FALSE(fs::exists("Image 1.png"));
}

}  // namespace
}  // namespace mischief::test
