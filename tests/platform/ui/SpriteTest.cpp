// Sprites: every built-in shape draws something recognisable (the same drawn ahead on a worker),
// sprites load by name with a file first and a warning when unknown, images and sprite renderers
// use them.
#include "UiFixture.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SpriteShapeBakery.h"
#include "platform/ui/SpriteShapes.h"

namespace mischief::test {

using Sprites = UiTest;

float coverage(const Sprite& s) {
    const auto& px = s.texture->pixels();
    double sum = 0;
    for (size_t i = 3; i < px.size(); i += 4) sum += px[i] / 255.0;
    return static_cast<float>(sum / (px.size() / 4));
}

TEST_F(Sprites, EveryBuiltInShapeHasInkButIsNotAPlainSquare) {
    for (const std::string& name : SpriteShapes::names()) {
        SCOPED_TRACE(name);
        auto s = SpriteShapes::generate(name);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->texture, nullptr);
        EXPECT_EQ(s->size, Vec2(s->texture->width(), s->texture->height()));
        float c = coverage(*s);
        if (name == "White") {
            EXPECT_EQ(c, 1);
            continue;
        }
        EXPECT_GT(c, 0.08f);
        EXPECT_LT(c, 0.97f);
        // Anti-aliased: some edge texels are partly covered.
        bool partial = false;
        for (size_t i = 3; i < s->texture->pixels().size(); i += 4)
            partial = partial || (s->texture->pixels()[i] > 0 && s->texture->pixels()[i] < 255);
        EXPECT_TRUE(partial);
    }
    EXPECT_NE(SpriteShapes::generate("checkmark"), nullptr) << "names ignore case";
    EXPECT_EQ(SpriteShapes::generate("Spaceship"), nullptr);
}

TEST_F(Sprites, ShapesDrawnAheadAreTheShapesDrawnOnTheSpot) {
    // Asked for in reverse, so some are drawn by the asker and some waited for from the worker.
    SpriteShapeBakery bakery;
    const auto& names = SpriteShapes::names();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        SCOPED_TRACE(*it);
        const auto ahead = bakery.take(*it);
        ASSERT_NE(ahead, nullptr);
        const auto spot = SpriteShapes::generate(*it);
        EXPECT_EQ(ahead->texture->pixels(), spot->texture->pixels());
        EXPECT_EQ(ahead->border, spot->border);
        EXPECT_EQ(ahead->name, spot->name);
    }
    EXPECT_EQ(bakery.take("CHECKMARK"), bakery.take("CheckMark")) << "one sprite per shape";
    EXPECT_EQ(bakery.take("Spaceship"), nullptr);
    SpriteShapeBakery dropped;  // goes before its worker is done, without waiting for every shape
}

TEST_F(Sprites, ShapesPointTheWayTheirNamesSay) {
    // Arrow and play point right, back points left, the triangle points up.
    struct Case {
        const char* name;
        Vec2 inked, empty;  // 0..1 sprite coordinates
    };
    for (Case k : {Case{"Arrow", {0.95f, 0.5f}, {0.05f, 0.9f}}, Case{"Play", {0.85f, 0.5f}, {0.85f, 0.9f}},
                   Case{"Back", {0.3f, 0.5f}, {0.8f, 0.5f}}, Case{"Triangle", {0.5f, 0.85f}, {0.1f, 0.85f}},
                   Case{"Ring", {0.5f, 0.95f}, {0.5f, 0.5f}}, Case{"Lock", {0.3f, 0.2f}, {0.5f, 0.65f}}}) {
        SCOPED_TRACE(k.name);
        auto s = SpriteShapes::generate(k.name);
        EXPECT_GT(s->alphaAt(k.inked), 0.9f);
        EXPECT_LT(s->alphaAt(k.empty), 0.1f);
    }
}

TEST_F(Sprites, LoadByNameWithWarningWhenUnknown) {
    LogCapture log;
    auto star = engine.assets().get<Sprite>("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(engine.assets().get<Sprite>("Star"), star) << "cached";
    EXPECT_EQ(engine.assets().get<Sprite>("NoSuchSprite"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);

    SceneObject& c = canvas();
    SceneObject& o = image("Coin", c, {640, 360}, {10, 10});
    auto* img = o.getComponent<Image>();
    img->setSpriteByName("Coin");
    ASSERT_NE(img->sprite, nullptr);
    img->setNativeSize();
    EXPECT_EQ(o.getComponent<RectTransform>()->size(), Vec2(128, 128));
    const UiDrawList& list = ui->buildDrawList(0, true);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, img->sprite->texture);

    auto* sr = engine.activeScene().createObject("Marker").addComponent<SpriteRenderer>();
    EXPECT_EQ(sr->worldSize(), Vec2(1, 1));
    sr->sprite = star;
    EXPECT_EQ(sr->worldSize(), Vec2(1.28f, 1.28f));
}

TEST_F(Sprites, UndecodableImageNamesItself) {
    try {
        Texture::decode({1, 2, 3, 4}, "gfx/Formations_296x32");
        ADD_FAILURE() << "garbage decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("gfx/Formations_296x32"), std::string::npos);
    }
}

}  // namespace mischief::test
