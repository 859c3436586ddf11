// Texts: the trace of every change, layout (wrapping, alignment, best fit), fonts and their
// fallback, glyphs in the atlas, and typing into input fields.
#include <map>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLayout.h"

namespace mischief::test {

// Checks text from string to drawn quads. Labels are Text components on rectangles placed by the
// fixture, and each change of a string leaves a trace event that texts() picks out of the recorded
// ones. Layout is tested directly through TextLayout, against widths measured with the same font,
// so the expectations follow the font's own metrics. Drawing tests compare the atlas version
// before and after a draw list is built; glyphs rasterised earlier stay in the atlas, so those
// tests need sizes of their own. The input field tests add focus, typed characters and a recorded
// on-screen keyboard on top of the same labels.
class TextTest : public UiTest {
  protected:
    // The traced text changes: path and new string.
    std::vector<std::pair<std::string, std::string>> texts() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const TraceEvent& e : events)
            if (e.ev == "text") out.emplace_back(e.str("path"), e.str("value"));
        return out;
    }
    // The centre is measured from the parent's lower-left corner. The default empty string equals
    // what a new Text holds, so creating such a label adds no trace event, and the first test's
    // count relies on that.
    Text& label(const std::string& name, SceneObject& parent, Vec2 centre, Vec2 size,
                const std::string& text = "") {
        SceneObject& o = rect(name, parent, centre, size);
        auto* t = o.addComponent<Text>();
        t->setText(text);
        return *t;
    }
};

TEST_F(TextTest, EveryChangeOfTheStringIsTraced) {
    SceneObject& c = canvas("GamePlayCanvas");
    Text& t = label("Help", c, {640, 360}, {400, 100});
    t.setText("Find the bat");
    t.setText("Find the bat");  // unchanged: no event
    t.setText("");
    // Three calls give two events, because the repeated string adds none. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], (std::pair<std::string, std::string>{"GamePlayCanvas/Help", "Find the bat"}));
    EXPECT_EQ(texts()[1], (std::pair<std::string, std::string>{"GamePlayCanvas/Help", ""}));
    // Action lists reach it by name.
    EXPECT_TRUE(t.callMethod("setText", Arg{std::string("Go!")}));
    EXPECT_EQ(t.text(), "Go!");
    // The third event shows that a call by name takes the same traced path as a direct one.
    EXPECT_EQ(texts().size(), 3u);
}

TEST_F(TextTest, LayoutWrapsAlignsAndShrinks) {
    const Font& f = *Font::defaultFont();
    const float w = TextLayout::measure(f, "Find", 20).x;
    TextSettings s;
    s.pixelSize = 20;
    // Two words per line at most.
    UiRect r{0, 0, TextLayout::measure(f, "Find the", 20).x + 1, 500};
    // The rectangle is one pixel wider than "Find the", so "bat" no longer fits and starts the
    // second line. The space at each break belongs to neither line.
    auto laid = TextLayout::layout(f, "Find the bat and the axe", r, s);
    EXPECT_EQ(laid.lines, (std::vector<std::string>{"Find the", "bat and", "the axe"}));
    // Without wrapping the width no longer splits anything, so the same sentence gives one line; a
    // newline in the string still starts a new one.
    s.wrap = false;
    EXPECT_EQ(TextLayout::layout(f, "Find the bat and the axe", r, s).lines.size(), 1u);
    EXPECT_EQ(TextLayout::layout(f, "one\ntwo", r, s).lines, (std::vector<std::string>{"one", "two"}));
    // A word longer than the line breaks between letters instead of running out.
    s.wrap = true;
    // The rectangle is only as wide as "Find", so this 20-letter word has no space to break at and
    // must be cut into several lines. The small tolerance absorbs float rounding.
    for (auto& line : TextLayout::layout(f, "Supercalifragilistic", {0, 0, w, 500}, s).lines)
        EXPECT_LE(TextLayout::measure(f, line, 20).x, w + 0.01f);

    struct Case {
        TextAnchor a;
        float x;  // first glyph's pen x in a 400 wide rectangle
    };
    // Only the horizontal half of each anchor is checked. The free space is 400 - w: none of it
    // lies left of the text, then half, then all.
    for (Case k : {Case{TextAnchor::UpperLeft, 0}, Case{TextAnchor::MiddleCenter, (400 - w) / 2},
                   Case{TextAnchor::LowerRight, 400 - w}}) {
        s.alignment = k.a;
        auto one = TextLayout::layout(f, "Find", {0, 0, 400, 100}, s);
        ASSERT_FALSE(one.glyphs.empty());
        EXPECT_NEAR(one.glyphs[0].pen.x, k.x, 0.01f);
    }
    s.alignment = TextAnchor::UpperLeft;
    s.bestFit = true;
    s.minPixelSize = 8;
    s.maxPixelSize = 60;
    auto fit = TextLayout::layout(f, "Find the bat and the axe", {0, 0, 120, 60}, s);
    // The result must stay below the maximum of 60, or the comparison with the next larger size
    // would say nothing about fitting.
    EXPECT_LT(fit.pixelSize, 60);
    EXPECT_LE(fit.extent.y, 60.01f);
    EXPECT_LE(fit.extent.x, 120.01f);
    // Lays out the same text one pixel larger with best fit off. The lambda changes a copy, so s
    // keeps its settings.
    auto bigger = TextLayout::layout(f, "Find the bat and the axe", {0, 0, 120, 60}, [&] {
        TextSettings t = s;
        t.bestFit = false;
        t.pixelSize = fit.pixelSize + 1;
        return t;
    }());
    EXPECT_TRUE(bigger.extent.y > 60 || bigger.extent.x > 120) << "best fit picks the largest size that fits";
}

TEST_F(TextTest, Utf8RoundTripsAndBadBytesBecomeReplacementMarks) {
    const std::string text = "Caf\xC3\xA9 \xE2\x82\xAC 5 \xF0\x9F\x8E\x88";
    // The string holds two-, three- and four-byte sequences beside plain ASCII, so each encoded
    // length passes through both directions.
    EXPECT_EQ(TextLayout::encodeUtf8(TextLayout::decodeUtf8(text)), text);
    // A lead byte at the end of the string lacks its continuation byte and becomes one mark.
    EXPECT_EQ(TextLayout::decodeUtf8("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));
    // A continuation byte without a lead also becomes one mark, and decoding resumes at the very
    // next byte, so the z survives.
    EXPECT_EQ(TextLayout::decodeUtf8("\x80z"), (std::u32string{U'\uFFFD', U'z'}));
}

TEST_F(TextTest, DrawnTextPutsItsGlyphsInTheAtlas) {
    SceneObject& c = canvas();
    Text& t = label("Score", c, {640, 360}, {400, 100}, "Coins: 250");
    t.fontSize = 31;  // a size no other test rasterises, so the atlas must change
    const Font& f = t.resolvedFont();
    // Read after the size is set and before the draw list is built, so a rise can only come from
    // glyphs rasterised during the build.
    const uint64_t before = f.atlas()->version();
    const UiDrawList& list = ui->buildDrawList(0, true);
    EXPECT_GT(f.atlas()->version(), before);
    // "Coins: 250" has ten characters, one of them the space. Nine quads of two triangles take 9 *
    // 6 = 54 indices.
    EXPECT_EQ(list.indices.size(), 9u * 6u) << "one quad per visible glyph, none for the space";
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].texture.get(), f.atlas().get());
    // Glyph quads stay inside the label's box horizontally and cover opaque atlas texels.
    Glyph g = f.glyph(U'C', 31);
    // The middle of a C is empty, so the samples sit on its stroke: near the bottom at half width,
    // and near the left edge at half height. Adding them tolerates one sample landing on a soft
    // edge.
    EXPECT_GT(f.atlas()->alphaAt({g.uv.x + g.uv.width * 0.5f, g.uv.y + g.uv.height * 0.05f}) +
                  f.atlas()->alphaAt({g.uv.x + g.uv.width * 0.1f, g.uv.y + g.uv.height * 0.5f}),
              0.5f);
    // The label is 400 wide around x = 640, so its box runs from 440 to 840.
    for (auto& v : list.vertices) {
        EXPECT_GE(v.position.x, 440 - 0.01f);
        EXPECT_LE(v.position.x, 840 + 0.01f);
    }
}

// Without a renderer nothing asks for the draw list, so frames lay out no text; whoever asks
// gets this frame's list, and the traced texts are the same either way.
TEST_F(TextTest, HeadlessFramesBuildTheDrawListOnlyWhenAsked) {
    SceneObject& c = canvas();
    Text& t = label("Score", c, {640, 360}, {400, 100}, "Coins: 250");
    t.fontSize = 33;  // a size no other test rasterises
    const uint64_t atlas = t.resolvedFont().atlas()->version();
    step(3);
    t.setText("Coins: 260");
    step(2);
    // A frame of -1 marks a list that has not been built yet.
    EXPECT_EQ(ui->drawList().frame, -1) << "no frame built one";
    EXPECT_EQ(t.resolvedFont().atlas()->version(), atlas) << "no glyph was rasterised";
    EXPECT_EQ(texts().back(), (std::pair<std::string, std::string>{"Canvas/Score", "Coins: 260"}));

    const UiDrawList& list = ui->buildDrawList();
    EXPECT_EQ(list.frame, engine.time().frameCount());
    EXPECT_EQ(list.indices.size(), 9u * 6u);
    // Comparing addresses shows that the second request returns the same list object.
    EXPECT_EQ(&ui->buildDrawList(), &list) << "asked again in the same frame: the same list";
}

TEST_F(TextTest, MissingFontFallsBackWithAWarning) {
    LogCapture log;
    EXPECT_EQ(engine.assets().get<Font>("NoSuchFont"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NE(engine.assets().get<Font>("DejaVuSans-Bold"), nullptr);
    SceneObject& c = canvas();
    Text& t = label("T", c, {640, 360}, {400, 100}, "Hello");
    t.font = engine.assets().get<Font>("NoSuchFont");
    // The failed lookup leaves the font null, and resolvedFont() then hands out the shared
    // default, hence the comparison by address.
    EXPECT_EQ(&t.resolvedFont(), Font::defaultFont().get());
    EXPECT_FALSE(ui->buildDrawList(0, true).vertices.empty());
}

TEST_F(TextTest, BuiltinBlockFontNeedsNoFile) {
    auto f = Font::builtin();
    EXPECT_GT(f->lineHeight(20), f->ascent(20));
    EXPECT_GT(f->advance(U'W', 20), 0);
    Glyph g = f->glyph(U'H', 20);
    ASSERT_GT(g.size.x, 0);
    // The letter has ink in the atlas.
    float ink = 0;
    // Samples the centres of a 10 by 10 grid over the glyph, the first at 5% of its width and
    // height. The sum lies between 0 and 100, so the bounds rule out both an empty cell and a
    // solid block.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            ink += f->atlas()->alphaAt(
                {g.uv.x + g.uv.width * (i + 0.5f) / 10, g.uv.y + g.uv.height * (j + 0.5f) / 10});
    EXPECT_GT(ink, 5);
    EXPECT_LT(ink, 95);
}

TEST_F(TextTest, AtlasGrowsWithoutLosingGlyphs) {
    auto f = Font::loadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans");
    ASSERT_NE(f, nullptr);
    Glyph first = f->glyph(U'A', 40);
    const uint64_t gen = Font::atlasGeneration();
    // Fills the atlas with capitals at sizes 60, 64 and so on up to 120, and tries no further size
    // once the generation changes.
    for (int size = 60; size <= 120 && Font::atlasGeneration() == gen; size += 4)
        for (char32_t c = U'A'; c <= U'Z'; ++c) f->glyph(c, static_cast<float>(size));
    ASSERT_NE(Font::atlasGeneration(), gen) << "the atlas was expected to grow";
    EXPECT_GT(f->atlas()->width(), 512);
    // Known glyphs moved with the growth: same texels, new coordinates.
    Glyph again = f->glyph(U'A', 40);
    // Texture coordinates are fractions of the atlas, so they shrink when it grows: a 20 pixel
    // wide glyph covers 20/512 of a 512 wide atlas but 20/1024 of a 1024 wide one. Multiplying by
    // the current width gives back the pixel size. The coordinates in the first glyph belong to
    // the old size and must not be used here.
    EXPECT_NEAR(again.uv.width * f->atlas()->width(), first.size.x, 0.01f);
    EXPECT_NEAR(again.uv.height * f->atlas()->height(), first.size.y, 0.01f);
}

// A 300 by 60 field with its text and placeholder labels, ready for typing. What the field reports
// at the end of an edit and what it asks of the on-screen keyboard are recorded in order, so tests
// can compare whole sequences.
class InputFieldTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        SceneObject& c = canvas();
        SceneObject& o = image("Password", c, {640, 360}, {300, 60});
        field = o.addComponent<InputField>();
        field->textComponent = &label("Text", o, {150, 30}, {280, 50});
        field->placeholder = &label("Placeholder", o, {150, 30}, {280, 50}, "Enter Text Here...");
        field->endEdit.add([this](const std::string& s) { ended.push_back(s); });
        // The host stands in for the platform keyboard. It notes the width of the rectangle it is
        // given, cut to an integer, which makes the field's own width show up as "start 300".
        ui->setTextInputHost(
            {[this](UiRect r) { keyboard.push_back("start " + std::to_string(static_cast<int>(r.width))); },
             [this] { keyboard.push_back("stop"); }});
        step();
    }
    InputField* field = nullptr;
    std::vector<std::string> ended, keyboard;
};

TEST_F(InputFieldTest, TapFocusesTypesAndReturnEndsTheEdit) {
    tap({640, 360});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(keyboard, (std::vector<std::string>{"start 300"}));
    ui->typeText("513");
    ui->typeText("64");
    EXPECT_EQ(field->text(), "51364");
    EXPECT_EQ(field->textComponent->text(), "51364");
    EXPECT_FALSE(field->placeholder->enabled());
    // The key is down for exactly one frame, so one character goes: "51364" becomes "5136".
    engine.input().setKey(Key::Backspace, true);
    step();
    engine.input().setKey(Key::Backspace, false);
    EXPECT_EQ(field->text(), "5136");
    engine.input().setKey(Key::Return, true);
    step();
    engine.input().setKey(Key::Return, false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"5136"}));
    EXPECT_EQ(keyboard.back(), "stop");
    ui->typeText("9");  // nothing is focused
    EXPECT_EQ(field->text(), "5136");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    field->activateInputField();
    ui->typeText("abc");
    // The field covers x 490 to 790 and y 330 to 390, so this tap lands outside it. The edit still
    // delivers its text, as it does on Return.
    tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, ContentTypeFiltersAndLimitsWhatIsTyped) {
    struct Case {
        InputContentType type;
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // A limit of 0 means no limit. Integers keep a minus only at the front, so "-12-3a4" becomes
    // "-1234", and decimals keep only the first point. Masking changes what is shown, not the
    // stored text, and counts characters rather than bytes: the password is seven bytes but six
    // characters, hence six asterisks.
    for (Case k : {Case{InputContentType::Standard, 0, "Hi there!", "Hi there!", "Hi there!"},
                   Case{InputContentType::IntegerNumber, 0, "-12-3a4", "-1234", "-1234"},
                   Case{InputContentType::DecimalNumber, 0, "3.1.4", "3.14", "3.14"},
                   Case{InputContentType::Alphanumeric, 0, "a-b c9", "abc9", "abc9"},
                   Case{InputContentType::Pin, 4, "123456", "1234", "****"},
                   Case{InputContentType::Password, 0, "s3cr\xC3\xA9t", "s3cr\xC3\xA9t", "******"}}) {
        SCOPED_TRACE(k.typed);
        // Text left over from the previous case would count against the new limit and mix with
        // what is typed.
        field->setText("");
        field->contentType = k.type;
        field->characterLimit = k.limit;
        field->activateInputField();
        ui->typeText(k.typed);
        EXPECT_EQ(field->text(), k.text);
        EXPECT_EQ(field->textComponent->text(), k.shown);
        field->deactivateInputField();
    }
}

}  // namespace mischief::test
