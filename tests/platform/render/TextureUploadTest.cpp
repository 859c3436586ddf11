// The GL copy of a CPU texture after uploads of only what changed: read back, it must equal the
// CPU pixels exactly, whatever was changed between uploads.
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/ui/Texture.h"

namespace mischief::test {
namespace {

// Changes a CPU texture, lets TextureCache bring its GL copy up to date, and compares the two byte
// by byte. The cache uploads on get(), guided by what markChanged() reported, so a test paints,
// marks and then calls get(). The second test follows the life of a copy through endFrame(), where
// copies of destroyed textures are dropped.
class TextureUpload : public GlTest {
  protected:
    // The GL texture's pixels, row 0 first as the CPU texture stores them.
    static std::vector<uint8_t> readBack(GLuint gl, const Texture& t) {
        std::vector<uint8_t> out(t.pixels().size());
        glBindTexture(GL_TEXTURE_2D, gl);
        // Rows are written without padding, so the bytes line up with the CPU rows whatever the
        // width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }
    // Red depends on x and green on y, so a region uploaded to the wrong place shows up. With seed
    // 40, pixel (5, 7) becomes red 45, green 127 and blue 40. Callers report the change
    // themselves.
    static void paint(Texture& t, const PixelRect& r, uint8_t seed) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                t.setPixel(x, y, {(seed + x) % 256 / 255.f, (seed * 3 + y) % 256 / 255.f, seed / 255.f, 1});
    }
};

TEST_F(TextureUpload, PartialUploadsLeaveTheGlCopyEqualToThePixels) {
    // OpenGL ES has no glGetTexImage, which readBack() relies on.
    if (!epoxy_is_desktop_gl()) GTEST_SKIP() << "reading a texture back needs desktop GL";
    struct Case {
        std::string what;
        std::function<void(Texture&)> change;
    };
    const std::vector<Case> cases = {
        {"one region inside a row", [](Texture& t) { paint(t, {5, 7, 9, 3}, 40), t.markChanged({5, 7, 9, 3}); }},
        {"two regions far apart",
         [](Texture& t) {
             // Both regions are marked before the next get(), so one upload has to deliver the two
             // of them.
             paint(t, {0, 0, 2, 2}, 90), t.markChanged({0, 0, 2, 2});
             paint(t, {60, 28, 4, 4}, 150), t.markChanged({60, 28, 4, 4});
         }},
        {"the whole image", [](Texture& t) { paint(t, {0, 0, 64, 32}, 7), t.markChanged(); }},
        {"grown, then a region of the new part",
         [](Texture& t) {
             // The size changes after the first upload, so the GL copy has to grow too, and not
             // only receive the marked region.
             t.resize(128, 64);
             paint(t, {100, 50, 20, 10}, 200), t.markChanged({100, 50, 20, 10});
         }},
    };
    for (const Case& c : cases) {
        // A new cache and texture for each case, so that nothing uploaded for one can hide a
        // mistake in the next.
        TextureCache cache;
        Texture t(64, 32);
        paint(t, {0, 0, 64, 32}, 1);
        t.markChanged();
        cache.get(&t);  // the first upload: all of it
        c.change(t);
        const GLuint gl = cache.get(&t);
        EXPECT_TRUE(readBack(gl, t) == t.pixels()) << c.what;
        EXPECT_EQ(cache.get(&t), gl) << c.what << ": unchanged, the same texture";
    }
}

TEST_F(TextureUpload, ACopyStaysWhileItsTextureLivesAndGoesWithIt) {
    TextureCache cache;
    auto atlas = std::make_unique<Texture>(16, 16);
    auto sprite = std::make_unique<Texture>(8, 8);
    cache.get(atlas.get());
    cache.get(sprite.get());
    // No get() happens in these frames, so being unused for long must not cost a texture its copy.
    for (int frame = 0; frame < 1000; ++frame) cache.endFrame();  // neither drawn meanwhile
    EXPECT_EQ(cache.size(), 2u) << "a texture off screen keeps its copy";
    sprite.reset();
    cache.endFrame();
    EXPECT_EQ(cache.size(), 1u) << "the copy of a texture that is gone is freed";
}

}  // namespace
}  // namespace mischief::test
