// The sound synthesizer (lengths, tones, sweeps, filters, note names, rejected definitions), WAV files
// and clip loading by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/ExpectLoadError.h"
#include "core/SceneLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/WavFile.h"

namespace mischief::test {

namespace {

// Renders from text under a fixed file and clip name, for tests that look only at the sound.
std::shared_ptr<AudioClip> render(const std::string& text) {
    return renderSoundDefinition(text, "test.json", "t");
}

// Upward zero crossings per second in [from, to) seconds: the frequency of a plain tone.
double crossingsPerSecond(const AudioClip& c, double from, double to) {
    // Times become sample indexes by dropping the fraction, so a window may start up to one sample
    // early.
    const size_t a = static_cast<size_t>(from * c.sampleRate), b = static_cast<size_t>(to * c.sampleRate);
    int n = 0;
    // Each step compares a sample with the one before it, hence the start at a + 1. The second
    // condition lets the window reach past the end of the clip. Only rises are counted, which
    // gives one per cycle; a tone that starts at zero has no rise to count for its first cycle, so
    // 440 Hz over a second may give 439.
    for (size_t i = a + 1; i < b && i < c.samples().size(); ++i)
        n += c.samples()[i - 1] < 0 && c.samples()[i] >= 0;
    // The window sets the resolution: over 0.1 s one crossing more or less changes the result by
    // 10 Hz, so checks on short windows need loose limits.
    return n / (to - from);
}

// Mean squared sample-to-sample difference: large for bright sounds, small for dull ones.
double brightness(const AudioClip& c) {
    // The result grows with the square of the loudness as well as with the pitch content. Clips of
    // different levels can be compared only after dividing by the squared rms.
    double sum = 0;
    for (size_t i = 1; i < c.samples().size(); ++i) sum += std::pow(c.samples()[i] - c.samples()[i - 1], 2);
    return sum / c.samples().size();
}

// Root mean square level over [from, to): a full-scale sine gives about 0.707. Unlike
// crossingsPerSecond it does not stop at the end of the clip, so the window must lie inside it and
// hold at least one sample.
double rms(const AudioClip& c, double from, double to) {
    const size_t a = static_cast<size_t>(from * c.sampleRate), b = static_cast<size_t>(to * c.sampleRate);
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += c.samples()[i] * c.samples()[i];
    return std::sqrt(sum / (b - a));
}

}  // namespace

// Renders each definition at once and again through the deferred path, and expects the same length
// and the same samples from both.
TEST(SoundSynth, RendersTheLengthItDescribes) {
    // Without a duration the clip ends with its last note, release included. Repeats: the fourth
    // starts at 3 x 0.25 = 0.75 and lasts 0.1, giving 0.85. Pattern: 1 + 1 + 2 + 1 + 2 = 7 beats
    // of 0.5 s at 120 bpm, giving 3.5; the rest counts, and a chord counts once. Note list: 0.3 +
    // 0.4 + 0.1 release = 0.8. A given duration wins, even over notes that run past it.
    struct Case {
        const char* what;
        const char* text;
        double seconds;
    } cases[] = {
        {"explicit duration",
         R"({"duration": 0.75, "layers": [{"wave": "sine", "note": "A4", "length": 0.2}]})", 0.75},
        {"gate plus release", R"({"layers": [{"wave": "square", "frequency": 300, "length": 0.2,
                                   "envelope": {"release": 0.3}}]})",
         0.5},
        {"layer start",
         R"({"layers": [{"wave": "white", "start": 0.5, "length": 0.25, "envelope": {"release": 0}}]})",
         0.75},
        {"repeats",
         R"({"layers": [{"wave": "triangle", "note": "C5", "length": 0.1, "envelope": {"release": 0},
                         "repeat": {"count": 4, "interval": 0.25}}]})",
         0.85},
        {"pattern at 120 bpm",
         R"({"bpm": 120, "layers": [{"wave": "saw", "pattern": "C4 E4 G4:2 - C4+E4+G4:2",
                                   "legato": 1, "envelope": {"release": 0}}]})",
         3.5},
        {"note list", R"({"layers": [{"wave": "sine", "envelope": {"release": 0.1},
                          "notes": [{"note": "E5", "length": 0.1}, {"note": "C5", "start": 0.3, "length": 0.4}]}]})",
         0.8},
        {"wrapped loop keeps its duration", R"({"duration": 1, "wrap": true, "layers": [{"wave": "pink",
                          "notes": [{"frequency": 1, "start": 0.8, "length": 0.5}]}]})",
         1.0},
        {"cross-faded loop keeps its duration",
         R"({"duration": 1, "crossfade": 0.25, "layers": [{"wave": "white",
                          "notes": [{"frequency": 1, "length": 1.1}]}]})",
         1.0},
        {"duration shorter than the notes", R"({"duration": 0.1, "layers": [{"wave": "sine", "note": "A4",
                          "length": 0.5}]})",
         0.1},
        {"sample rate", R"({"sampleRate": 22050, "duration": 2, "layers": [{"wave": "brown"}]})", 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = render(c.text);
        // Two samples of slack, as seconds rarely fall exactly on a sample: about 0.00009 s at
        // 22050 Hz.
        EXPECT_NEAR(clip->length(), c.seconds, 2.0 / clip->sampleRate);
        // Loaded, not yet rendered: a device plays by the length known before rendering.
        auto deferred = loadSoundDefinition(c.text, "test.json", "t");
        // Has to come before samples() is called on this clip, because asking for the samples
        // makes them.
        EXPECT_FALSE(deferred->ready());
        // Also read before the samples exist, so this is the length worked out from the definition
        // alone. The next check holds the rendered clip to it.
        const size_t promised = deferred->sampleCount();
        EXPECT_EQ(deferred->samples().size(), promised);
        // Compared exactly, with no tolerance: when a clip is rendered must not change a single
        // sample.
        EXPECT_EQ(deferred->samples(), clip->samples());
        EXPECT_GT(clip->peak(), 0.05f) << "not silent";
        EXPECT_LE(clip->peak(), 1.f);
    }
}

TEST(SoundSynth, TonesSweepsAndFiltersSoundAsDescribed) {
    auto a4 = render(
        R"({"layers": [{"wave": "sine", "note": "A4", "length": 1, "envelope": {"attack": 0, "release": 0}}]})");
    // With no attack or release the whole second can be counted. The slack of 2 covers a crossing
    // lost at either edge.
    EXPECT_NEAR(crossingsPerSecond(*a4, 0, 1), 440, 2);
    EXPECT_NEAR(a4->peak(), 1.f, 0.01f);

    auto sq = render(
        R"({"layers": [{"wave": "square", "frequency": 100, "length": 1, "envelope": {"release": 0}}]})");
    // The window leaves out the first and last tenth of a second, and the 0.8 s between them holds
    // 80 cycles.
    EXPECT_NEAR(crossingsPerSecond(*sq, 0.1, 0.9), 100, 2);

    auto sweep = render(R"({"layers": [{"wave": "sine", "frequency": 200, "sweepTo": 800, "length": 1,
                                        "envelope": {"release": 0}}]})");
    // Even a sweep rising in a straight line is only at 200 + 600 x 0.1 = 260 Hz when this window
    // ends, so its average lies below that.
    EXPECT_LT(crossingsPerSecond(*sweep, 0, 0.1), 260);
    EXPECT_GT(crossingsPerSecond(*sweep, 0.9, 1.0), 700);

    auto bend = render(R"({"layers": [{"wave": "sine", "frequency": 400, "bend": -12, "length": 1,
                                       "envelope": {"release": 0}}]})");
    // The bend is in semitones: -12 halves 400 Hz to 200. The window averages the last tenth of
    // the way down, so the limit sits a little above 200.
    EXPECT_LT(crossingsPerSecond(*bend, 0.9, 1.0), 220) << "an octave down by the end";

    // raw and low share the seed and the wave, so the filter is the only difference between them.
    // The same holds for high and brown.
    auto raw =
        render(R"({"seed": 3, "layers": [{"wave": "white", "length": 1, "envelope": {"release": 0}}]})");
    auto low = render(R"({"seed": 3, "layers": [{"wave": "white", "length": 1, "envelope": {"release": 0},
                                                 "filter": {"type": "lowpass", "cutoff": 500}}]})");
    auto high = render(R"({"seed": 3, "layers": [{"wave": "brown", "length": 1, "envelope": {"release": 0},
                                                  "filter": {"type": "highpass", "cutoff": 4000}}]})");
    auto brown =
        render(R"({"seed": 3, "layers": [{"wave": "brown", "length": 1, "envelope": {"release": 0}}]})");
    EXPECT_LT(brightness(*low) * 20, brightness(*raw)) << "a low-pass dulls noise";
    // The high-pass also removes much of the loudness, so each brightness is divided by its
    // squared rms. Doubling a clip's level multiplies both by four and leaves the ratio unchanged.
    EXPECT_GT(brightness(*high) / (rms(*high, 0.1, 1) * rms(*high, 0.1, 1)),
              10 * brightness(*brown) / (rms(*brown, 0.1, 1) * rms(*brown, 0.1, 1)))
        << "a high-pass leaves the bright part";

    auto env = render(R"({"layers": [{"wave": "sine", "note": "A4", "length": 0.5,
                                      "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.5}}]})");
    // On a straight attack of 0.1 s the level is only 0.2 after 0.02 s, which makes the rms of
    // this stretch about 0.08.
    EXPECT_LT(rms(*env, 0, 0.02), 0.1) << "attack rises from silence";
    // Attack and decay are over at 0.2 s and the release begins at 0.5 s, so this window sees only
    // the sustain. A sine of amplitude 0.5 has an rms of 0.5 / 1.414, about 0.354.
    EXPECT_NEAR(rms(*env, 0.25, 0.5), 0.5 / std::sqrt(2.0), 0.02) << "sustain level";
    EXPECT_LT(rms(*env, 0.95, 1.0), 0.05) << "release falls to silence";

    // Neither text names a seed, so this also shows that the default is fixed and not drawn anew
    // for each render.
    auto same1 = render(R"({"layers": [{"wave": "pink", "length": 0.2}]})");
    auto same2 = render(R"({"layers": [{"wave": "pink", "length": 0.2}]})");
    EXPECT_EQ(same1->samples(), same2->samples()) << "noise is seeded: a definition always sounds the same";
}

TEST(SoundSynth, BadDefinitionsAreRejectedWithFileAndJsonPath) {
    // Each row is the text, the JSON path and a piece of the message. A missing required field is
    // named by its own path, but where either of two fields would do, the path stops at the layer.
    // Errors inside a pattern point at the pattern and quote the bad part. Broken syntax and too
    // deep nesting have no path.
    const BadInput cases[] = {
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": 1, "envelope": {"atack": 0.1}}]})",
         "layers[0].envelope.atack", "unknown field"},
        {R"({"duraton": 1, "layers": []})", "duraton", "unknown field"},
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": 1}, {"wave": "kazoo", "length": 1}]})",
         "layers[1].wave", "unknown value \"kazoo\""},
        {R"({"layers": [{"wave": "sine", "note": "H4", "length": 1}]})", "layers[0].note", "not a note name"},
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": -1}]})", "layers[0].length",
         "expected a number from"},
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": "long"}]})", "layers[0].length",
         "expected a number"},
        {R"({"layers": [{"wave": "sine", "note": "A4"}]})", "layers[0].length", "missing"},
        {R"({"layers": [{"wave": "sine", "length": 1}]})", "layers[0]", "missing \"frequency\" or \"note\""},
        {R"({"layers": [{"pattern": "C4 X9:2"}]})", "layers[0].pattern", "\"X9\""},
        {R"({"layers": [{"pattern": "C4:zero"}]})", "layers[0].pattern", "bad beat count"},
        {R"({"layers": [{"notes": [{"note": "C4", "length": 1, "velocity": 3}]}]})",
         "layers[0].notes[0].velocity", "unknown field"},
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": 1, "filter": {"type": "notch"}}]})",
         "layers[0].filter.type", "unknown value"},
        {R"({"layers": [{"wave": "sine", "note": "A4", "length": 1, "repeat": {"times": 2}}]})",
         "layers[0].repeat.times", "unknown field"},
        {R"({"wrap": true, "layers": [{"wave": "sine", "note": "A4", "length": 1}]})", "wrap",
         "needs a \"duration\""},
        {R"({"layers": {}})", "layers", "non-empty list"},
        {R"({"layers": [)", "", "not valid JSON"},
        {R"({"layers": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
         "", "nests deeper than 64 levels"},
    };
    for (const BadInput& c : cases) {
        // The helper hands back the error's message, which is then searched for the file name as
        // well. An empty one leaves nothing to search.
        const std::string what =
            expectLoadError([&] { renderSoundDefinition(c.text, "sounds/bad.json", "bad"); },
                            "sounds/bad.json", c.path, c.what, c.text);
        if (!what.empty()) {
            EXPECT_NE(what.find("sounds/bad.json"), std::string::npos) << what;
        }
    }
}

// A negative hz in the table marks a name that must be refused, which noteFrequency reports with a
// negative result. The others are equal-tempered around A4 = 440: C4 lies nine semitones lower,
// 440 x 2^(-9/12) = 261.626. A sharp and the flat above it are the same pitch, and octave -1 is
// valid while a two-digit octave is not.
TEST(SoundSynth, NoteNames) {
    struct Case {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440},      {"A5", 880},      {"C4", 261.626}, {"C#4", 277.183},
                 {"Db4", 277.183}, {"Eb3", 155.563}, {"B-1", 15.434}, {"H4", -1},
                 {"A", -1},        {"C#", -1},       {"A10", -1},     {"A4x", -1}};
    for (const Case& c : cases) {
        const double f = noteFrequency(c.name);
        if (c.hz < 0)
            EXPECT_LT(f, 0) << c.name;
        else
            EXPECT_NEAR(f, c.hz, 0.01) << c.name;
    }
}

TEST(WavFile, ReadsWhatItWritesAndMixesChannelsDown) {
    // Includes both ends of the range, 1 and -1, where a wrong scale or an overflow would show
    // first.
    AudioClip clip("tone", 16000, {0.f, 0.5f, -0.5f, 1.f, -1.f});
    auto back = decodeWav(encodeWav(clip), "tone.wav", "tone");
    EXPECT_EQ(back->sampleRate, 16000);
    ASSERT_EQ(back->samples().size(), clip.samples().size());
    for (size_t i = 0; i < clip.samples().size(); ++i)
        EXPECT_NEAR(back->samples()[i], clip.samples()[i], 1e-4f);

    // 24-bit stereo: left full positive, right zero -> mono half.
    std::vector<uint8_t> st = {'R', 'I', 'F', 'F', 0, 0,    0,    0,    'W', 'A', 'V', 'E',  'f',
                               'm', 't', ' ', 16,  0, 0,    0,    1,    0,   2,   0,   0x44, 0xAC,
                               0,   0,   0,   0,   0, 0,    6,    0,    24,  0,   'd', 'a',  't',
                               'a', 6,   0,   0,   0, 0xFF, 0xFF, 0x7F, 0,   0,   0};
    // One frame of two channels becomes one sample, their average: (1 + 0) / 2 = 0.5.
    auto mono = decodeWav(st, "st.wav", "st");
    EXPECT_EQ(mono->sampleRate, 44100);
    ASSERT_EQ(mono->samples().size(), 1u);
    EXPECT_NEAR(mono->samples()[0], 0.5f, 1e-4f);

    // Two of these are the good file above cut short, inside its format chunk and right after it.
    // The cuts are byte counts, so a change to the layout of st moves what they test.
    struct Bad {
        std::vector<uint8_t> bytes;
        const char* what;
    } bads[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {std::vector<uint8_t>(st.begin(), st.begin() + 24), "format chunk is truncated"},
        {std::vector<uint8_t>(st.begin(), st.begin() + 36), "no data chunk"},
    };
    for (const Bad& b : bads) {
        // Caught by hand rather than with EXPECT_THROW, because the message must carry both the
        // file name and the reason.
        try {
            decodeWav(b.bytes, "broken.wav", "broken");
            ADD_FAILURE() << "accepted " << b.what;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("broken.wav: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(b.what), std::string::npos) << e.what();
        }
    }
    // A copy with one field changed, so the refusal can only come from the format code.
    auto fmt = st;
    fmt[20] = 2;  // ADPCM
    EXPECT_THROW(decodeWav(fmt, "adpcm.wav", "adpcm"), std::runtime_error);
}

TEST(AudioClipLoad, FindsDefinitionsThenWavsByName) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("mischief_audio_" + std::to_string(::getpid()));
    fs::create_directories(root / "sounds");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before anything loads it.
    std::ofstream(root / "sounds/both.json")
        << R"({"duration": 0.5, "layers": [{"wave": "sine", "note": "A4"}]})";
    // 800 samples at 8000 Hz last 0.1 s against the definition's 0.5 s, so the length alone tells
    // which of the two files was loaded.
    const auto wav = encodeWav(AudioClip("x", 8000, std::vector<float>(800, 0.25f)));
    std::ofstream(root / "sounds/both.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), wav.size());
    std::ofstream(root / "sounds/only.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), wav.size());
    // The misspelt key is deliberate; loading this file must fail on it.
    std::ofstream(root / "sounds/bad.json") << R"({"layers": [{"wave": "sine", "note": "A4", "lenght": 1}]})";

    auto both = AudioClip::load(root.string(), "both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->name, "both");
    EXPECT_NEAR(both->length(), 0.5f, 1e-3f) << "the definition wins";
    auto only = AudioClip::load(root.string(), "only");
    ASSERT_NE(only, nullptr);
    EXPECT_NEAR(only->length(), 0.1f, 1e-3f);
    // A name with no file gives null, so a caller can tell an absent sound from a broken one,
    // which throws.
    EXPECT_EQ(AudioClip::load(root.string(), "none"), nullptr);
    // Compares pointers, not contents: the second load must return the very same clip.
    EXPECT_EQ(AudioClip::load(root.string(), "both"), both) << "a definition renders once";
    try {
        AudioClip::load(root.string(), "bad");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        // The message reads as file, then JSON path, then reason, joined by colons.
        EXPECT_NE(std::string(e.what()).find("sounds/bad.json: layers[0].lenght: unknown field"),
                  std::string::npos)
            << e.what();
    }
    // A name that leads out of the sounds folder throws, unlike a plain name that is merely
    // absent.
    EXPECT_THROW(AudioClip::load(root.string(), "../secret"), std::runtime_error);
    fs::remove_all(root);
}

}  // namespace mischief::test
