// The shipped menus with their settings panel, and a relaunch: the preferences stay (they are the
// installation), everything class-wide and the live mixer start over as in a new process.
#pragma once

#include <string>

#include "framework/FrameworkFixture.h"
#include "framework/ads/AdInitializer.h"
#include "framework/theme/ThemeKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace mischief::test {

class SettingsTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ThemeKeys::resetWarnings();
    }

    // Ends the run and starts the game again on the same preferences.
    void relaunch() {
        for (auto& o : engine.persistentScene().objects())
            if (!o->isDestroyed() && !o->transform().parent()) engine.destroy(*o);
        step();
        resetFrameworkState();
        ThemeKeys::resetWarnings();
        AudioListener::setVolume(1);
        for (const char* p : {"MusicVolume", "EffectsVolume"}) mixer().clearFloat(p);
    }
    // The main menu without the first launch's dialogs or the rate-us dialog over it.
    void loadMainMenuWithoutDialogs() {
        VAROApplication::MainMenuDisplayCount = 0;
        skipFirstLaunchDialogs();
        AdInitializer::DailyRewardCheck = true;  // nor the daily reward dialog
        load("MainMenu");
    }
    void openSettings() {
        loadMainMenuWithoutDialogs();
        click("Canvas/Settings");
        ASSERT_TRUE(at(kCard).activeInHierarchy()) << "the settings panel opens";
    }

    // A finger pressed at `from`, moved to `to` and lifted, a frame each.
    void drag(Vec2 from, Vec2 to) {
        engine.input().touchEvent(0, from, TouchPhase::Began);
        step();
        engine.input().touchEvent(0, to, TouchPhase::Moved);
        step();
        engine.input().touchEvent(0, to, TouchPhase::Ended);
        step();
    }
    UiRect screenRectOf(const std::string& path) {
        return at(path).getComponent<RectTransform>()->screenRect();
    }

    const AudioMixer& mixer() { return engine.service<AudioService>()->mainMixer(); }
    float groupGain(const char* group) { return mixer().groupGain(mixer().findGroup(group)); }
    NullAudioDevice& device() { return *engine.service<AudioService>()->nullDevice(); }
    int timesPlayed(const std::string& owner, const std::string& clip) {
        int n = 0;
        for (const auto& s : device().history()) n += s.owner == owner && s.clip == clip;
        return n;
    }
    bool warned(const std::string& part) const {
        for (const auto& l : log.lines())
            if (l.level == LogLevel::Warning && l.text.find(part) != std::string::npos) return true;
        return false;
    }

    static constexpr const char* kCard = "SettingsPanel/Panel/Card";
    std::string card(const std::string& child) const { return std::string(kCard) + "/" + child; }
};

// Colours match to the last bit a float keeps of a palette file's value.
inline void expectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace mischief::test
