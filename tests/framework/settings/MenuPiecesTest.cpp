// The small menu pieces: the rewarded-video test button, the formation panel, the toggle mirror,
// the icon advert placer and the frame-rate component.
#include "framework/settings/FrameRate.h"
#include "framework/settings/GUIController.h"
#include "framework/settings/IconAdPosition.h"
#include "framework/settings/RewardedVideoButton.h"
#include "framework/settings/SettingsFixture.h"
#include "framework/settings/TogleHandler.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/RecordingGuiBackend.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiService.h"

namespace mischief::test {
namespace {

using MenuPieces = SettingsTest;

// The GUI backend records the calls drawn in each frame and presses a button by its label, so the
// test follows the video through the label, which changes from "Waiting..." to "Show Ad", and
// counts rewards by their log line.
TEST_F(MenuPieces, RewardedVideoButtonWaitsForAVideoAndRewardsOnlyAWatchedOne) {
    auto* gui = dynamic_cast<RecordingGuiBackend*>(&engine.service<UiService>()->guiBackend());
    ASSERT_NE(gui, nullptr);
    make("AdInitializer").addComponent<AdInitializer>();
    make("TestButton").addComponent<RewardedVideoButton>();
    step();
    const GuiCall* b = gui->find(GuiCallKind::Button, "Waiting...");
    ASSERT_NE(b, nullptr) << "no video is loaded yet";
    EXPECT_EQ(b->rect, (UiRect{10, 10, 250, 200}));

    // 1.6 simulated seconds are enough for a test video to load, and the 5.5 seconds after the
    // press let it play to its end, which the reward depends on.
    runFor(1.6f);
    ASSERT_NE(gui->find(GuiCallKind::Button, "Show Ad"), nullptr);
    gui->pressNext("Show Ad");
    runFor(5.5f);
    EXPECT_EQ(countLog("Incentivize User"), 1);

    // Skipped: no reward.
    runFor(1.6f);
    gui->pressNext("Show Ad");
    // One second is well short of the 5.5 given to the watched video, so this one is still running
    // and its Skip button can be clicked.
    runFor(1);
    click("AdInitializer/TestAds/RewardedVideo/Skip");
    // The log is not cleared in between, so the count is a running total: still 1 means the
    // skipped video added nothing.
    EXPECT_EQ(countLog("Incentivize User"), 1);
}

TEST_F(MenuPieces, FormationPanelCutsNineIconsInTwoRows) {
    auto* gui = dynamic_cast<RecordingGuiBackend*>(&engine.service<UiService>()->guiBackend());
    ASSERT_NE(gui, nullptr);
    auto* controller = make("Formations").addComponent<GUIController>();
    step();
    const FormationSwitchPanel& panel = *controller->formationHandler;
    ASSERT_TRUE(panel.hasIcons()) << "the resource texture gfx/Formations_296x32 is shipped";
    int imageButtons = 0;
    // Each comparison adds 0 or 1, so other kinds of GUI call in the same frame do not count.
    for (const GuiCall& c : gui->calls()) imageButtons += c.kind == GuiCallKind::ImageButton;
    EXPECT_EQ(imageButtons, FormationSwitchPanel::kIcons);
    // 32-pixel icons one pixel apart across 296 pixels; the active row above the inactive one.
    EXPECT_NEAR(panel.icon(8, true).x * 296, 8 * 33, 1e-3f);
    // Icon rectangles are fractions of the texture, hence the factor 296. The last icon starts at
    // 8 * 33 = 264 and ends at 264 + 32 = 296, exactly the right edge.
    EXPECT_NEAR(panel.icon(8, true).width * 296, 32, 1e-3f);
    EXPECT_GT(panel.icon(0, true).y, panel.icon(0, false).y);
}

TEST_F(MenuPieces, ToggleMirrorShowsOneObjectPerState) {
    SceneObject& on = make("OnPicture");
    SceneObject& off = make("OffPicture");
    SceneObject& t = make("Toggle");
    auto* toggle = t.addComponent<Toggle>();
    auto* mirror = t.addComponent<TogleHandler>();
    mirror->OnOn = &on;
    mirror->OnOff = &off;
    step();
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    toggle->setIsOn(false);
    step();
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // The off picture is unlinked while it shows, so the next change must skip the null and still
    // switch the other one on.
    mirror->OnOff = nullptr;  // each picture is optional
    toggle->setIsOn(true);
    step();
    EXPECT_TRUE(on.activeSelf());
}

TEST_F(MenuPieces, IconAdvertGoesWhereTheSceneMarksIt) {
    SceneObject& marker = make("IconAdPosition");
    marker.transform().setLocalPosition({120, -40, 0});
    SceneObject& icon = make("Icon");
    icon.addComponent<IconAdPosition>();
    step();
    EXPECT_EQ(icon.transform().localPosition(), (Vec3{120, -40, 0}));
    // The marker has to be gone before the second icon looks for one, hence a step between the
    // two. The second icon stands at 5, 5, 5 because a wrong reset to the origin would then show.
    engine.destroy(marker);
    step();
    SceneObject& other = make("Other");
    other.transform().setLocalPosition({5, 5, 5});
    other.addComponent<IconAdPosition>();
    step();
    EXPECT_EQ(other.transform().localPosition(), (Vec3{5, 5, 5})) << "no marker, no move";
}

TEST_F(MenuPieces, FrameRateAppliesItsFieldsAtStart) {
    auto* f = make("Pacing").addComponent<FrameRate>();
    // The fields are set before the first step, because the component reads them when it starts.
    f->vSync = vSyncCountType::HalfOfRefreshRate;
    f->TargetFrameRate = 30;
    step();
    EXPECT_EQ(QualitySettings::vSyncCount(), 2);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 30);
    // This one is in no scene, so it shows the plain member defaults.
    FrameRate defaults;
    EXPECT_EQ(defaults.vSync, vSyncCountType::DontvSync);
    EXPECT_EQ(defaults.TargetFrameRate, 60);
}

}  // namespace
}  // namespace mischief::test
