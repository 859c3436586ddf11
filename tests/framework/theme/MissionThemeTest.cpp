// The mission screens take the theme the player chose in the main menu: the mission selection and,
// in the mission scene, the objective card and the pause menu; the result titles keep their colours.
#include "framework/settings/SettingsFixture.h"
#include "framework/theme/UI_Palette.h"
#include "missions/progression/GameManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mischief::test {
namespace {

using MissionTheme = SettingsTest;

// The expected colours are read from the palette, not written out, so changing a palette value
// does not break the test, while a control that takes the wrong colour role does.
TEST_F(MissionTheme, AThemeChosenInTheMainMenuColoursTheMissionSelectionAndTheMissionMenus) {
    openSettings();
    const UI_Palette& palette = UI_Palette::get();
    const int daylight = palette.find("Daylight");
    // The result is used as an index after a cast to size_t, so a negative "not found" has to stop
    // the test here.
    ASSERT_GE(daylight, 0);
    ASSERT_NE(daylight, palette.DefaultTheme) << "the default theme would pass without any theming";
    // A reference into the palette, still used after the relaunch below, so the palette's themes
    // have to stay in place across it.
    const UI_ColorBlock& c = palette.Themes[static_cast<size_t>(daylight)].Colors;
    // Swatches are named by theme index: theme 2 would be "Swatch2".
    click(card("Swatch" + std::to_string(daylight)));
    click(card("Buttons/Done"));
    step();

    // Loaded in the same run, so this part shows that the choice carries over from one scene to
    // another.
    load("MissionSelection");
    step();
    const std::string first = "Canvas/Cards/Content/Mission1";
    expectColor(at(first).getComponent<Button>()->colors.normalColor, c.SecondaryColor, "mission card");
    expectColor(at(first).getComponent<Button>()->colors.pressedColor, c.MainColor, "card pressed");
    // Text takes its colour from what it lies on: SecondaryTextColor on cards and panels,
    // TextColor on the background and on MainColor buttons such as Resume.
    expectColor(at(first + "/Face/Title").getComponent<Text>()->color, c.SecondaryTextColor, "name on the card");
    expectColor(at("Canvas/Title").getComponent<Text>()->color, c.TextColor, "title on the background");
    expectColor(at("Canvas/BackButton").getComponent<Button>()->colors.normalColor, c.SecondaryColor, "back");

    // The relaunch clears the class-wide state and the main menu is not loaded again, so the
    // mission scene must get the theme from the preferences by itself.
    relaunch();
    load("Missions");
    click("MissionLevel0/Intro/IntroCanvas/SkipButton");
    step(2);
    ASSERT_TRUE(at("Canvas/ObjectivePanel").activeInHierarchy()) << "the objective card follows the intro";
    expectColor(at("Canvas/ObjectivePanel").getComponent<Image>()->color, c.SecondaryColor, "objective card");
    expectColor(at("Canvas/ObjectivePanel/ObjectiveText").getComponent<Text>()->color, c.SecondaryTextColor,
                "objective line");
    expectColor(at("Canvas/ObjectivePanel/ReadyButton").getComponent<Button>()->colors.normalColor, c.MainColor,
                "got it");

    click("Canvas/PauseButton");
    step();
    ASSERT_TRUE(at("Canvas/PauseMenu").activeInHierarchy());
    expectColor(at("Canvas/PauseMenu/Panel").getComponent<Image>()->color, c.SecondaryColor, "pause panel");
    expectColor(at("Canvas/PauseMenu/Panel/Title").getComponent<Text>()->color, c.SecondaryTextColor, "paused");
    expectColor(at("Canvas/PauseMenu/Panel/ResumeButton").getComponent<Button>()->colors.normalColor, c.MainColor,
                "resume");
    expectColor(at("Canvas/PauseMenu/Panel/ResumeButton/Label").getComponent<Text>()->color, c.TextColor,
                "resume label");
    expectColor(at("Canvas/PauseMenu/Panel/MenuButton").getComponent<Button>()->colors.normalColor,
                c.SecondaryColor, "menu");

    // A result keeps its own title colour, the rest of its panel takes the theme.
    click("Canvas/PauseMenu/Panel/ResumeButton");
    // The failure is triggered directly, without playing the mission, and only after Resume has
    // closed the pause menu.
    engine.findObjectOfType<GameManager>()->levelFailed();
    step();
    expectColor(at("Canvas/LevelFailedMenu/Panel").getComponent<Image>()->color, c.SecondaryColor, "failed panel");
    // 0x6b / 255 is about 0.42 and 0x5e / 255 about 0.37, written as fractions to stay within the
    // tolerance of 1e-5.
    expectColor(at("Canvas/LevelFailedMenu/Panel/Title").getComponent<Text>()->color, Color{1, 0x6b / 255.f, 0x5e / 255.f, 1},
                "the failure's red title");
}

}  // namespace
}  // namespace mischief::test
