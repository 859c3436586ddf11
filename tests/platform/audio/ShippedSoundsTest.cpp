// The sounds and the mixer we ship: every definition renders audibly, the main mixer exposes the menu
// volumes, and bad mixer files are rejected with file and JSON path.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/ExpectLoadError.h"
#include "core/SceneLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

namespace mischief::test {

namespace fs = std::filesystem;

// Every definition we ship renders, is audible and stays inside full scale; loops are exactly as
// long as they say, so they repeat without drift.
TEST(ShippedSounds, EveryDefinitionRendersAudibly) {
    // Filled from the file names during the walk, then searched by the list of needed clips
    // further down.
    std::set<std::string> names;
    // Only the top level of the folder is walked, so a new definition placed there is tested with
    // no change here, while one in a subfolder is not.
    for (const auto& e : fs::directory_iterator(fs::path(MISCHIEF_ASSETS) / "sounds")) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        names.insert(name);
        SCOPED_TRACE(name);
        std::shared_ptr<const AudioClip> clip;
        // Loading can fail in two ways: a broken definition throws and an unknown name gives null,
        // so both are checked. Either one ends the whole test, because the checks after it need a
        // clip.
        ASSERT_NO_THROW(clip = AudioClip::load(MISCHIEF_ASSETS, name));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LE(clip->length(), 40.f);
        // The lower bound catches a definition that renders but can hardly be heard. The upper one
        // is full scale, so a clip sitting exactly at 1 still passes.
        EXPECT_GT(clip->peak(), 0.2f);
        EXPECT_LE(clip->peak(), 1.f);
    }

    // The clips scenes and prefabs name; each must exist.
    const char* needed[] = {"footsteps",
                            "land",
                            "body_fall",
                            "thud",
                            "pickup",
                            "coin",
                            "reward",
                            "door_open",
                            "door_close",
                            "door_creak",
                            "lift_door_open",
                            "lift_door_close",
                            "lift_ding",
                            "lift_hum",
                            "timer_tick",
                            "hurry_beep",
                            "whoosh",
                            "hit",
                            "smack",
                            "balloon_pop",
                            "pipe_clang",
                            "car_crash",
                            "crush",
                            "blood_splash",
                            "splash",
                            "laugh",
                            "scream",
                            "angry_shout",
                            "crowd_cheer",
                            "hurt_1",
                            "hurt_2",
                            "hurt_3",
                            "attack_1",
                            "attack_2",
                            "attack_3",
                            "die_1",
                            "die_2",
                            "punch_1",
                            "punch_2",
                            "punch_3",
                            "kick_1",
                            "kick_2",
                            "combo_kick",
                            "button_click",
                            "typing_tick",
                            "level_passed",
                            "level_failed",
                            "helicopter_rotor",
                            "helicopter_engine",
                            "laser_hum",
                            "alarm",
                            "car_engine",
                            "horn",
                            "car_transform",
                            "menu_music",
                            "gameplay_music",
                            "drama_music",
                            "mission_music"};
    // A set counts a name as 0 or 1, which reads as false or true. EXPECT rather than ASSERT lets
    // one run report all the missing names together.
    for (const char* n : needed) EXPECT_TRUE(names.count(n)) << n;

    // The clips meant to repeat, each with its length in seconds. A loop whose definition changes
    // length has to be changed here too.
    struct Loop {
        const char* name;
        float seconds;
    } loops[] = {
        {"footsteps", 1},        {"lift_hum", 2},          {"hurry_beep", 1},      {"typing_tick", 1},
        {"helicopter_rotor", 1}, {"helicopter_engine", 1}, {"laser_hum", 1},       {"alarm", 2},
        {"car_engine", 1},       {"menu_music", 32},       {"gameplay_music", 32}, {"drama_music", 16},
        {"mission_music", 24}};
    for (const Loop& l : loops) {
        auto clip = AudioClip::load(MISCHIEF_ASSETS, l.name);
        ASSERT_NE(clip, nullptr) << l.name;
        // The count must match to the sample, since one extra or lost sample would shift the beat
        // a little on each repeat. At 44100 Hz, for example, 32 s is 1411200 samples, a whole
        // number that a float still holds exactly.
        EXPECT_EQ(clip->sampleCount(), static_cast<size_t>(l.seconds * clip->sampleRate)) << l.name;
        // A seam no larger than the clip's own largest step between neighbouring samples.
        float maxStep = 0;
        // Starts at 1 because each step looks back at the sample before it.
        for (size_t i = 1; i < clip->samples().size(); ++i)
            maxStep = std::max(maxStep, std::abs(clip->samples()[i] - clip->samples()[i - 1]));
        // When the clip repeats, the last sample is followed by the first, so that jump is
        // measured like any other step. If the largest step inside the clip is 0.1, a seam of 0.3
        // would be heard as a click and fails. The small extra term only absorbs float rounding.
        EXPECT_LE(std::abs(clip->samples().back() - clip->samples().front()), maxStep + 1e-6f) << l.name;
    }
}

// Checks the parameters by name first, then turns one of them down to see which groups follow it.
TEST(ShippedSounds, MainMixerExposesTheMenuVolumes) {
    auto mixer = AudioMixer::load(MISCHIEF_ASSETS, "Main");
    ASSERT_NE(mixer, nullptr);
    for (const char* p : {"MasterVolume", "MusicVolume", "EffectsVolume", "UIVolume"}) {
        // Starts at a value other than the expected 0, so a getFloat that reported success without
        // writing to it would still be caught.
        float db = -1;
        EXPECT_TRUE(mixer->getFloat(p, db)) << p;
        EXPECT_EQ(db, 0.f) << p;
    }
    // Group indexes start at 0, so 0 counts as found and only a negative result means there is no
    // such group.
    for (const char* g : {"Master", "Music", "Effects", "UI"}) EXPECT_GE(mixer->findGroup(g), 0) << g;
    mixer->setFloat("EffectsVolume", -20);
    // A group's gain includes that of the groups above it. Effects at -20 dB is 10^(-20/20) = 0.1,
    // and UI adds nothing of its own at 0 dB, so UI comes out at 0.1 too.
    EXPECT_NEAR(mixer->groupGain(mixer->findGroup("UI")), 0.1f, 1e-4f) << "UI sits under Effects";
    // Music is not under Effects, so the change must leave it at full gain.
    EXPECT_FLOAT_EQ(mixer->groupGain(mixer->findGroup("Music")), 1.f);
}

TEST(AudioMixerFile, BadMixersAreRejectedWithFileAndJsonPath) {
    // Each row holds the text, the JSON path the error must name and a piece of its message. The
    // misspelt keys are deliberate: they show that an unknown field is refused rather than
    // ignored. An empty path goes with faults of the document as a whole, where no single field is
    // to blame.
    const BadInput cases[] = {
        {R"({"groups": [{"name": "Master"}], "paramters": {}})", "paramters", "unknown field"},
        {R"({"groups": []})", "groups", "non-empty list"},
        {R"({"groups": [{"name": "Master", "parent": "X"}]})", "groups[0].parent", "no earlier group"},
        {R"({"groups": [{"name": "Master"}, {"name": "Music"}]})", "groups[1].parent", "missing"},
        {R"({"groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})", "groups[1].name",
         "a second group"},
        {R"({"groups": [{"name": "Master", "volume": "loud"}]})", "groups[0].volume", "expected decibels"},
        {R"({"groups": [{"name": "Master", "gain": 1}]})", "groups[0].gain", "unknown field"},
        {R"({"groups": [{"name": "Master"}], "parameters": {"MusicVolume": "Music"}})",
         "parameters.MusicVolume", "no group \"Music\""},
        {R"([1, 2])", "", "expected an object"},
        {R"({"groups": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
         "", "nests deeper than 64 levels"},
    };
    // The mixer is parsed from text and the file name is only passed along, so nothing is read
    // from disk. The same name is then expected in the error.
    for (const BadInput& c : cases)
        expectLoadError([&] { AudioMixer::fromJson(c.text, "mixers/Bad.json", "Bad"); }, "mixers/Bad.json",
                        c.path, c.what, c.text);
}

}  // namespace mischief::test
