// The immediate-mode GUI facade on the recording backend: calls are recorded per frame with their
// rectangles and styles, scripted presses and typing come back, skins load from JSON.
#include "UiFixture.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiSkin.h"
#include "platform/ui/RecordingGuiBackend.h"
#include "platform/ui/SpriteShapes.h"

namespace mischief::test {

// Draws like an ad test button and a demo text area do, and counts presses.
class GuiUser : public Component {
  public:
    int presses = 0;
    std::string typed = "Click Here";
    std::shared_ptr<const Texture> icons;
    void onGUI() override {
        // The caption is chosen before the button reports a press, so the frame that counts the
        // press still draws "Show Ad", and "Waiting..." first appears one frame later.
        if (Gui::button({10, 10, 250, 200}, presses ? "Waiting..." : "Show Ad")) ++presses;
        // The text area is handed the current text and gives back the text to keep, so the result
        // must be stored or typed input would be lost. On the 1280 wide test screen x is 1280 / 2
        // - 100 = 540.
        typed = Gui::textArea({Gui::screenWidth() / 2 - 100, 50, 200, 30}, typed, &Gui::skin().textArea);
        Gui::label({0, 0, 100, 20}, "fps");
        // Drawn last, and left out while there are no icons; the test relies on both when it
        // counts four calls and takes the texture from the end of the list.
        if (icons) Gui::drawTextureWithTexCoords({0, 300, 32, 32}, icons, {0, 0.5f, 1.f / 9, 0.5f});
    }
};

using GuiFacade = UiTest;

TEST_F(GuiFacade, RecordsEachFramesCallsAndReturnsScriptedInput) {
    // The cast is unchecked, so it holds only while the fixture installs the recording backend.
    auto& rec = static_cast<RecordingGuiBackend&>(ui->guiBackend());
    GuiUser* user = engine.activeScene().createObject("Ads").addComponent<GuiUser>();
    user->icons = SpriteShapes::generate("Star")->texture;
    step();
    ASSERT_EQ(rec.calls().size(), 4u);
    const GuiCall* b = rec.find(GuiCallKind::Button, "Show Ad");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, (UiRect{10, 10, 250, 200}));
    EXPECT_EQ(b->style.alignment, Gui::skin().button.alignment);
    const GuiCall* area = rec.find(GuiCallKind::TextArea, "Click Here");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->rect, (UiRect{540, 50, 200, 30}));
    // This reference, like the pointers above, is into the recorded frame, so it is used up before
    // the next step replaces the calls.
    const GuiCall& tex = rec.calls().back();
    EXPECT_EQ(tex.kind, GuiCallKind::Texture);
    EXPECT_EQ(tex.textureId, user->icons->id());
    EXPECT_EQ(tex.uv, (UiRect{0, 0.5f, 1.f / 9, 0.5f}));

    // Input is queued ahead of the frame that consumes it. The press is matched by caption, which
    // is still "Show Ad" because presses is 0 when that frame draws.
    rec.pressNext("Show Ad");
    rec.typeNext("Hello");
    step();
    EXPECT_EQ(user->presses, 1);
    EXPECT_EQ(user->typed, "Hello");
    step();
    EXPECT_EQ(user->presses, 1) << "a scripted press happens once";
    EXPECT_NE(rec.find(GuiCallKind::Button, "Waiting..."), nullptr);
    EXPECT_EQ(rec.find(GuiCallKind::Button, "Show Ad"), nullptr) << "only this frame's calls are kept";
}

TEST_F(GuiFacade, SkinAndColourApplyToLaterCalls) {
    auto& rec = static_cast<RecordingGuiBackend&>(ui->guiBackend());
    auto skin = GuiSkin::parse(
        R"({"label": {"fontSize": 30, "textColor": [1, 0, 0], "alignment": "MiddleRight"}})", "big");
    // The frame is opened by hand instead of by stepping the engine, so the two labels below are
    // the frame's whole content.
    rec.beginFrame({1280, 720});
    Gui::setSkin(skin);
    Gui::setColor({1, 1, 1, 0.5f});
    Gui::label({0, 0, 10, 10}, "a");
    // A null skin brings back the default one. The colour is reset separately, because changing
    // the skin does not touch it.
    Gui::setSkin(nullptr);
    Gui::setColor({1, 1, 1, 1});
    Gui::label({0, 0, 10, 10}, "b");
    ASSERT_EQ(rec.calls().size(), 2u);
    EXPECT_EQ(rec.calls()[0].style.fontSize, 30);
    // The JSON gives three components, so alpha counts as 1; multiplied by the GUI colour {1, 1,
    // 1, 0.5} this becomes {1, 0, 0, 0.5}.
    EXPECT_EQ(rec.calls()[0].style.textColor, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(rec.calls()[0].style.alignment, TextAnchor::MiddleRight);
    EXPECT_EQ(rec.calls()[0].style.wordWrap, GuiSkin::defaultSkin().label.wordWrap)
        << "unset fields keep the default";
    EXPECT_EQ(rec.calls()[1].style.fontSize, GuiSkin::defaultSkin().label.fontSize);
}

TEST_F(GuiFacade, BadSkinFilesNameTheFieldAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* where;
    };
    // The large font size is 2^32 + 1, which would wrap to a plausible 1 if it were narrowed to 32
    // bits before its range was checked.
    for (Case k :
         {Case{R"({"labels": {}})", "at /labels"},
          Case{R"({"button": {"fontsize": 3}})", "at /button/fontsize"},
          Case{R"({"button": {"fontSize": 4294967297}})", "at /button/fontSize"},
          Case{R"({"box": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})", "at /: not valid JSON: the JSON nests deeper than 64"},
          Case{R"({"box": {"textColor": [1, 0]}})", "at /box/textColor"},
          Case{R"({"box": {"alignment": "Middle"}})", "at /box/alignment"},
          Case{R"({"box": {"padding": {"inner": 1}}})", "at /box/padding/inner"}, Case{"{", "at /"}}) {
        try {
            GuiSkin::parse(k.json, "menu");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << k.json << " was accepted";
        } catch (const std::runtime_error& e) {
            // A substring match, so a case may give just the start of the message, as "at /" does
            // for the unfinished "{".
            EXPECT_NE(std::string(e.what()).find(std::string("GuiSkin \"menu\" ") + k.where),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace mischief::test
