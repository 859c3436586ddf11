// The colour theme: a selector publishes four colours to the preferences, themed controls paint
// themselves with them every frame, in this scene and every later one.
#include <cmath>
#include <functional>

#include "framework/base/LinkNotice.h"
#include "framework/settings/SettingsFixture.h"
#include "framework/theme/UI_ColorApply.h"
#include "framework/theme/UI_ColorSelector.h"
#include "framework/theme/UI_Palette.h"
#include "framework/theme/UI_ThemePicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mischief::test {
namespace {

using Theme = SettingsTest;

// In order: main colour, secondary colour, text colour and secondary text colour. The four differ
// from one another, so a control painted from the wrong one fails, and the alphas 0.8 and 0.5 show
// whether the fourth channel is carried along too.
const UI_ColorBlock kBlock{
    {0.9f, 0.1f, 0.2f, 1}, {0.1f, 0.2f, 0.3f, 0.8f}, {0.2f, 0.4f, 0.6f, 0.5f}, {1, 1, 0, 1}};

// The selector writes the block to the preferences and the appliers read it back from there, so
// the colours expected below have gone through storage rather than from component to component.
TEST_F(Theme, ControlsPaintThemselvesFromThePublishedColours) {
    make("Selector").addComponent<UI_ColorSelector>()->SelectedColorBlock = kBlock;
    auto themed = [&](const char* name, ContentType type, bool inverted, bool button, bool image, bool text) {
        SceneObject& o = make(name);
        if (image) o.addComponent<Image>()->color = {0.5f, 0.5f, 0.5f, 1};
        if (button) o.addComponent<Button>();
        if (text) o.addComponent<Text>();
        auto* a = o.addComponent<UI_ColorApply>();
        a->Type = type;
        a->Inverted = inverted;
        return &o;
    };
    SceneObject* mainButton = themed("MainButton", ContentType::Main, true, true, true, true);
    SceneObject* secondButton = themed("SecondButton", ContentType::Secondary, false, true, false, false);
    SceneObject* panel = themed("Panel", ContentType::Secondary, false, false, true, false);
    SceneObject* invertedImage = themed("Inverted", ContentType::Main, true, false, true, false);
    SceneObject* label = themed("Label", ContentType::Secondary, false, false, false, true);
    SceneObject* invertedLabel = themed("InvertedLabel", ContentType::Main, true, false, false, true);
    step(2);  // published in one frame, read in the next at the latest

    // MainButton is made with Inverted on, yet its states are expected in the plain theme colours:
    // inversion reaches the text on it and not the button's colour states.
    const ColorBlock& m = mainButton->getComponent<Button>()->colors;
    expectColor(m.normalColor, kBlock.MainColor, "main normal");
    expectColor(m.highlightedColor, kBlock.MainColor, "main highlighted");
    // The pressed state takes the opposite colour of the pair: secondary on a main button, main on
    // a secondary one.
    expectColor(m.pressedColor, kBlock.SecondaryColor, "main pressed");
    expectColor(mainButton->getComponent<Image>()->color, {0.5f, 0.5f, 0.5f, 1},
                "a button's image keeps its colour: only the colour states change");
    // Red, green and blue each become one minus themselves: the text colour 0.2, 0.4, 0.6 turns
    // into 0.8, 0.6, 0.4, while alpha 0.5 is left as it is.
    expectColor(mainButton->getComponent<Text>()->color, {0.8f, 0.6f, 0.4f, 0.5f},
                "inverting keeps the alpha");
    const ColorBlock& s = secondButton->getComponent<Button>()->colors;
    expectColor(s.normalColor, kBlock.SecondaryColor, "secondary normal");
    expectColor(s.pressedColor, kBlock.MainColor, "secondary pressed");
    expectColor(panel->getComponent<Image>()->color, kBlock.SecondaryColor, "panel");
    expectColor(invertedImage->getComponent<Image>()->color, {0.1f, 0.9f, 0.8f, 1}, "inverted image");
    // For a text the type picks between the two text colours: Secondary takes the fourth colour of
    // the block, Main the third.
    expectColor(label->getComponent<Text>()->color, kBlock.SecondaryTextColor, "secondary text");
    expectColor(invertedLabel->getComponent<Text>()->color, {0.8f, 0.6f, 0.4f, 0.5f}, "inverted main text");

    // A key is the colour's field name followed by the channel letter, which makes 4 times 4, or
    // 16 keys.
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("MainColorR"), 0.9f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("SecondaryColorA"), 0.8f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("SecondaryTextColorB"), 0);
    EXPECT_EQ(engine.prefs().all().size(), 16u) << "four keys per colour, and nothing else";
}

// The cases run one after another on the same selector, label and preferences, so each begins
// where the last one ended. The first gives the selector a new text colour; the next three disturb
// a key, the painted text or the applier's field and expect that colour to win again.
TEST_F(Theme, EveryChangeOfTheThemeOrOfAThemedControlShowsInTheNextFrames) {
    auto* selector = make("Selector").addComponent<UI_ColorSelector>();
    selector->SelectedColorBlock = kBlock;
    SceneObject& label = make("Label");
    label.addComponent<Text>();
    auto* apply = label.addComponent<UI_ColorApply>();
    step(2);
    struct Case {
        const char* change;
        std::function<void()> make;
        Color text;  // the label's colour two frames later
    };
    const Color other{0.3f, 0.3f, 0.3f, 1};
    // Order matters: the last case switches the selector off and nothing turns it on again, so a
    // case that relies on the theme being rewritten has to stand before it.
    const Case cases[] = {
        {"the selector's block", [&] { selector->SelectedColorBlock.TextColor = other; }, other},
        {"a key written by someone else: the selector writes its own again",
         [&] { engine.prefs().setFloat("TextColorR", 1.f); }, other},
        {"the control's colour set by game code", [&] { label.getComponent<Text>()->color = {0, 0, 0, 0}; }, other},
        {"the applier's colour field set by name", [&] { apply->TextColor = {0, 0, 0, 0}; }, other},
        {"the selector gone, a key written", [&] {
             // With the selector off nobody writes the theme back. The foreign red of 1 stays,
             // while green, blue and alpha keep the values the selector stored last, 0.3, 0.3 and
             // 1.
             selector->setEnabled(false);
             engine.prefs().setFloat("TextColorR", 1.f);
         },
         {1.f, other.g, other.b, other.a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        // One frame for the selector to publish and one for the applier to read, whichever of the
        // two runs first.
        step(2);
        expectColor(label.getComponent<Text>()->color, c.text, c.change);
        expectColor(apply->TextColor, c.text, "the field holds the theme as read");
    }
}

// No selector exists here, so the applier sees just what the test writes into the preferences and
// fills in the rest from the palette's defaults, channel by channel.
TEST_F(Theme, UnpublishedOrMalformedColoursFallBackToTheDefaultTheme) {
    const UI_ColorBlock& defaults = UI_Palette::get().defaults();
    SceneObject& o = make("Label");
    o.addComponent<Text>();
    o.addComponent<UI_ColorApply>();
    step();
    expectColor(o.getComponent<Text>()->color, defaults.TextColor, "before any theme was published");
    EXPECT_FALSE(warned("Theme colour key")) << "nothing published is no fault";

    struct Case {
        const char* what;
        PrefValue stored;
        float red;
        bool warns;
    };
    // A channel is accepted from 0 to 1 and may be stored as a whole number. 1.5 and -0.1 are not
    // clamped to the nearest limit but replaced by the default's red, as is a value that is no
    // number.
    for (const Case& c : {Case{"a number", 0.25f, 0.25f, false}, Case{"a whole 0", 0, 0, false},
                          Case{"above 1", 1.5f, defaults.TextColor.r, true},
                          Case{"below 0", -0.1f, defaults.TextColor.r, true},
                          Case{"a text", std::string("red"), defaults.TextColor.r, true}}) {
        SCOPED_TRACE(c.what);
        // The warning comes once and not once a frame, so what was already warned about has to be
        // forgotten, and the log emptied, before the next bad value of the same key can be counted
        // by itself.
        ThemeKeys::resetWarnings();
        log.clear();
        engine.prefs().set("TextColorR", c.stored);
        engine.prefs().setFloat("TextColorG", 0.5f);
        step(3);
        EXPECT_FLOAT_EQ(o.getComponent<Text>()->color.r, c.red);
        EXPECT_FLOAT_EQ(o.getComponent<Text>()->color.g, 0.5f) << "a good channel beside a bad one is kept";
        int warnings = 0;
        // The key is searched with its quotes, so a line about SecondaryTextColorR does not count
        // as one about TextColorR. Each match adds 1, as the comparison yields a bool.
        for (const auto& l : log.lines()) warnings += l.text.find("\"TextColorR\"") != std::string::npos;
        EXPECT_EQ(warnings, c.warns ? 1 : 0) << "one warning, not one a frame";
    }
}

TEST_F(Theme, AThemeChosenInTheMainMenuColoursTheLevelSelectionAndThePrankPauseMenu) {
    openSettings();
    const UI_Palette& palette = UI_Palette::get();
    // The result is a position in Themes, and the swatches are numbered by the same position. A
    // negative one means no such theme, hence the assertion before it is used as an index.
    const int candy = palette.find("Candy");
    ASSERT_GE(candy, 0);
    // Kept as a reference over the scene loads and the relaunch below, so it depends on the
    // palette and its Themes staying in place meanwhile.
    const UI_ColorBlock& c = palette.Themes[static_cast<size_t>(candy)].Colors;
    click(card("Swatch" + std::to_string(candy)));
    step();
    EXPECT_EQ(engine.prefs().getString("UITheme"), "Candy");
    EXPECT_TRUE(at(card("Swatch" + std::to_string(candy)) + "/Check").activeSelf());
    EXPECT_EQ(at(card("ThemeName")).getComponent<Text>()->text(), "Candy");
    expectColor(at("Canvas/Buttons/Start").getComponent<Button>()->colors.normalColor, c.MainColor,
                "menu play");
    expectColor(at(kCard).getComponent<Image>()->color, c.SecondaryColor, "settings card");

    // The level selection has no selector: it reads what the main menu stored.
    load("LevelSelection");
    expectColor(at("Canvas/SimpleButtons/Level1").getComponent<Button>()->colors.normalColor, c.MainColor,
                "level button");
    expectColor(at("Canvas/Back").getComponent<Button>()->colors.normalColor, c.SecondaryColor,
                "back button");
    expectColor(at("Canvas/Title").getComponent<Text>()->color, c.TextColor, "title on the background");

    // A later launch of the prank picks the theme up from the stored name.
    relaunch();
    engine.prefs().setInt("SelectedLevel", 0);
    load("GamePlay");
    click("Canvas/PauseButton");
    runFor(0.6f);  // the menu slides in
    expectColor(at("Canvas/PauseMenu/Panel").getComponent<Image>()->color, c.SecondaryColor, "pause panel");
    expectColor(at("Canvas/PauseMenu/Panel/ResumeButton").getComponent<Button>()->colors.normalColor,
                c.MainColor, "resume");
    expectColor(at("Canvas/PauseMenu/Panel/ResumeButton/Label").getComponent<Text>()->color, c.TextColor,
                "resume label");
    // The pause menu's settings open the same panel, in the same theme.
    click("Canvas/PauseMenu/Panel/SettingsButton");
    EXPECT_TRUE(at(kCard).activeInHierarchy());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0) << "the prank stays paused behind the settings";
    step();
    expectColor(at(kCard).getComponent<Image>()->color, c.SecondaryColor, "settings card in the prank");
}

// What the game builds while it runs (the store's product rows, the dialogs it puts up, the link
// notice) takes the theme the player chose, like the controls a scene file holds.
TEST_F(Theme, AThemeChosenInTheMainMenuColoursUiBuiltAtRunTime) {
    openSettings();
    const UI_Palette& palette = UI_Palette::get();
    const int daylight = palette.find("Daylight");
    ASSERT_GE(daylight, 0);
    // If Daylight were the default, controls that ignored the choice would show the expected
    // colours as well.
    ASSERT_NE(daylight, palette.DefaultTheme);
    const UI_ColorBlock& c = palette.Themes[static_cast<size_t>(daylight)].Colors;
    click(card("Swatch" + std::to_string(daylight)));
    click(card("Buttons/Done"));
    step();

    load("Store");
    step();
    SceneObject& list = at("Canvas/List");
    // Without rows the loop below would check nothing and the test would pass.
    ASSERT_GT(list.transform().childCount(), 0u) << "the product rows are built";
    int coinButtons = 0;
    for (Transform* row : list.transform().children()) {
        const std::string path = "Canvas/List/" + row->object().name();
        SCOPED_TRACE(path);
        expectColor(row->object().getComponent<Image>()->color, c.SecondaryColor, "row panel");
        expectColor(at(path + "/Name").getComponent<Text>()->color, c.SecondaryTextColor, "name on the row");
        // A product need not offer both buttons, so they are looked up with find and skipped when
        // absent. The counter makes sure that at least one coin button has been checked.
        if (SceneObject* buy = find(path + "/BuyCoins")) {
            ++coinButtons;
            expectColor(buy->getComponent<Button>()->colors.normalColor, c.MainColor, "buy button");
            expectColor(buy->getComponent<Button>()->colors.pressedColor, c.SecondaryColor, "buy pressed");
            expectColor(at(path + "/BuyCoins/Label").getComponent<Text>()->color, c.TextColor, "price");
        }
        if (SceneObject* buy = find(path + "/BuyDiamonds"))
            expectColor(buy->getComponent<Button>()->colors.normalColor, c.SecondaryColor, "second buy button");
    }
    EXPECT_GT(coinButtons, 0);

    // Dialogs put up at run time, and the notice a refused link shows.
    for (const char* dialog : {"DailyRewardDialogue", "RatingDialogue"}) {
        SCOPED_TRACE(dialog);
        SceneObject& d = engine.instantiate(engine.loader().prefab(dialog));
        // The dialog is created long after the theme was chosen; one frame lets its controls take
        // the stored colours.
        step();
        expectColor(d.transform().find("Card")->object().getComponent<Image>()->color, c.SecondaryColor, "card");
        expectColor(d.transform().find("Card/Title")->object().getComponent<Text>()->color, c.SecondaryTextColor,
                    "title on the card");
        engine.destroy(d);
        step();
    }
    LinkNotice::show(engine, "No link");
    step();
    expectColor(at("LinkNotice/Bar").getComponent<Image>()->color, c.SecondaryColor, "notice bar");
    expectColor(at("LinkNotice/Bar/Label").getComponent<Text>()->color, c.SecondaryTextColor, "notice text");
}

TEST_F(Theme, AStoredThemeThePaletteDoesNotHaveGivesTheDefault) {
    engine.prefs().setString("UITheme", "Neon");
    SceneObject& o = make("Picker");
    auto* selector = o.addComponent<UI_ColorSelector>();
    auto* picker = o.addComponent<UI_ThemePicker>();
    picker->Selector = selector;
    step();
    EXPECT_EQ(picker->CurrentTheme(), UI_Palette::get().DefaultTheme);
    EXPECT_EQ(selector->SelectedColorBlock, UI_Palette::get().defaults());
    EXPECT_TRUE(warned("no theme \"Neon\""));
    // 99 lies past the end of the palette. The call is refused with a warning and the stored name
    // stays what it was.
    picker->SelectTheme(99);
    EXPECT_TRUE(warned("UI_ThemePicker: no theme 99"));
    EXPECT_EQ(engine.prefs().getString("UITheme"), "Neon") << "a bad choice changes nothing";
    // Steps on from the theme in use, which is the default because Neon was not found, and wraps
    // at the end: with four themes and the default at 3, the next would be (3 + 1) % 4 = 0.
    picker->NextTheme();
    const int themes = static_cast<int>(UI_Palette::get().Themes.size());
    EXPECT_EQ(picker->CurrentTheme(), (UI_Palette::get().DefaultTheme + 1) % themes);
}

}  // namespace
}  // namespace mischief::test
