// Deferred clips: a synthesised clip is usable at once (its length is known) and made once, by
// whichever thread needs it first, on the clip worker when asked ahead; a run on the book-keeping
// null device traces what plays without rendering it.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "AudioFixture.h"
#include "platform/audio/ClipWorker.h"
#include "platform/audio/SoundSynth.h"

namespace mischief::test {

namespace {

// Checks when, how often and on which thread a clip's samples come into being, by giving AudioClip
// a render callback that counts its calls or reports its thread. Rate and sample count are passed
// up front, so length() needs no rendering, while samples() waits for it. The last test goes
// through a whole engine and source, and reads what played from the trace.
const std::vector<float> kFour = {0.1f, -0.2f, 0.3f, -0.4f};

}  // namespace

TEST(AudioClipDeferred, IsMadeOnceWhoeverAsks) {
    std::atomic<int> renders{0};
    auto clip = std::make_shared<AudioClip>("t", 8000, kFour.size(), [&] {
        ++renders;
        return kFour;
    });
    EXPECT_FALSE(clip->ready());
    EXPECT_FLOAT_EQ(clip->length(), 4 / 8000.f) << "the length is known before rendering";

    std::vector<std::vector<float>> seen(4);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, and the vector is sized beforehand so the captured
    // references stay valid.
    for (auto& s : seen) threads.emplace_back([&clip, &s] { s = clip->samples(); });
    // Joining first makes the slots and the counter final before they are read.
    for (auto& t : threads) t.join();
    EXPECT_EQ(renders.load(), 1);
    EXPECT_TRUE(clip->ready());
    for (const auto& s : seen) EXPECT_EQ(s, kFour);
}

TEST(AudioClipDeferred, TheWorkerRendersAheadOffTheCallingThread) {
    // A promise accepts one value; a second render would make set_value throw.
    std::promise<std::thread::id> renderer;
    auto clip = std::make_shared<AudioClip>("t", 8000, kFour.size(), [&] {
        renderer.set_value(std::this_thread::get_id());
        return kFour;
    });
    ClipWorker worker;
    worker.renderAhead(clip);
    // get() blocks until the worker has run the callback. Nothing here has called samples() yet,
    // so this thread cannot have rendered the clip itself.
    EXPECT_NE(renderer.get_future().get(), std::this_thread::get_id());
    EXPECT_EQ(clip->samples(), kFour) << "waits for the worker, then reads its rendering";
}

TEST(AudioClipDeferred, HeadlessRunsTraceSoundsWithoutRenderingThem) {
    Engine engine;
    engine.makeCurrent();
    // Mixing is not switched on here, unlike in the AudioTest fixture, so playing never asks for
    // the samples.
    engine.addService(std::make_unique<AudioService>(engine, true));
    std::vector<std::string> played;
    engine.trace().setSink([&](std::string_view ev, std::initializer_list<TraceField> fields) {
        if (ev != "sound") return;
        for (auto& [k, v] : fields)
            if (k == "clip") played.push_back(std::get<std::string>(v));
    });
    std::shared_ptr<const AudioClip> clip = loadSoundDefinition(
        R"({"layers": [{"wave": "sine", "note": "A4", "length": 0.05}]})", "beep.json", "beep");
    AudioSource* s = engine.activeScene().createObject("speaker").addComponent<AudioSource>();
    s->clip = clip;
    s->play();
    // Three frames of 0.02 s add up to 0.06 s, just enough for the voice to end by the clip's
    // known length.
    for (int i = 0; i < 3; ++i) engine.frame(0.02f);
    EXPECT_EQ(played, std::vector<std::string>{"beep"});
    EXPECT_FALSE(s->isPlaying()) << "it ran its 0.06 s on the device's books";
    EXPECT_FALSE(clip->ready()) << "no one listens, so nothing was rendered";
}

}  // namespace mischief::test
