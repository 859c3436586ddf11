// The OpenAL Soft device on a real output, skipped where the machine has none.
#include "AudioFixture.h"
#include "platform/audio/SoundSynth.h"

namespace mischief::test {

// The real device, when one opens (under CTest OpenAL Soft runs on its null output).
class OpenAlDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.makeCurrent();
        engine.addService(std::make_unique<AudioService>(engine, false));
        if (audio().nullDevice()) GTEST_SKIP() << "no OpenAL output here; the null device took over";
    }
    AudioService& audio() { return *engine.service<AudioService>(); }

    Engine engine;
    LogCapture log;
};

// Playback runs on the device's own clock, so only what holds at once is checked; never sleep.
TEST_F(OpenAlDevice, PlaysPausesAndStopsVoices) {
    EXPECT_STREQ(audio().deviceName(), "OpenAL Soft");

    AudioSource* s = engine.activeScene().createObject("speaker").addComponent<AudioSource>();
    s->clip = flatClip("hum", 2.f, 0.3f, 22050);
    s->loop = true;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    s->pitch = 0;  // held in place rather than rejected by the device
    s->volume = 0.2f;
    engine.frame(0.016f);
    EXPECT_TRUE(s->isPlaying());
    s->pitch = 1.5f;
    s->pause();
    engine.frame(0.016f);
    EXPECT_FALSE(s->isPlaying());
    s->unPause();
    engine.frame(0.016f);
    EXPECT_TRUE(s->isPlaying());
    s->setPlaybackTime(1.f);
    EXPECT_NEAR(s->playbackTime(), 1.f, 0.1f);
    for (int i = 0; i < 20; ++i) s->playOneShot(flatClip("tick", 0.05f, 0.2f, 22050));
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    engine.frame(0.016f);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// A synthesised clip not rendered yet: its voice counts as playing from the start, at its offset,
// and sounds from the first frame after the worker has made it.
TEST_F(OpenAlDevice, AVoiceWaitsForItsClipThenPlays) {

    std::shared_ptr<const AudioClip> clip = loadSoundDefinition(
        R"({"duration": 3, "layers": [{"wave": "sine", "note": "A4"}]})", "hum.json", "hum");
    audio().device().prepare(clip);
    AudioSource* s = engine.activeScene().createObject("speaker").addComponent<AudioSource>();
    s->clip = clip;
    s->setPlaybackTime(1.f);
    s->play();
    EXPECT_TRUE(s->isPlaying());
    clip->samples();  // waits for the worker (or renders here), never sleeps
    engine.frame(0.016f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->playbackTime(), 1.f, 0.1f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace mischief::test
