// Audio sources on the recording null device: play, stop, loop, pitch, gains, mixer groups, one-shots,
// time scale 0, the trace and scene data.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AudioFixture.h"
#include "core/SceneLoader.h"
#include "platform/audio/AudioMixer.h"

namespace mischief::test {

using AudioSourcePlayback = AudioTest;

// Drives audio sources frame by frame and reads the outcome from the source's own state, from the
// device's voices and mixed peak, and from the engine's trace. Starting and stopping act on the
// device at once, while changed gain, pitch, loop or mute are checked on a running voice after a
// further frame. Constant-level clips turn an expected peak into a plain product or sum of gains.
// The last test works on the device alone, without an engine.
TEST_F(AudioSourcePlayback, SourceAddedAtRunTimePlaysStopsAndLoops) {
    auto clip = flatClip("beep", 0.5f);
    AudioSource& once = addSource("once", clip);
    AudioSource& looped = addSource("looped", clip);
    looped.loop = true;
    AudioSource& stopped = addSource("stopped", clip);
    EXPECT_FALSE(once.isPlaying()) << "added with no clip set at enable time: nothing plays by itself";

    once.play();
    looped.play();
    stopped.play();
    EXPECT_TRUE(once.isPlaying());
    step();
    stopped.stop();
    EXPECT_FALSE(stopped.isPlaying());
    EXPECT_TRUE(device->voicesOf("stopped").empty()) << "a stopped voice is freed";

    runFor(0.3f);
    EXPECT_TRUE(once.isPlaying());
    // One step of about 0.017 s plus 0.3 s of frames.
    EXPECT_NEAR(once.playbackTime(), 0.317f, 0.02f);
    runFor(0.3f);
    EXPECT_FALSE(once.isPlaying()) << "a one-time clip ends at its length";
    EXPECT_TRUE(looped.isPlaying()) << "a looping clip goes on";
    runFor(1.0f);
    EXPECT_TRUE(looped.isPlaying());
    // About 1.62 s have passed, three full rounds of the 0.5 s clip and roughly 0.12 s of a
    // fourth.
    EXPECT_LT(looped.playbackTime(), 0.5f) << "the loop wraps";

    looped.loop =
        false;  // takes effect on the running voice, as the loop flag of the lift's reaction sound does
    // Clearing the flag lets the current round play out rather than cutting it off; under 0.4 s of
    // it is left, so 0.6 s is enough.
    runFor(0.6f);
    EXPECT_FALSE(looped.isPlaying());

    // The history holds one entry per play(), keeps voices that have ended or been stopped, and
    // does not grow when a loop wraps.
    ASSERT_EQ(device->history().size(), 3u);
    EXPECT_EQ(device->history()[0].clip, "beep");
}

TEST_F(AudioSourcePlayback, LoopSetAfterPlayKeepsTheSecondSourceRepeating) {
    auto clip = flatClip("laugh", 0.2f);
    AudioSource& first = addSource("manager", clip);
    first.play();
    // The name already exists, so this adds a second source to the same object. Each source has
    // its own voice, and setting loop on one leaves the other to end after 0.2 s.
    AudioSource& second = addSource("manager", clip);
    second.play();
    second.loop = true;
    runFor(1.0f);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioSourcePlayback, PitchAndVolumeReachTheDevice) {
    AudioSource& s = addSource("heli", flatClip("rotor", 4.f, 0.5f));
    s.loop = true;
    s.pitch = 0.375f;
    s.volume = 0.5f;
    s.play();
    step();
    // The pointer is reused after later frames, which holds only while this voice stays in the
    // device's books; the source is therefore never stopped or restarted in this test.
    const NullAudioDevice::Voice* v = voiceOf("heli");
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->params.pitch, 0.375f);
    EXPECT_FLOAT_EQ(v->params.gain, 0.5f);
    EXPECT_TRUE(v->params.loop);
    // 0.5 level × 0.5 volume = 0.25.
    EXPECT_NEAR(device->lastPeak(), 0.25f, 1e-4f) << "what is heard is level × volume";

    s.pitch = 1.2f;  // changed while playing, as the engine force does every step
    s.volume = 0.25f;
    const float before = s.playbackTime();
    runFor(1.f);
    EXPECT_FLOAT_EQ(v->params.pitch, 1.2f);
    EXPECT_FLOAT_EQ(v->params.gain, 0.25f);
    EXPECT_NEAR(s.playbackTime() - before, 1.2f, 0.03f) << "the clip runs at pitch × real time";
    EXPECT_NEAR(device->lastPeak(), 0.125f, 1e-4f);

    // Muting takes the gain to 0 but keeps the voice, which is why v can still be read.
    s.mute = true;
    step();
    EXPECT_EQ(v->params.gain, 0.f);
    EXPECT_EQ(device->lastPeak(), 0.f);
}

TEST_F(AudioSourcePlayback, FinalGainCombinesEveryFactor) {
    // One row per factor or pair of factors. The expected gain is volume (capped at 1) × group
    // gain × listener volume × distance factor, with mute forcing 0.
    struct Case {
        const char* name;
        float volume;
        bool mute;
        const char* group;
        // Turned into a gain by 10^(dB/20): -20 gives 0.1 and -6.0206 gives 0.5, which with volume
        // 0.5 makes 0.25. At -80 the group counts as silent.
        float groupDb;
        float listener;
        // Mixes the flat and the spatial gain. At 10 m the spatial gain is 1/10, so a blend of 0.5
        // gives 0.5 × 1 + 0.5 × 0.1 = 0.55. Nearer than the minimum distance there is no loss.
        float blend;
        float distance;
        float expected;
    } cases[] = {
        {"plain", 1, false, "", 0, 1, 0, 0, 1},
        {"volume", 0.4f, false, "", 0, 1, 0, 0, 0.4f},
        {"mute", 1, true, "", 0, 1, 0, 0, 0},
        {"volume clamps to 1", 3, false, "", 0, 1, 0, 0, 1},
        {"music at -20 dB", 1, false, "Music", -20, 1, 0, 0, 0.1f},
        {"effects at -6 dB", 0.5f, false, "Effects", -6.0206f, 1, 0, 0, 0.25f},
        {"group at -80 dB is silent", 1, false, "Effects", -80, 1, 0, 0, 0},
        {"listener half", 1, false, "", 0, 0.5f, 0, 0, 0.5f},
        {"flat sound ignores distance", 1, false, "", 0, 1, 0, 10, 1},
        {"spatial at 10 m", 1, false, "", 0, 1, 1, 10, 0.1f},
        {"half spatial at 10 m", 1, false, "", 0, 1, 0.5f, 10, 0.55f},
        {"spatial inside min distance", 1, false, "", 0, 1, 1, 0.5f, 1},
    };
    // setFloat works through a const reference: group levels can be changed at run time on a mixer
    // that is otherwise read-only.
    const AudioMixer& mixer = audio->mainMixer();
    // The listener stays at the origin, so a source's x is its distance.
    SceneObject& ear = engine.activeScene().createObject("ear");
    ear.addComponent<AudioListener>();
    auto clip = flatClip("hum", 1.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Case names differ, so each row gets its own object and voiceOf cannot pick up an earlier
        // row's voice.
        AudioSource& s = addSource(c.name, clip);
        s.volume = c.volume;
        s.mute = c.mute;
        s.outputGroup = c.group;
        s.spatialBlend = c.blend;
        s.object().transform().setPosition(Vec3(c.distance, 0, 0));
        // Both group levels are written on each pass; otherwise the -20 dB of one row would carry
        // over into the next. The listener volume is set anew for the same reason.
        mixer.setFloat("MusicVolume", std::string(c.group) == "Music" ? c.groupDb : 0);
        mixer.setFloat("EffectsVolume", std::string(c.group) == "Effects" ? c.groupDb : 0);
        AudioListener::setVolume(c.listener);
        s.play();
        // The gain is read only after a frame, once the source's settings, position and group
        // levels have been taken up.
        step();
        const auto* v = voiceOf(c.name);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->params.gain, c.expected, 1e-4f);
        s.stop();
    }
}

TEST_F(AudioSourcePlayback, ListenerVolumeZeroSilencesEverything) {
    AudioSource& music = addSource("music", flatClip("menu_music", 5.f, 0.3f));
    music.outputGroup = "Music";
    AudioSource& fx = addSource("fx", flatClip("pickup", 5.f, 0.4f));
    music.play();
    fx.play();
    step();
    // Two constant clips at full gain simply add: 0.3 + 0.4.
    EXPECT_NEAR(device->lastPeak(), 0.7f, 1e-4f);

    // The listener volume is static and scales all sources, whatever their group, without touching
    // their own volume fields.
    AudioListener::setVolume(0);  // the sound switch's "off"
    step();
    EXPECT_EQ(device->lastPeak(), 0.f);
    for (const auto& [id, v] : device->voices()) EXPECT_EQ(v.params.gain, 0.f) << v.owner;
    AudioSource& late = addSource("late", flatClip("click", 1.f));
    late.play();
    step();
    EXPECT_EQ(device->lastPeak(), 0.f) << "a sound started while silenced is silent too";
    EXPECT_TRUE(music.isPlaying()) << "silenced, not stopped";

    AudioListener::setVolume(1);
    step();
    // The late click now sounds as well, so the peak is no longer the 0.7 from before; the check
    // asks only that sound is back.
    EXPECT_GT(device->lastPeak(), 0.5f);
}

TEST_F(AudioSourcePlayback, MixerParameterAttenuatesOnlyItsGroup) {
    // The mixer fetched by name is the one the playing sources use, so setting a level here
    // changes what they sound like on the next frame.
    auto mixer = engine.assets().get<AudioMixer>("Main");
    ASSERT_NE(mixer, nullptr);
    AudioSource& music = addSource("music", flatClip("gameplay_music", 5.f));
    music.outputGroup = "Music";
    AudioSource& fx = addSource("fx", flatClip("door_open", 5.f));
    fx.outputGroup = "Effects";
    music.play();
    fx.play();

    EXPECT_TRUE(mixer->setFloat("MusicVolume", -20));
    step();
    // -20 dB is 10^(-20/20) = 0.1; the effects source keeps its full gain because its group was
    // not touched.
    EXPECT_NEAR(voiceOf("music")->params.gain, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(voiceOf("fx")->params.gain, 1.f);
    float db = 0;
    EXPECT_TRUE(mixer->getFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -20.f);

    EXPECT_TRUE(mixer->setFloat("MasterVolume", -80));
    step();
    // The effects group is still at its own level, so the exact 0 comes from the parent group
    // above it.
    EXPECT_EQ(voiceOf("fx")->params.gain, 0.f) << "the master group silences its children";
    mixer->clearFloat("MasterVolume");

    LogCapture log;
    EXPECT_FALSE(mixer->setFloat("NoSuchVolume", -10));
    EXPECT_FALSE(mixer->setFloat("NoSuchVolume", -10));
    // Both calls report failure, but the warning is given once for the name, so a level set every
    // frame cannot flood the log.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_FALSE(mixer->getFloat("NoSuchVolume", db));
}

TEST_F(AudioSourcePlayback, MissingClipPlaysNothingAndWarnsOnce) {
    // Capturing starts before the first lookup, since that is where the single warning comes from.
    LogCapture log;
    auto missing = engine.assets().get<AudioClip>("no_such_sound");
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(engine.assets().get<AudioClip>("no_such_sound"), nullptr);
    AudioSource& a = addSource("a", missing);
    AudioSource& b = addSource("b", engine.assets().get<AudioClip>("no_such_sound"));
    a.play();
    b.play();
    a.play();
    step();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(device->history().empty());
    // Three lookups of the same name and three plays without a clip leave one warning between
    // them.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("no_such_sound"));
}

TEST_F(AudioSourcePlayback, DisablingStopsAndEnablingPlaysOnAwake) {
    // The footstep loop: enabled while walking, disabled when standing.
    SceneObject& player = engine.activeScene().createObject("player");
    // A component added to an active object is enabled on the spot, before its clip can be set.
    // Hiding the object first puts that off until setActive(true), when clip and loop are ready
    // and playing on enable has something to play.
    player.setActive(false);
    AudioSource* steps = player.addComponent<AudioSource>();
    steps->clip = flatClip("footsteps", 0.6f);
    steps->loop = true;
    player.setActive(true);
    EXPECT_TRUE(steps->isPlaying()) << "plays on enable";
    // Moves well into the clip, so that the check for a time under 0.01 s can tell a restart from
    // a resume.
    runFor(0.3f);
    steps->setEnabled(false);
    EXPECT_FALSE(steps->isPlaying());
    EXPECT_TRUE(device->voicesOf("player").empty());
    steps->play();
    EXPECT_FALSE(steps->isPlaying()) << "a disabled source cannot play";
    steps->setEnabled(true);
    EXPECT_TRUE(steps->isPlaying());
    EXPECT_LT(steps->playbackTime(), 0.01f) << "restarts from the beginning";

    // The flag is consulted at each enable, not just the first: with it off, the same disable and
    // enable leaves the source silent.
    steps->playOnAwake = false;
    steps->setEnabled(false);
    steps->setEnabled(true);
    EXPECT_FALSE(steps->isPlaying());

    steps->play();
    player.setActive(false);
    EXPECT_FALSE(steps->isPlaying()) << "hiding the object stops it";
}

TEST_F(AudioSourcePlayback, RemovedSourcesFallSilent) {
    SceneObject& manager = engine.activeScene().createObject("prank");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 3; ++i) {
        // Finds the object made above by its name, so all three sources sit on one object and
        // share the path "prank".
        AudioSource& s = addSource("prank", flatClip("whoosh", 2.f));
        s.play();
        sources.push_back(&s);
    }
    // This one would never end by itself, so its voice can vanish only because its source was
    // removed.
    sources[2]->loop = true;
    step();
    EXPECT_EQ(device->voicesOf("prank").size(), 3u);
    for (AudioSource* s : manager.getComponents<AudioSource>()) engine.destroy(*s);
    step();
    EXPECT_TRUE(manager.getComponents<AudioSource>().empty());
    EXPECT_TRUE(device->voicesOf("prank").empty());
    // lastPeak() reports the latest advance, so one more frame has to run after the voices are
    // gone.
    step();
    EXPECT_EQ(device->lastPeak(), 0.f);
}

TEST_F(AudioSourcePlayback, OneShotsOverlapAndStopWithTheSource) {
    AudioSource& s = addSource("hero", flatClip("engine", 3.f, 0.1f));
    s.play();
    s.playOneShot(flatClip("punch", 0.2f, 0.2f), 0.5f);
    s.playOneShot(flatClip("kick", 1.f, 0.2f));
    // Each one-shot gets a voice of its own under the source's object, beside the main clip.
    EXPECT_EQ(device->voicesOf("hero").size(), 3u);
    step();
    // Engine 0.1, punch 0.2 × 0.5 = 0.1 and kick 0.2 × 1 = 0.2 add up to 0.4; the optional scale
    // applies to its own one-shot only.
    EXPECT_NEAR(device->lastPeak(), 0.1f + 0.1f + 0.2f, 1e-4f);
    runFor(0.3f);
    EXPECT_EQ(device->voicesOf("hero").size(), 2u) << "the short one-shot ended";
    // isPlaying() follows the main clip, which still has most of its 3 s to go.
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_TRUE(device->voicesOf("hero").empty());

    LogCapture log;
    s.playOneShot(nullptr);
    s.playOneShot(nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(AudioSourcePlayback, PlaysOnAtTimeScaleZeroButHoldsWhenPaused) {
    AudioSource& s = addSource("timer", flatClip("timer_tick", 10.f));
    s.play();
    engine.time().setTimeScale(0);
    runFor(1.f);
    // The frames' real time is counted, so a full second is played although game time stands
    // still.
    EXPECT_NEAR(s.playbackTime(), 1.f, 0.03f) << "real time drives sound";

    // Pausing makes isPlaying() false yet keeps the position, and the next play() goes on from
    // there. Stopping or disabling gives up the position instead.
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    runFor(1.f);
    EXPECT_NEAR(s.playbackTime(), 1.f, 0.03f);
    s.play();  // resumes where it was
    EXPECT_TRUE(s.isPlaying());
    runFor(0.5f);
    EXPECT_NEAR(s.playbackTime(), 1.5f, 0.03f);

    // Holds all sources at once. They need no play() afterwards: lifting the pause is enough for
    // the position to move from 1.5 to 2.
    AudioListener::setPause(true);
    runFor(1.f);
    EXPECT_NEAR(s.playbackTime(), 1.5f, 0.03f);
    EXPECT_EQ(device->lastPeak(), 0.f);
    AudioListener::setPause(false);
    runFor(0.5f);
    EXPECT_NEAR(s.playbackTime(), 2.f, 0.03f);

    s.stop();
    s.setPlaybackTime(4.f);
    s.play();
    EXPECT_NEAR(s.playbackTime(), 4.f, 1e-3f) << "a time set before play is where it starts";
}

TEST_F(AudioSourcePlayback, TraceReportsEveryPlay) {
    std::vector<std::pair<std::string, std::string>> sounds;
    engine.trace().setSink([&](std::string_view ev, std::initializer_list<TraceField> fields) {
        if (ev != "sound") return;
        std::string path, clip;
        // Whatever is not "path" is taken as the clip, so this reads correctly only while the
        // sound event carries those two text fields; std::get throws on a value of another type.
        for (auto& [k, v] : fields) (k == "path" ? path : clip) = std::get<std::string>(v);
        sounds.emplace_back(path, clip);
    });
    SceneObject& parent = engine.activeScene().createObject("Level1");
    // The parent puts the object at "Level1/Door", which shows that the trace gives the full path
    // and not the bare name.
    SceneObject& door = engine.activeScene().createObject("Door", &parent);
    AudioSource* s = door.addComponent<AudioSource>();
    s->clip = flatClip("door_open", 0.5f);
    s->play();
    s->playOneShot(flatClip("door_close", 0.5f));
    s->clip = nullptr;
    // Without a clip nothing starts and nothing is traced, so the expected list holds just two
    // entries.
    s->play();
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(sounds, (std::vector<P>{{"Level1/Door", "door_open"}, {"Level1/Door", "door_close"}}));
}

TEST_F(AudioSourcePlayback, ServiceGoneFirstLeavesSourcesHarmless) {
    // Uses an engine of its own so that it can be destroyed in the middle of the test while a
    // source is still playing.
    auto e = std::make_unique<Engine>();
    e->makeCurrent();
    installAudio(*e, true);
    AudioSource* s = e->activeScene().createObject("x").addComponent<AudioSource>();
    s->clip = flatClip("a", 1.f);
    s->play();
    e->frame(0.016f);
    e.reset();  // tears down scenes and the service in whatever order the engine uses
    // The local engine had been made current, so the fixture's engine is put back before its own
    // teardown runs.
    engine.makeCurrent();
    // Getting here at all is the check.
    SUCCEED();
}

}  // namespace mischief::test

namespace mischief::test {

TEST_F(AudioSourcePlayback, SceneDataSetsUpSourcesThatPlayOnAwake) {
    std::vector<std::string> played;
    // The sink has to be in place before the scene is activated, because sources that play by
    // themselves are traced from then on.
    engine.trace().setSink([&](std::string_view ev, std::initializer_list<TraceField> fields) {
        if (ev == "sound")
            for (auto& [k, v] : fields)
                if (k == "clip") played.push_back(std::get<std::string>(v));
    });
    // The scene is filled while detached and activated afterwards, so its sources already have
    // their clip, loop and group when they are enabled.
    auto scene = std::make_unique<Scene>(engine, "Menu", -1);
    engine.loader().loadTextInto(*scene, R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "menu_music", "loop": true,
                                          "outputGroup": "Music", "volume": 0.8}]},
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "button_click", "playOnAwake": false,
                                          "spatialBlend": 0, "outputGroup": "UI"}]}]})",
                                 "menu.json");
    engine.activate(std::move(scene));
    step();
    EXPECT_EQ(played, std::vector<std::string>{"menu_music"});
    auto* music = engine.find("Music")->getComponent<AudioSource>();
    ASSERT_NE(music->clip, nullptr);
    EXPECT_NEAR(music->clip->length(), 32.f, 0.01f);
    EXPECT_TRUE(music->isPlaying());
    // The volume from the data, with the music group and the listener at full level.
    EXPECT_FLOAT_EQ(voiceOf("Music")->params.gain, 0.8f);

    auto* click = engine.find("Click")->getComponent<AudioSource>();
    EXPECT_FALSE(click->isPlaying());
    EXPECT_TRUE(click->callMethod("play")) << "reachable by name from action lists";
    EXPECT_TRUE(click->isPlaying());

    // Only used as a target for loads that must fail; it is never activated.
    Scene bad(engine, "Bad", -1);
    // Caught by hand because the error's text and JSON path are checked too, beyond the fact that
    // it is thrown.
    try {
        engine.loader().loadTextInto(bad, R"({"objects": [{"name": "a", "components": [
            {"type": "AudioSource", "volume": 2}]}]})",
                                     "bad.json");
        ADD_FAILURE() << "a volume above 1 was accepted";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("volume must be from 0 to 1"), std::string::npos) << e.what();
    }
    try {
        engine.loader().loadTextInto(bad, R"({"objects": [{"name": "a", "components": [
            {"type": "AudioSource", "clip": "door_open", "pitch": 1, "lop": true}]}]})",
                                     "bad.json");
        ADD_FAILURE() << "an unknown field was accepted";
    } catch (const LoadError& e) {
        // A misspelt field is an error rather than being ignored, and the path leads to the exact
        // key inside the nested arrays.
        EXPECT_EQ(e.jsonPath(), "objects[0].components[0].lop");
    }
}

}  // namespace mischief::test

namespace mischief::test {

// A sound asked for in play from a broken definition stays silent with one warning; the game goes on.
TEST_F(AudioTest, BrokenSoundFileAskedForInPlayIsSilentNotFatal) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("mischief_broken_sound_" + std::to_string(::getpid()));
    fs::create_directories(root / "sounds");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookup reads it.
    std::ofstream(root / "sounds" / "bad.json") << R"({"duration": 0.2, "layers": [{"wave": "noise"}]})";
    engine.assets().setRoot(root.string());
    LogCapture log;
    // In play a bad definition gives a null clip and no exception, unlike bad source data in a
    // scene. The second request gives the same answer without a second warning.
    EXPECT_EQ(audio->clip("bad"), nullptr);
    EXPECT_EQ(audio->clip("bad"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("\"bad\" is unusable"));
    fs::remove_all(root);
}

}  // namespace mischief::test

namespace mischief::test {

// The recording device mixes on request, from what each voice was at the last advance: a voice
// stopped or changed after it is still heard as it played, and the mix is exactly the frames due.
TEST(NullAudioDeviceMix, IsWhatTheLastAdvancePlayed) {
    // At 1000 frames a second one frame is 1 ms, so the indices below read as milliseconds: 0.05 s
    // is 50 frames.
    NullAudioDevice device(1000);
    VoiceParams loud;
    loud.gain = 0.5f;
    loud.loop = true;
    const uint32_t a = device.start(flatClip("hum", 1.f, 0.8f), 0, loud, "a");
    // Lasts 10 of the 50 frames and does not loop, so the mix has a part with both sounds and a
    // part with the hum alone.
    const uint32_t b = device.start(flatClip("blip", 0.01f, 0.2f), 0, VoiceParams{}, "b");
    device.advance(0.05f);
    // Stopped and changed after the advance but before the mix is first read. A mix made from the
    // voices' present state would miss the hum.
    device.stop(a);
    VoiceParams quiet = loud;
    quiet.gain = 0;
    device.update(b, quiet);
    ASSERT_EQ(device.lastMix().size(), 50u);
    EXPECT_NEAR(device.lastMix()[0], 0.8f * 0.5f + 0.2f, 1e-5f) << "both, as they were during the advance";
    // Frame 30 has only the hum left: 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(device.lastMix()[30], 0.4f, 1e-5f) << "the short clip ended after 10 ms";
    EXPECT_NEAR(device.lastPeak(), 0.6f, 1e-5f);
    device.advance(0.02f);
    // With the hum stopped and the blip over, the mix is still 20 frames long, filled with
    // silence; it does not come back empty.
    EXPECT_EQ(device.lastMix().size(), 20u);
    EXPECT_EQ(device.lastPeak(), 0.f) << "the next advance hears what plays now: nothing";
}

}  // namespace mischief::test
