// The mission intro: interface and cameras put aside and restored, cuts on the timetable, typed
// lines, skip.
#include <string>
#include <vector>

#include "MissionsFixture.h"
#include "missions/intro/MissionStartAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "prank/TextCharacterByCharacterAppearance.h"

namespace mischief::test {
namespace {

// Builds a small scene in code (its own canvas, two cameras and an intro with a chosen number of
// shots), runs the engine past chosen moments, and checks what is on screen. build() comes first
// and leaves the intro object inactive, so a test can still change its fields before start()
// activates it and takes one step. The raw pointers refer to components of the latest build() and
// are overwritten by the next one. onScreen() reduces the intro cameras to one index, which the
// timetable checks compare.
class Intro : public MissionsTest {
  protected:
    // The scene's own interface and cameras, then the intro with `shots` cameras.
    void build(int shots, std::vector<float> timings, float duration,
               std::vector<std::string> lines = {"Go."}) {
        hud = make("Hud").addComponent<Canvas>();
        mainCam = make("MainCamera").addComponent<Camera>();
        offCam = make("MapCamera").addComponent<Camera>();
        offCam->setEnabled(false);

        SceneObject& o = hidden("Intro");
        intro = o.addComponent<MissionStartAnimation>();
        SceneObject& canvas = make("IntroCanvas", &o);
        introCanvas = canvas.addComponent<Canvas>();
        SceneObject& bar = make("BottomBar", &canvas);
        barImage = bar.addComponent<Image>();
        // The bar image, the label and the typing sound all begin switched off, so a later check
        // that finds them on proves the intro did it.
        barImage->setEnabled(false);
        SceneObject& help = make("HelpLabel", &canvas);
        help.setActive(false);
        intro->HelpLabel = help.addComponent<Text>();
        typewriter = help.addComponent<TextCharacterByCharacterAppearance>();
        typewriter->CharactersChangedPerSecond = 10;
        typewriter->bottomBar = &bar;
        typing = help.addComponent<AudioSource>();
        typing->setEnabled(false);
        SceneObject& skip = make("SkipButton", &canvas);
        skip.addComponent<Button>();
        intro->skipAnimBtn = &skip;
        // The canvas goes into ObjectsToEnable ahead of the rigs, so shot i sits at index i in
        // MissionStartCameras but is pushed one place later in ObjectsToEnable.
        intro->ObjectsToEnable.push_back(&canvas);
        for (int i = 0; i < shots; ++i) {
            SceneObject& rig = make("Shot" + std::to_string(i), &o);
            // Only the rig is inactive; the camera component on its child is left as created.
            // onScreen() therefore asks for isActiveAndEnabled(), which also depends on the rig.
            rig.setActive(false);
            SceneObject& cam = make("Camera", &rig);
            intro->MissionStartCameras.push_back(cam.addComponent<Camera>());
            intro->ObjectsToEnable.push_back(&rig);
        }
        intro->MissionStartCamerasSwitchTimings = std::move(timings);
        intro->AnimDuration = duration;
        intro->MissionStartObjectiveTexts = std::move(lines);
    }
    void start() {
        intro->object().setActive(true);
        step();
    }
    // Index of the one intro camera on screen, -1 for none.
    int onScreen() const {
        int found = -1;
        for (size_t i = 0; i < intro->MissionStartCameras.size(); ++i) {
            Camera* c = intro->MissionStartCameras[i].get();
            if (c->isActiveAndEnabled()) {
                // EXPECT lets the scan go on after a clash: with cameras 0 and 2 both live, the
                // failure is recorded and 2 is returned.
                EXPECT_EQ(found, -1) << "two intro cameras on screen";
                found = static_cast<int>(i);
            }
        }
        return found;
    }

    MissionStartAnimation* intro = nullptr;
    Canvas* hud = nullptr;
    Canvas* introCanvas = nullptr;
    Camera* mainCam = nullptr;
    Camera* offCam = nullptr;
    Image* barImage = nullptr;
    TextCharacterByCharacterAppearance* typewriter = nullptr;
    AudioSource* typing = nullptr;
};

TEST_F(Intro, PutsTheInterfaceAsideAndBringsItBack) {
    // Two shots with one timing give a single cut at 2 s, and the wait of 5.1 s ends just past the
    // 5 s duration.
    build(2, {2}, 5);
    start();
    EXPECT_EQ(hud->targetDisplay, 1);
    EXPECT_EQ(introCanvas->targetDisplay, 0);
    EXPECT_FALSE(mainCam->enabled());
    EXPECT_TRUE(barImage->enabled());
    EXPECT_TRUE(typing->enabled());
    EXPECT_TRUE(intro->HelpLabel->object().activeSelf());
    EXPECT_EQ(onScreen(), 0);
    EXPECT_TRUE(log.contains("Mission Start Animation 1Intro"));
    EXPECT_TRUE(log.contains("Mission Start Animation 3"));
    wait(5.1f);
    EXPECT_EQ(hud->targetDisplay, 0);
    EXPECT_TRUE(mainCam->enabled());
    EXPECT_FALSE(offCam->enabled());  // disabled before the intro, disabled after it
    EXPECT_FALSE(introCanvas->object().activeSelf());
    EXPECT_EQ(onScreen(), -1);
}

TEST_F(Intro, CutsFollowTheShotDurations) {
    struct Case {
        int cameras;
        std::vector<int> shotAt;  // camera on screen at 1, 3, 6 and 9.5 s
    };
    // Timings are lengths, not moments: 2, 3 and 4 put the cuts at 2, 5 and 9 s, so samples at 1,
    // 3, 6 and 9.5 s see shots 0, 1, 2 and 3. With three cameras the third timing has no shot to
    // cut to, and shot 2 stays. The duration of 20 s keeps the end of the intro out of the way.
    const Case cases[] = {{4, {0, 1, 2, 3}}, {3, {0, 1, 2, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameras);
        build(c.cameras, {2, 3, 4}, 20);
        start();
        std::vector<int> seen;
        float now = 0;
        for (float at : {1.f, 3.f, 6.f, 9.5f}) {
            // wait() takes a span, so the moments become waits of 1, 2, 3 and 3.5 s.
            wait(at - now);
            now = at;
            seen.push_back(onScreen());
        }
        EXPECT_EQ(seen, c.shotAt);
        // The next build() adds its objects to the same engine, so this intro has to go first or
        // it would keep running beside the new one.
        engine.destroy(intro->object());
        step();
    }
}

TEST_F(Intro, SkipRestoresAtOnceAndTheScheduledEndStillComes) {
    build(3, {2, 3}, 10);
    start();
    wait(1);
    intro->skipAnimBtn->getComponent<Button>()->press();  // the shipped scenes tap it for real
    EXPECT_EQ(hud->targetDisplay, 0);
    EXPECT_TRUE(mainCam->enabled());
    EXPECT_EQ(onScreen(), -1);
    EXPECT_FALSE(intro->isInvoking("SwitchToNextCamera"));
    // 1 + 4.5 = 5.5 s, which is past both cuts of the timetable, at 2 and 5 s.
    wait(4.5f);
    EXPECT_EQ(onScreen(), -1);  // no cut after the skip
    // The skip has already restored this camera, so it is turned off by hand to make the later
    // restore visible. The clock then reaches 10.5 s, past the duration of 10.
    mainCam->setEnabled(false);
    wait(5);
    EXPECT_TRUE(mainCam->enabled());  // the end at AnimDuration puts the cameras back once more
}

TEST_F(Intro, LinesFollowEachOtherFiveSecondsApartAndTheTypingSoundEnds) {
    build(1, {}, 30, {"One", "Two", "Six"});
    intro->NextHelpTextDelay = 5;
    start();
    // Ten characters a second: "One" is whole after 0.3 s; the next line starts 5 s later.
    wait(0.35f);
    EXPECT_EQ(intro->HelpLabel->text(), "One");
    wait(4.9f);
    EXPECT_EQ(intro->HelpLabel->text(), "One");
    wait(0.2f);
    EXPECT_EQ(intro->CurrentHelpTextIndex, 1);
    wait(0.35f);
    EXPECT_EQ(intro->HelpLabel->text(), "Two");
    // The delay counts from the end of a line: "One" is whole at 0.3 s, "Two" runs from 5.3 to 5.6
    // and "Six" from 10.6 to 10.9. This check falls at about 11.2 s, and the next at about 16.3,
    // after the last delay ends at 15.9.
    wait(5.4f);
    EXPECT_EQ(intro->HelpLabel->text(), "Six");
    EXPECT_TRUE(typing->enabled());
    wait(5.1f);
    EXPECT_FALSE(typing->enabled());
    EXPECT_EQ(intro->HelpLabel->text(), "Six");  // the last line stays
}

TEST_F(Intro, WithoutATypewriterTheCinematicStillRuns) {
    build(2, {1}, 3);
    intro->HelpLabel->object().setActive(true);
    // Only the typewriter component goes; the label and its Text stay, so the log line is about
    // the missing component and not a missing label. This has to happen before start(), while the
    // intro has yet to run.
    engine.destroy(*typewriter);
    step();
    start();
    EXPECT_TRUE(
        log.contains("MissionStartAnimation on 'Intro': HelpLabel carries no "
                     "TextCharacterByCharacterAppearance; the intro lines are not typed"));
    wait(3.1f);
    EXPECT_TRUE(mainCam->enabled());
}

}  // namespace
}  // namespace mischief::test
