// Prank sound effects: a fresh source per request, the looping reaction, the remembered door and
// timer sources; and the music object that survives the first two scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "HubFixture.h"
#include "prank/MusicManager.h"

namespace mischief::test {
namespace {

// Checks sound requests against a manager filled with numbered test clips, and a music object
// against scene loads. The sound tests build a manager, send it requests, then compare the sounds
// played with the audio sources now on the manager's object. The stop tests use the references the
// manager keeps to its latest door and timer source. The music test follows one object through
// loads of scenes 1, 0 and 2, running frames after each load before it looks at the shared
// instance.
class SoundManagerTest : public HubTest {
  protected:
    SoundManager& manager(const std::string& name = "Sounds") {
        SoundManager* m = make(name).addComponent<SoundManager>();
        // Five clips per list make 0 to 4 the valid indices, which the tests for missing clips
        // rely on.
        for (int i = 0; i < 5; ++i) {
            m->actionSounds.push_back(testClip("action" + std::to_string(i)));
            m->reactionSounds.push_back(testClip("reaction" + std::to_string(i)));
            m->liftDoorSound.push_back(testClip("door" + std::to_string(i)));
        }
        m->timerSound = testClip("timer");
        return *m;
    }
    static std::vector<AudioSource*> sources(const SoundManager& m) {
        return m.object().getComponents<AudioSource>();
    }
    LogCapture log;
};

TEST_F(SoundManagerTest, EveryRequestPlaysOnAFreshSource) {
    struct Case {
        const char* label;
        std::function<void(SoundManager&)> request;
        std::vector<std::string> clips;
        std::vector<bool> loops;  // per new source, in order
    };
    const Case cases[] = {
        {"action", [](SoundManager& m) { m.createActionSound(2); }, {"action2"}, {false}},
        {"reaction", [](SoundManager& m) { m.createReactionSound(3); }, {"reaction3"}, {false}},
        {"looping reaction",
         [](SoundManager& m) { m.createReactionSound(4); },
         {"reaction4", "reaction4"},
         {false, true}},
        {"door", [](SoundManager& m) { m.createDoorSound(1); }, {"door1"}, {false}},
        {"timer", [](SoundManager& m) { m.createTimerSound(); }, {"timer"}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The comparison below covers the whole list of played sounds, so sounds from the case
        // before must be dropped.
        events.clear();
        SoundManager& m = manager(c.label);
        c.request(m);
        c.request(m);  // twice: sounds overlap, nothing is reused
        std::vector<std::string> twice = c.clips;
        // For the looping reaction the expected list is reaction4 four times, two for each
        // request.
        twice.insert(twice.end(), c.clips.begin(), c.clips.end());
        EXPECT_EQ(soundsPlayed(), twice);
        const auto added = sources(m);
        ASSERT_EQ(added.size(), 2 * c.loops.size());
        for (size_t i = 0; i < added.size(); ++i) {
            EXPECT_TRUE(added[i]->isPlaying()) << i;
            // The loop flags repeat per request: with {false, true} the four sources must read
            // false, true, false, true.
            EXPECT_EQ(added[i]->loop, c.loops[i % c.loops.size()]) << i;
        }
    }
}

TEST_F(SoundManagerTest, StopDoorSoundStopsOnlyTheLatest) {
    SoundManager& m = manager();
    m.createDoorSound(2);  // the elevator opening: 2, then 0
    // The manager remembers one door source, so this pointer has to be taken before the next
    // request replaces it.
    AudioSource* first = m.doorAudioSource.get();
    m.createDoorSound(0);
    AudioSource* second = m.doorAudioSource.get();
    ASSERT_NE(first, second);
    m.stopDoorSound();
    // The earlier door sound plays on, because the manager no longer refers to it when the stop
    // arrives.
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());

    m.createTimerSound();
    m.stopTimerSound();
    EXPECT_FALSE(m.timerAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, StoppingBeforeAnySoundDoesNothing) {
    SoundManager& m = manager();
    m.stopDoorSound();
    m.stopTimerSound();
    // A stop with nothing remembered must neither add a source nor log a problem.
    EXPECT_TRUE(sources(m).empty());
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(SoundManagerTest, MissingClipIndexWarnsAndPlaysNothing) {
    SoundManager& m = manager();
    // The three indices miss the range 0 to 4 on both sides: 7 is far above it, -1 below it, and 5
    // is the first one past the end.
    m.createActionSound(7);
    m.createReactionSound(-1);
    m.createDoorSound(5);
    EXPECT_TRUE(sources(m).empty());
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
    // A failed door request leaves the remembered source empty, so a later stop has nothing to act
    // on.
    EXPECT_FALSE(m.doorAudioSource);
}

// ---------------------------------------------------------------- music

class MusicManagerTest : public HubTest {
  protected:
    // Starts the source before adding the MusicManager, so the object is already playing when the
    // manager joins it.
    SceneObject& music(const std::string& name) {
        SceneObject& o = make(name);
        AudioSource* s = o.addComponent<AudioSource>();
        s->clip = testClip("music", 30);
        s->loop = true;
        s->play();
        o.addComponent<MusicManager>();
        return o;
    }
    // Runs one frame after the load, so callers check the state the new scene has after a frame.
    void load(int index) {
        engine.scenes().loadScene(index);
        step();
    }
};

TEST_F(MusicManagerTest, SurvivesTheFirstScenesAndLaterDuplicatesLeave) {
    SceneObject& first = music("Music");
    step();
    AudioSource* playing = first.getComponent<AudioSource>();
    ASSERT_EQ(MusicManager::instance.get(), first.getComponent<MusicManager>());

    load(1);  // into the second scene of the build
    // An assertion that ends the test, because the raw pointer used next would dangle if the
    // object had gone with the old scene.
    ASSERT_NE(engine.find("Music"), nullptr);
    EXPECT_TRUE(playing->isPlaying());

    load(0);  // the menu scene comes back with its own music object
    // The weak reference turns false once the object is destroyed, which a plain pointer could not
    // show. The different name keeps the lookup of "Music" unambiguous.
    Ref<SceneObject> duplicate = &music("MusicAgain");
    step(2);
    EXPECT_FALSE(duplicate) << "a later music object removes itself";
    EXPECT_EQ(engine.find("Music"), &first);
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_EQ(MusicManager::instance.get(), first.getComponent<MusicManager>());
    int starts = 0;
    // Each matching event adds 1. The path test leaves out the start of the duplicate, which is
    // traced under "MusicAgain".
    for (const TraceEvent& e : events) starts += e.ev == "sound" && e.str("path") == "Music";
    EXPECT_EQ(starts, 1) << "the first music object never restarts";

    load(2);  // a scene past the first two
    step();
    EXPECT_EQ(engine.find("Music"), nullptr);
    // The instance reference empties along with the object. From here on, first and playing must
    // not be used.
    EXPECT_FALSE(MusicManager::instance);
}

}  // namespace
}  // namespace mischief::test
