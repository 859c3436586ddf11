// The settings panel of the shipped menus: sound switch, volumes, quality, click sounds and links.
#include <cmath>
#include <optional>

#include "framework/base/LinkNotice.h"
#include "framework/settings/NumberText.h"
#include "framework/settings/SettingsFixture.h"
#include "framework/settings/SliderValueText.h"
#include "framework/settings/SocailManager.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace mischief::test {
namespace {

// Each case writes one value under both volume keys and starts the menu on it, then compares the
// mixer, the slider and the log. The value's type matters as much as its number, so the table
// holds an int, floats and a text.
TEST_F(SettingsTest, StoredVolumesReachTheMixerGroupsAndBadOnesFallBackToFull) {
    struct Case {
        const char* what;
        // An empty optional keeps "never written" apart from a stored value: both a missing key
        // and a bad value give full volume, but only the bad value warns.
        std::optional<PrefValue> stored;  // empty: never written
        float volume;
        bool warns;
    };
    // Keys are never deleted, so the never-written case comes first.
    const Case cases[] = {
        {"never written", std::nullopt, 1, false},
        {"half", 0.5f, 0.5f, false},
        {"silent", 0.0f, 0, false},
        {"a whole 1", 1, 1, false},
        {"above 1", 1.7f, 1, true},
        {"below 0", -0.2f, 1, true},
        {"a text", std::string("loud"), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        // Cleared after the relaunch, so a warning left by the previous case cannot satisfy this
        // one.
        log.clear();
        if (c.stored) {
            // Written between the relaunch and the load, because the stored volumes are applied as
            // the menu loads.
            engine.prefs().set("BackgroundMusicVolume", *c.stored);
            engine.prefs().set("EffectsVolume", *c.stored);
        }
        loadMainMenuWithoutDialogs();
        EXPECT_NEAR(groupGain("Music"), c.volume, 1e-4f);
        EXPECT_NEAR(groupGain("Effects"), c.volume, 1e-4f);
        EXPECT_NEAR(groupGain("UI"), c.volume, 1e-4f) << "the click sounds are effects too";
        EXPECT_FLOAT_EQ(at(card("MusicSlider")).getComponent<Slider>()->value(), c.volume);
        // Compared for equality, so a good value must also stay quiet: 0 is a valid silence and
        // gives no warning, while 1.7 gives one and plays at 1.
        EXPECT_EQ(warned("BackgroundMusicVolume holds no volume"), c.warns);
        EXPECT_EQ(warned("EffectsVolume holds no volume"), c.warns);
        // The 2 belongs to the message and the number follows it directly: a stored 0.5 logs
        // "Geting Camera Far Setings 20.5". The spelling has to match the logged text letter for
        // letter.
        EXPECT_TRUE(log.contains("Geting Camera Far Setings 2" + defaultNumberText(c.volume)));
    }
}

TEST_F(SettingsTest, DraggingAVolumeSliderMovesItsLabelTheKeyAndTheMixer) {
    openSettings();
    const UiRect track = screenRectOf(card("MusicSlider"));
    auto* label = at(card("MusicValue")).getComponent<Text>();
    EXPECT_EQ(label->text(), "1");
    const float y = track.center().y;
    // The finger goes down at 90% of the track and lifts at 25%, so a slider that only took the
    // press would end near 0.9 and fail.
    drag({track.x + track.width * 0.9f, y}, {track.x + track.width * 0.25f, y});
    const float v = at(card("MusicSlider")).getComponent<Slider>()->value();
    // Only this check allows for the inexact landing point. The key, the mixer and the label are
    // then compared with the slider's own value, so they must agree with it and not merely lie
    // near 0.25.
    EXPECT_NEAR(v, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(engine.prefs().getFloat("BackgroundMusicVolume"), v);
    EXPECT_NEAR(groupGain("Music"), v, 1e-4f);
    EXPECT_NEAR(groupGain("Effects"), 1, 1e-4f) << "only the music moved";
    EXPECT_EQ(label->text(), defaultNumberText(v)) << "the label follows the drag while it shows";
    EXPECT_TRUE(log.contains("Seting Camera Far Setings " + defaultNumberText(v)));

    // Down to nothing: the group is silent, not just quiet.
    drag({track.x + track.width * 0.25f, y}, {track.x - 30, y});
    // An exact comparison, unlike the others: the finger ends 30 pixels left of the track, the
    // value stops at 0 and no trace of gain may remain.
    EXPECT_EQ(groupGain("Music"), 0);
    EXPECT_EQ(label->text(), "0");
}

// The "Sound" key is inverted: 0 means on and 1 means off. A missing key is written as 0 on the
// first launch.
TEST_F(SettingsTest, SoundOffSilencesEverySourceAndSurvivesARelaunch) {
    openSettings();
    EXPECT_TRUE(engine.prefs().hasKey("Sound"));
    EXPECT_EQ(engine.prefs().getInt("Sound"), 0) << "a first launch writes sound on";
    EXPECT_TRUE(at(card("SoundOn")).activeSelf());
    EXPECT_FALSE(at(card("SoundOff")).activeSelf());
    // A voice counts as audible while it is unfinished and has gain, so music that runs on at zero
    // gain counts as silent.
    auto anyAudible = [&] {
        for (const auto& [id, v] : device().voices())
            if (!v.finished && v.params.gain > 0) return true;
        return false;
    };
    ASSERT_TRUE(anyAudible()) << "the menu music plays";

    click(card("SoundOn"));  // shows "ON"; a tap turns sound off
    step();
    EXPECT_FALSE(anyAudible());
    EXPECT_EQ(engine.prefs().getInt("Sound"), 1);
    EXPECT_TRUE(at(card("SoundOff")).activeSelf());
    EXPECT_FALSE(at(card("SoundOn")).activeSelf());

    relaunch();
    // The relaunch itself puts the listener back to 1, so the 0 found after the load can only come
    // from the stored key.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    loadMainMenuWithoutDialogs();
    step();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0) << "the game starts silent";
    EXPECT_FALSE(anyAudible());
    // The panel is still closed here. The check works because activeSelf ignores inactive parents,
    // but the tap below needs the panel opened first.
    EXPECT_TRUE(at(card("SoundOff")).activeSelf());

    click("Canvas/Settings");
    click(card("SoundOff"));
    step();
    EXPECT_TRUE(anyAudible());
    EXPECT_EQ(engine.prefs().getInt("Sound"), 0);
}

TEST_F(SettingsTest, QualityLevelChangesTheRendererAndSurvivesARelaunch) {
    openSettings();
    auto* dropdown = at(card("Quality")).getComponent<Dropdown>();
    EXPECT_EQ(dropdown->options, QualitySettings::names()) << "the list is the platform's";
    EXPECT_EQ(QualitySettings::getQualityLevel(), 1) << "a first launch takes the default level";
    EXPECT_EQ(engine.prefs().getInt("QualityLevel"), 1);
    EXPECT_GT(QualitySettings::current().shadowMapSize, 0);

    click(card("Quality"));
    ASSERT_TRUE(dropdown->isExpanded());
    // The entries are looked up only after the dropdown has been expanded, and the entry's own
    // path is then used for the click.
    click(dropdown->list()->transform().find("Dropdown List/Item 0")->object().path());
    EXPECT_EQ(QualitySettings::getQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::current().shadowMapSize, 0) << "the lowest level draws no shadows";
    EXPECT_EQ(engine.prefs().getInt("QualityLevel"), 0);
    EXPECT_EQ(dropdown->captionText->text(), "Very Low");

    relaunch();
    // Level 3 differs from the stored 0, so the next check proves that loading the menu applied
    // the stored level.
    EXPECT_EQ(QualitySettings::getQualityLevel(), 3) << "a new process starts at the platform's level";
    loadMainMenuWithoutDialogs();
    EXPECT_EQ(QualitySettings::getQualityLevel(), 0) << "the stored level is applied at start";

    // A stored 3 selects entry 3; a level the platform does not have gives the default, loudly.
    struct Case {
        PrefValue stored;
        int level;
        bool warns;
    };
    // 17 and -2 lie outside the list. The text and 2.0f have the wrong type: even though 2 would
    // be a valid level, a float is refused and level 1 is used.
    for (const Case& c : {Case{3, 3, false}, Case{17, 1, true}, Case{-2, 1, true},
                          Case{std::string("High"), 1, true}, Case{2.0f, 1, true}}) {
        relaunch();
        log.clear();
        engine.prefs().set("QualityLevel", c.stored);
        loadMainMenuWithoutDialogs();
        EXPECT_EQ(QualitySettings::getQualityLevel(), c.level);
        EXPECT_EQ(at(card("Quality")).getComponent<Dropdown>()->value(), c.level);
        // A bad value does not stay in the preferences: a stored 17 is replaced by 1.
        EXPECT_EQ(engine.prefs().getInt("QualityLevel"), c.level) << "the level in use is written back";
        EXPECT_EQ(warned("QualityLevel holds no quality level"), c.warns);
    }
}

TEST_F(SettingsTest, FrameRateChoiceSetsThePacingAndSurvivesARelaunch) {
    openSettings();
    auto* dropdown = at(card("FrameRate")).getComponent<Dropdown>();
    EXPECT_EQ(dropdown->options, (std::vector<std::string>{"30 FPS", "60 FPS"}));
    EXPECT_EQ(dropdown->captionText->text(), "60 FPS") << "without a choice the game's rate";
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    // Unlike the quality level, the default rate is not written, so the key exists only once the
    // player has chosen.
    EXPECT_FALSE(engine.prefs().hasKey("TargetFrameRate"));

    click(card("FrameRate"));
    click(dropdown->list()->transform().find("Dropdown List/Item 0")->object().path());
    EXPECT_EQ(engine.prefs().getInt("TargetFrameRate"), 30);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 30);
    // The sync count follows the choice: 60 FPS goes with 1 and 30 FPS with 2, as on a 60 Hz
    // screen every second refresh gives 60 / 2 = 30.
    EXPECT_EQ(QualitySettings::vSyncCount(), 2) << "a synced game shows every second refresh";

    relaunch();
    loadMainMenuWithoutDialogs();
    EXPECT_EQ(QualitySettings::targetFrameRate(), 30);
    EXPECT_EQ(QualitySettings::vSyncCount(), 2);

    relaunch();
    // 45 is a valid number but not one of the two entries, so it warns and falls back to 60 with a
    // sync count of 1.
    engine.prefs().setInt("TargetFrameRate", 45);
    loadMainMenuWithoutDialogs();
    EXPECT_TRUE(warned("TargetFrameRate holds no frame rate the settings offer"));
    EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
}

TEST_F(SettingsTest, ControlsHelpShowsWhileItsToggleIsOn) {
    openSettings();
    SceneObject& help = at(card("ControlsHelp"));
    EXPECT_FALSE(help.activeSelf());
    click(card("Buttons/Controls"));
    step();
    EXPECT_TRUE(help.activeSelf());
    click(card("ControlsHelp/GotIt"));
    step();
    EXPECT_FALSE(help.activeSelf());
    // The help's own button must switch the toggle off too. If it only hid the help, the next tap
    // on Controls would turn the toggle off and show nothing.
    EXPECT_FALSE(at(card("Buttons/Controls")).getComponent<Toggle>()->isOn());
    // The panel closes and opens again as it was left.
    click(card("Buttons/Done"));
    EXPECT_FALSE(at("SettingsPanel/Panel").activeSelf());
    click("Canvas/Settings");
    EXPECT_TRUE(at("SettingsPanel/Panel").activeSelf());
}

TEST_F(SettingsTest, EveryControlOfTheShippedMenusClicks) {
    for (const char* scene : {"MainMenu", "LevelSelection", "startMenu", "Store", "GamePlay"}) {
        SCOPED_TRACE(scene);
        // The menu is loaded first in each round, which also sets the flags that keep dialogs
        // away, and the scene under test then replaces it.
        loadMainMenuWithoutDialogs();
        load(scene);
        int controls = 0;
        engine.forEachObject(true, [&](SceneObject& o) {
            if (!o.getComponent<Button>() && !o.getComponent<Toggle>() && !o.getComponent<Dropdown>()) return;
            // rfind with position 0 matches only at the start of the path, so it is a prefix test.
            if (o.path().rfind("AdInitializer", 0) == 0) return;  // the test adverts' own controls
            ++controls;
            // Looked up by its name, so the test needs no header for the component.
            EXPECT_NE(o.getComponent(std::string_view("ButtonClickSound")), nullptr) << o.path();
        });
        // Without this a scene with no controls at all would pass.
        EXPECT_GT(controls, 0);
    }
    // A tap is heard, also from a button that hides itself in its own click.
    loadMainMenuWithoutDialogs();
    device().clearHistory();
    click("Canvas/Settings");
    EXPECT_EQ(timesPlayed("Canvas/Settings", "button_click"), 1);
    click(card("Buttons/Done"));
    // Done hides the panel it sits on, so its sound has to come from another object that stays
    // active. The Settings button stays visible and plays its own.
    EXPECT_EQ(timesPlayed("UIClickSounds", "button_click"), 1);
}

TEST_F(SettingsTest, LinkButtonsOpenTheirLinkOrSayPlainlyThatThereIsNone) {
    loadMainMenuWithoutDialogs();
    click("Canvas/Links/MoreApps");
    EXPECT_TRUE(log.contains("Would open URL https://play.google.com/store/apps/developer?id=Example+Games"));
    EXPECT_EQ(find(LinkNotice::kObjectName), nullptr);

    AdInitializer::SelectedBrand.FB_URL.clear();
    click("Canvas/Links/Facebook");
    SceneObject* notice = find(LinkNotice::kObjectName);
    ASSERT_NE(notice, nullptr) << "the player is told";
    EXPECT_EQ(notice->getComponentInChildren<Text>()->text(), "No Facebook link is configured.");

    // Only web addresses go to the browser; the notice goes away on its own, paused or not.
    auto* social = at("SettingsPanel/Logic").getComponent<SocailManager>();
    log.clear();
    social->openThisLink("file:///etc/passwd");
    // The notice is looked up again after this step, not reused, because the earlier pointer
    // belongs to the Facebook notice. The different text proves that the new message is showing.
    step();
    EXPECT_TRUE(warned("Refused to open"));
    EXPECT_FALSE(log.contains("Would open URL file:///etc/passwd"));
    notice = find(LinkNotice::kObjectName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getComponentInChildren<Text>()->text(), "The web link cannot be opened.");
    // With the time scale at 0 scaled time stands still, so the notice disappears within the three
    // seconds only if it counts real time.
    engine.time().setTimeScale(0);
    runFor(3);
    EXPECT_EQ(find(LinkNotice::kObjectName), nullptr);
}

TEST_F(SettingsTest, SliderLabelShowsPrefixValueAndPostfix) {
    SceneObject& bar = make("Bar");
    auto* slider = bar.addComponent<Slider>();
    SceneObject& label = make("Label");
    label.addComponent<Text>();
    auto* text = label.addComponent<SliderValueText>();
    text->Prefix = "Volume ";
    text->Postfix = " of 1";
    text->SliderValue = slider;
    slider->setValue(0.75f);
    step();
    EXPECT_EQ(label.getComponent<Text>()->text(), "Volume 0.75 of 1");
    // No step follows this change, so the label has to update from the slider's change itself. The
    // first value was set before the component had started and needed one.
    slider->setValue(0.333333f);
    EXPECT_EQ(label.getComponent<Text>()->text(), "Volume 0.33 of 1");
    // Numbers are shown with at most two decimals and no trailing zeros: 0.333333 becomes 0.33 and
    // 1 stays "1". -0.001 rounds to zero and must lose its minus sign.
    for (auto [v, s] : {std::pair{1.f, "1"}, {0.f, "0"}, {0.05f, "0.05"}, {0.5f, "0.5"}, {-0.001f, "0"}})
        EXPECT_EQ(defaultNumberText(v), s) << v;
}

}  // namespace
}  // namespace mischief::test
