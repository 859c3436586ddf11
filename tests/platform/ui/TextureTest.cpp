// Which pixels of a texture changed since a version the renderer uploaded: the renderer sends only
// those, so a wrong answer shows as stale or missing glyphs on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/Texture.h"

namespace mischief {
namespace {

struct ChangeCase {
    std::string what;
    std::vector<PixelRect> regions;  // marked one after another on a 64x32 texture
    int since;                       // versions back from the last one
    PixelRect expected;
};

TEST(TextureChanges, ChangedSinceCoversExactlyTheRegionsMarkedAfterThatVersion) {
    const PixelRect whole{0, 0, 64, 32};
    const std::vector<ChangeCase> cases = {
        {"nothing since the current version", {{1, 2, 3, 4}}, 0, {}},
        {"one region", {{1, 2, 3, 4}}, 1, {1, 2, 3, 4}},
        {"two regions: their bounding box", {{1, 2, 3, 4}, {10, 20, 2, 2}}, 2, {1, 2, 11, 20}},
        {"only those after the version asked", {{1, 2, 3, 4}, {10, 20, 2, 2}}, 1, {10, 20, 2, 2}},
        {"clipped to the image", {{60, 30, 10, 10}}, 1, {60, 30, 4, 2}},
        {"from before the texture's first pixels: all of it", {{1, 2, 3, 4}}, 2, whole},
    };
    for (const ChangeCase& c : cases) {
        Texture t(64, 32);
        for (const PixelRect& r : c.regions) t.markChanged(r);
        EXPECT_EQ(t.changedSince(t.version() - static_cast<uint64_t>(c.since)), c.expected) << c.what;
    }
}

TEST(TextureChanges, WholeChangesAndLongHistoriesAnswerWithTheWholeImage) {
    Texture t(16, 16);
    t.markChanged({1, 1, 2, 2});
    const uint64_t before = t.version();
    t.markChanged();  // every pixel rewritten
    t.markChanged({3, 3, 1, 1});
    EXPECT_EQ(t.changedSince(before), (PixelRect{0, 0, 16, 16}));
    EXPECT_EQ(t.changedSince(t.version() - 1), (PixelRect{3, 3, 1, 1}));

    const uint64_t old = t.version();
    for (int i = 0; i < 1000; ++i) t.markChanged({i % 16, 0, 1, 1});
    EXPECT_EQ(t.changedSince(old), (PixelRect{0, 0, 16, 16})) << "too far back to list: all of it";
    EXPECT_EQ(t.changedSince(t.version() - 2), (PixelRect{6, 0, 2, 1})) << "recent changes are still known";

    const uint64_t small = t.version();
    t.resize(32, 8);
    EXPECT_EQ(t.changedSince(small), (PixelRect{0, 0, 32, 8}));
    const uint64_t same = t.version();
    t.markChanged({40, 40, 2, 2});  // outside: nothing changed
    EXPECT_EQ(t.version(), same);
}

TEST(TextureChanges, AGlyphAddedToTheAtlasMarksOnlyItsOwnPixels) {
    const Font& font = *Font::defaultFont();
    const Texture& atlas = *font.atlas();
    font.glyph(U'A', 37);  // the atlas is at its size for this test's glyphs
    const uint64_t before = atlas.version();
    const Glyph g = font.glyph(U'Q', 37);
    ASSERT_GT(atlas.version(), before);
    const PixelRect changed = atlas.changedSince(before);
    const float w = static_cast<float>(atlas.width()), h = static_cast<float>(atlas.height());
    // The glyph's pixels, from its texture coordinates (origin at the bottom left).
    const PixelRect glyph{static_cast<int>(g.uv.x * w + 0.5f), static_cast<int>((1 - g.uv.y - g.uv.height) * h + 0.5f),
                          static_cast<int>(g.uv.width * w + 0.5f), static_cast<int>(g.uv.height * h + 0.5f)};
    EXPECT_EQ(changed, glyph);
}

}  // namespace
}  // namespace mischief
