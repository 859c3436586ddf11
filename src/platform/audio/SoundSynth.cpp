// Parses and renders sound definitions. Parsing checks every field and fixes the length before any
// sample is made, so a bad file fails fast with its JSON path and a clip is usable before it is
// rendered; rendering is plain per-sample arithmetic on each note.
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/JsonText.h"
#include "core/SceneLoader.h"

namespace mischief {

namespace {

using Json = nlohmann::json;
// Turns a JSON sound definition into a clip in two stages. readDefinition() checks the text and
// flattens each layer into a plain list of notes, with patterns, repeats and detuning already
// worked in; render() later adds those notes into one buffer and finishes the whole. The sample
// count is worked out between the two, from the same note spans that rendering uses, so a clip
// knows its length before a sample exists. Errors leave as LoadError with the file and JSON path.
// Noise depends only on the seeds, so a definition renders the same way each time.
constexpr double kTwoPi = 6.283185307179586;
// Bounds each single time field; the end of the last note may reach twice this, which
// loadSoundDefinition() checks.
constexpr double kMaxSeconds = 120;

// The first four follow the note's phase; the last three draw from the layer's random generator
// and ignore pitch.
enum class Wave { Sine, Square, Saw, Triangle, White, Pink, Brown };
enum class FilterType { None, Lowpass, Highpass, Bandpass };
enum class Sweep { Exponential, Linear };

// Attack, decay and release are seconds, sustain is a level from 0 to 1. The short default ramps
// keep a plain tone from clicking at its ends.
struct Envelope {
    double attack = 0.005, decay = 0, sustain = 1, release = 0.01;
};

// Once read, a note has a frequency above zero, which the sweep in renderNote() relies on when it
// divides by it. Noise layers carry a placeholder of 1 Hz.
struct Note {
    double start = 0;   // seconds from the layer's start
    double length = 0;  // gate: seconds before the release begins
    double frequency = 0;
    double gain = 1;
};

struct Layer {
    Wave wave = Wave::Sine;
    double start = 0;
    double gain = 1;
    double duty = 0.5;
    double detuneCents = 0;
    double sweepTo = 0;  // Hz; 0 = none
    Sweep sweep = Sweep::Exponential;
    double bend = 0;                           // semitones over the note's gate
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
    // Entry k is the strength of partial k + 1; an empty list means a pure sine.
    std::vector<double> harmonics;
    Envelope env;
    FilterType filter = FilterType::None;
    // A cutoffTo of 0 keeps the cutoff fixed; q applies to all three filter types.
    double cutoff = 1000, cutoffTo = 0, q = 0.7071;
    uint32_t seed = 1;
    std::vector<Note> notes;
};

struct Definition {
    int sampleRate = 44100;
    // Negative means not given: the sound then lasts until its last note has rung out.
    double duration = -1;
    double gain = 1;
    // Target peak level; 0 leaves the level alone.
    double normalize = 0;
    double fadeIn = 0, fadeOut = 0;
    bool wrap = false;
    double crossfade = 0;
    std::vector<Layer> layers;
};

// ---- reading with JSON paths ----

std::string sub(const std::string& path, const std::string& k) {
    // Joins "layers[0]" and "wave" into "layers[0].wave"; at the top level the key stands alone.
    return path.empty() ? k : path + "." + k;
}
std::string item(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// Typed access to JSON fields in which a call either returns a checked value or throws with the
// path. Fallbacks are returned as they are, without the range check, so callers can use a value
// outside the range, such as -1 for a duration, to tell "absent" from anything the file may hold.
class Reader {
  public:
    explicit Reader(const std::string& file) : file_(file) {}

    // Being noreturn lets choice() end in a call to it without a return value.
    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw LoadError(file_, path, what);
    }

    // Call this before reading fields from an object: it also proves that the value is an object,
    // which the lookups below take for granted. Unknown keys are errors, so a misspelt field is
    // reported instead of silently leaving its default.
    void onlyFields(const Json& obj, const std::string& path,
                    std::initializer_list<const char*> known) const {
        if (!obj.is_object()) fail(path, "expected an object");
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) {
                std::string list;
                for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
                fail(sub(path, it.key()), "unknown field (expected one of: " + list + ")");
            }
        }
    }

    double number(const Json& obj, const std::string& path, const char* key, double fallback, double lo,
                  double hi) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        const std::string p = sub(path, key);
        if (!it->is_number()) fail(p, "expected a number");
        double v = it->get<double>();
        if (!std::isfinite(v) || v < lo || v > hi) {
            std::ostringstream s;
            s << "expected a number from " << lo << " to " << hi << ", got " << v;
            fail(p, s.str());
        }
        return v;
    }

    bool boolean(const Json& obj, const std::string& path, const char* key, bool fallback) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        if (!it->is_boolean()) fail(sub(path, key), "expected true or false");
        return it->get<bool>();
    }

    std::string string(const Json& obj, const std::string& path, const char* key) const {
        auto it = obj.find(key);
        if (it == obj.end()) return {};
        if (!it->is_string()) fail(sub(path, key), "expected a string");
        return it->get<std::string>();
    }

    template <class E>
    E choice(const Json& obj, const std::string& path, const char* key, E fallback,
             std::initializer_list<std::pair<const char*, E>> options) const {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        std::string list;
        // Built before the lookup because both error messages name the options.
        for (auto& [n, v] : options) list += std::string(list.empty() ? "" : ", ") + n;
        if (!it->is_string()) fail(sub(path, key), "expected one of: " + list);
        const std::string s = it->get<std::string>();
        for (auto& [n, v] : options)
            if (s == n) return v;
        fail(sub(path, key), "unknown value \"" + s + "\" (expected one of: " + list + ")");
    }

    // A pitch given as "frequency" (Hz) or "note" (name); `fallback` when neither.
    double pitch(const Json& obj, const std::string& path, const char* freqKey, const char* noteKey,
                 double fallback) const {
        // Giving both forms is an error even when they agree, so neither has to take precedence.
        const bool hasF = obj.contains(freqKey), hasN = obj.contains(noteKey);
        if (hasF && hasN)
            fail(sub(path, noteKey), std::string("give either \"") + freqKey + "\" or \"" + noteKey + "\"");
        if (hasF) return number(obj, path, freqKey, fallback, 1, 20000);
        if (hasN) {
            const std::string n = string(obj, path, noteKey);
            double f = noteFrequency(n);
            if (f <= 0)
                fail(sub(path, noteKey), "\"" + n + "\" is not a note name (like \"A4\", \"C#5\", \"Eb3\")");
            return f;
        }
        return fallback;
    }

  private:
    // A reference, so the file name must outlive the reader; readDefinition() keeps its reader
    // local.
    const std::string& file_;
};

// The current values serve as fallbacks, so a field left out keeps the default from Envelope.
void readEnvelope(const Reader& r, const Json& j, const std::string& path, Envelope& env) {
    r.onlyFields(j, path, {"attack", "decay", "sustain", "release"});
    env.attack = r.number(j, path, "attack", env.attack, 0, 30);
    env.decay = r.number(j, path, "decay", env.decay, 0, 30);
    env.sustain = r.number(j, path, "sustain", env.sustain, 0, 1);
    env.release = r.number(j, path, "release", env.release, 0, 30);
}

// "C4 E4:0.5 - C4+E4+G4:2 | r:1": notes or chords ('+'), rests ('-' or 'r'), ":beats" (default 1),
// '|' for readability.
void readPattern(const Reader& r, const std::string& text, const std::string& path, double bpm, double legato,
                 double gain, std::vector<Note>& out, double& patternSeconds) {
    // Seconds per beat: 0.5 at 120 bpm.
    const double beat = 60.0 / bpm;
    double t = 0;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        // A bar line takes no time, and must be set off by spaces because tokens are split on
        // whitespace.
        if (tok == "|") continue;
        double beats = 1;
        std::string head = tok;
        if (auto colon = tok.find(':'); colon != std::string::npos) {
            head = tok.substr(0, colon);
            const std::string num = tok.substr(colon + 1);
            char* end = nullptr;
            beats = std::strtod(num.c_str(), &end);
            // The end check refuses trailing characters such as "2x", and the negated comparison
            // also refuses NaN.
            if (num.empty() || *end != '\0' || !(beats > 0) || beats > 64)
                r.fail(path, "bad beat count in \"" + tok + "\" (expected a positive number after ':')");
        }
        if (head != "-" && head != "r") {
            std::istringstream chord(head);
            std::string name;
            // The notes of a chord share one start time and one length.
            while (std::getline(chord, name, '+')) {
                double f = noteFrequency(name);
                if (f <= 0) r.fail(path, "\"" + name + "\" in \"" + tok + "\" is not a note name");
                // Legato scales how long the note is held, not when the next one begins. At 120
                // bpm and 0.9, "C4:2" is held for 0.9 s while the next token starts after 1 s;
                // above 1, notes overlap.
                out.push_back(Note{t, beats * beat * legato, f, gain});
            }
        }
        t += beats * beat;
    }
    // Counts rests at the end too, so a repeated pattern keeps its closing silence.
    patternSeconds = t;
}

// Reads one layer and returns it with its final note list. The pitches and lengths come from one
// of three sources: a "notes" list, a "pattern" string, or a single note made from the layer's own
// fields. Repeats then multiply that list and detuning shifts it, so the renderer knows nothing of
// either. The definition must already hold its duration, which a single note without a length
// depends on.
Layer readLayer(const Reader& r, const Json& j, const std::string& path, int index, const Definition& def,
                double topBpm, uint32_t topSeed) {
    r.onlyFields(j, path,
                 {"comment",  "wave",    "frequency", "note",  "sweepTo",   "sweepToNote", "sweep",  "bend",
                  "detune",   "vibrato", "tremolo",   "duty",  "harmonics", "start",       "length", "gain",
                  "envelope", "filter",  "repeat",    "notes", "pattern",   "bpm",         "legato", "seed"});
    Layer L;
    L.wave = r.choice<Wave>(j, path, "wave", Wave::Sine,
                            {{"sine", Wave::Sine},
                             {"square", Wave::Square},
                             {"saw", Wave::Saw},
                             {"triangle", Wave::Triangle},
                             {"white", Wave::White},
                             {"pink", Wave::Pink},
                             {"brown", Wave::Brown}});
    L.start = r.number(j, path, "start", 0, 0, kMaxSeconds);
    L.gain = r.number(j, path, "gain", 1, 0, 16);
    L.duty = r.number(j, path, "duty", 0.5, 0.01, 0.99);
    L.detuneCents = r.number(j, path, "detune", 0, -1200, 1200);
    L.bend = r.number(j, path, "bend", 0, -96, 96);
    L.sweepTo = r.pitch(j, path, "sweepTo", "sweepToNote", 0);
    L.sweep = r.choice<Sweep>(j, path, "sweep", Sweep::Exponential,
                              {{"exponential", Sweep::Exponential}, {"linear", Sweep::Linear}});
    // Layers without a seed get different ones, so two noise layers do not sound as one: with a
    // top seed of 1, layer 0 gets 7920 and layer 1 gets 112649. The unsigned arithmetic wraps on
    // large seeds, and the result is a fallback, so the upper limit does not apply to it.
    L.seed = static_cast<uint32_t>(r.number(j, path, "seed", topSeed * 7919u + index * 104729u + 1, 0, 4e9));
    // The generator would stay at zero for ever if it started there.
    if (L.seed == 0) L.seed = 1;
    // The object itself switches the effect on: an empty one gets 5 Hz and 0.3 semitones, while
    // without one the depth stays 0 and rendering skips it. Tremolo works the same way.
    if (auto it = j.find("vibrato"); it != j.end()) {
        const std::string p = sub(path, "vibrato");
        r.onlyFields(*it, p, {"rate", "depth"});
        L.vibratoRate = r.number(*it, p, "rate", 5, 0, 100);
        L.vibratoDepth = r.number(*it, p, "depth", 0.3, 0, 24);
    }
    if (auto it = j.find("tremolo"); it != j.end()) {
        const std::string p = sub(path, "tremolo");
        r.onlyFields(*it, p, {"rate", "depth"});
        L.tremoloRate = r.number(*it, p, "rate", 5, 0, 200);
        L.tremoloDepth = r.number(*it, p, "depth", 0.5, 0, 1);
    }
    if (auto it = j.find("harmonics"); it != j.end()) {
        const std::string p = sub(path, "harmonics");
        if (!it->is_array() || it->empty() || it->size() > 32)
            r.fail(p, "expected a list of 1 to 32 numbers");
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_number()) r.fail(item(p, i), "expected a number");
            L.harmonics.push_back((*it)[i].get<double>());
        }
        // renderNote() reads the list only for sine waves, so elsewhere it would have no effect.
        if (L.wave != Wave::Sine) r.fail(p, "harmonics shape sine tones only");
    }
    if (auto it = j.find("envelope"); it != j.end()) readEnvelope(r, *it, sub(path, "envelope"), L.env);
    if (auto it = j.find("filter"); it != j.end()) {
        const std::string p = sub(path, "filter");
        r.onlyFields(*it, p, {"type", "cutoff", "cutoffTo", "q"});
        // The type has no default, so it is demanded before choice() could fall back to None.
        if (!it->contains("type")) r.fail(sub(p, "type"), "missing (lowpass, highpass or bandpass)");
        L.filter = r.choice<FilterType>(*it, p, "type", FilterType::None,
                                        {{"lowpass", FilterType::Lowpass},
                                         {"highpass", FilterType::Highpass},
                                         {"bandpass", FilterType::Bandpass}});
        L.cutoff = r.number(*it, p, "cutoff", 1000, 10, 20000);
        // The fallback of 0 lies below the allowed range, so it can only mean that no sweep was
        // asked for.
        L.cutoffTo = r.number(*it, p, "cutoffTo", 0, 10, 20000);
        L.q = r.number(*it, p, "q", 0.7071, 0.1, 30);
    }

    // Noise needs no pitch, but the 1 Hz fallback lets it pass the same "missing frequency" checks
    // as a tone and keeps later divisions away from zero.
    const bool isNoise = L.wave == Wave::White || L.wave == Wave::Pink || L.wave == Wave::Brown;
    const double freq = r.pitch(j, path, "frequency", "note", isNoise ? 1 : 0);
    // A length of -1 means none was given; an explicit 0 is accepted.
    const double gate = r.number(j, path, "length", -1, 0, kMaxSeconds);
    const int sources = int(j.contains("notes")) + int(j.contains("pattern"));
    if (sources > 1) r.fail(sub(path, "pattern"), "give either \"notes\" or \"pattern\"");
    if (sources == 1 && (j.contains("frequency") || j.contains("note") || j.contains("length")))
        r.fail(path, "a layer with \"notes\" or \"pattern\" takes its pitches and lengths from them");
    if (!j.contains("pattern") && (j.contains("bpm") || j.contains("legato")))
        r.fail(sub(path, j.contains("bpm") ? "bpm" : "legato"),
               "only a layer with a \"pattern\" has a tempo");

    double blockSeconds = 0;  // how long one pass of the notes takes, for repeats
    if (auto it = j.find("notes"); it != j.end()) {
        const std::string p = sub(path, "notes");
        if (!it->is_array() || it->empty()) r.fail(p, "expected a non-empty list of notes");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string np = item(p, i);
            const Json& n = (*it)[i];
            r.onlyFields(n, np, {"note", "frequency", "start", "length", "gain"});
            Note note;
            note.frequency = r.pitch(n, np, "frequency", "note", isNoise ? 1 : 0);
            if (note.frequency <= 0) r.fail(np, "missing \"note\" or \"frequency\"");
            note.start = r.number(n, np, "start", 0, 0, kMaxSeconds);
            note.length = r.number(n, np, "length", -1, 0, kMaxSeconds);
            if (note.length < 0) r.fail(sub(np, "length"), "missing");
            note.gain = r.number(n, np, "gain", 1, 0, 16);
            // Measured to the end of the latest gate, not of its release, so by default the tail
            // of one pass rings into the next.
            blockSeconds = std::max(blockSeconds, note.start + note.length);
            L.notes.push_back(note);
        }
    } else if (auto pit = j.find("pattern"); pit != j.end()) {
        const std::string p = sub(path, "pattern");
        if (!pit->is_string()) r.fail(p, "expected a string of notes such as \"C4 E4:0.5 - G4+B4:2\"");
        const double bpm = r.number(j, path, "bpm", topBpm, 10, 1000);
        const double legato = r.number(j, path, "legato", 0.9, 0.05, 4);
        readPattern(r, pit->get<std::string>(), p, bpm, legato, 1, L.notes, blockSeconds);
        if (L.notes.empty()) r.fail(p, "holds no notes");
    } else {
        if (freq <= 0) r.fail(path, "missing \"frequency\" or \"note\" (or \"notes\", \"pattern\")");
        double g = gate;
        if (g < 0) {
            if (def.duration < 0)
                r.fail(sub(path, "length"), "missing (needed when the sound has no \"duration\")");
            // Without a length, the note is held so that its release ends with the sound: a
            // duration of 2 s, a start of 0.5 s and a release of 0.01 s give 1.49 s. If there is
            // no room the gate is 0.
            g = std::max(0.0, def.duration - L.start - L.env.release);
        }
        L.notes.push_back(Note{0, g, freq, 1});
        blockSeconds = g;
    }

    if (auto it = j.find("repeat"); it != j.end()) {
        const std::string p = sub(path, "repeat");
        r.onlyFields(*it, p, {"count", "interval", "pitchStep", "gainStep"});
        const Json& rep = *it;
        const int count = static_cast<int>(r.number(rep, p, "count", 1, 1, 1000));
        const double interval = r.number(rep, p, "interval", blockSeconds, 0.001, kMaxSeconds);
        const double pitchStep = r.number(rep, p, "pitchStep", 0, -48, 48);
        const double gainStep = r.number(rep, p, "gainStep", 1, 0, 4);
        // A copy, because the loop below appends to L.notes, which may move its storage and would
        // also feed repeats back into the repeating.
        const std::vector<Note> block = L.notes;
        // Checked before the notes are made, so a large count cannot fill memory first.
        if (block.size() * static_cast<size_t>(count) > 20000)
            r.fail(sub(p, "count"), "too many notes (at most 20000)");
        // Starts at 1 because the original block is pass 0. Each pass is worked out from that
        // block, not from the pass before: with a pitchStep of 12 and a gainStep of 0.5, pass 2
        // turns 220 Hz into 880 Hz at a quarter of the gain.
        for (int k = 1; k < count; ++k)
            for (Note n : block) {
                n.start += k * interval;
                n.frequency *= std::pow(2.0, pitchStep * k / 12.0);
                n.gain *= std::pow(gainStep, k);
                L.notes.push_back(n);
            }
    }
    // 1200 cents make an octave, so 100 cents multiply the frequency by about 1.0595.
    if (L.detuneCents != 0)
        for (Note& n : L.notes) n.frequency *= std::pow(2.0, L.detuneCents / 1200.0);
    return L;
}

// Checks and reads a whole definition without making a sample. The top-level fields come before
// the layers because each layer takes its default tempo, seed and note length from them.
Definition readDefinition(const std::string& text, const std::string& file) {
    Reader r(file);
    if (const std::string bad = jsonTextProblem(text, 64); !bad.empty())
        throw LoadError(file, "", "not valid JSON: " + bad);
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        // The library's exception is turned into a LoadError, so callers meet the same error type
        // for bad syntax and bad fields.
        throw LoadError(file, "", std::string("not valid JSON: ") + e.what());
    }
    r.onlyFields(j, "",
                 {"comment", "sampleRate", "duration", "gain", "normalize", "fadeIn", "fadeOut", "wrap",
                  "crossfade", "bpm", "seed", "layers"});
    Definition d;
    d.sampleRate = static_cast<int>(r.number(j, "", "sampleRate", 44100, 8000, 96000));
    d.duration = r.number(j, "", "duration", -1, 0.001, kMaxSeconds);
    d.gain = r.number(j, "", "gain", 1, 0, 16);
    d.normalize = r.number(j, "", "normalize", 0, 0, 1);
    d.fadeIn = r.number(j, "", "fadeIn", 0, 0, kMaxSeconds);
    d.fadeOut = r.number(j, "", "fadeOut", 0, 0, kMaxSeconds);
    d.wrap = r.boolean(j, "", "wrap", false);
    d.crossfade = r.number(j, "", "crossfade", 0, 0, kMaxSeconds);
    // Both kinds of loop need the duration because it fixes where the seam lies; the length of the
    // notes alone does not say that. Wrap and cross-fade each rewrite the start of the sound, so
    // only one may be used.
    if (d.wrap && d.duration < 0) r.fail("wrap", "a wrapped (seamless loop) sound needs a \"duration\"");
    if (d.crossfade > 0 && d.duration < 0) r.fail("crossfade", "a cross-faded loop needs a \"duration\"");
    if (d.crossfade > 0 && d.wrap) r.fail("crossfade", "give either \"wrap\" or \"crossfade\"");
    if (d.crossfade > 0 && d.crossfade > d.duration) r.fail("crossfade", "longer than the \"duration\"");
    const double bpm = r.number(j, "", "bpm", 120, 10, 1000);
    const auto seed = static_cast<uint32_t>(r.number(j, "", "seed", 1, 0, 4e9));
    auto it = j.find("layers");
    if (it == j.end()) r.fail("layers", "missing (a list of layers)");
    if (!it->is_array() || it->empty()) r.fail("layers", "expected a non-empty list of layers");
    for (size_t i = 0; i < it->size(); ++i)
        d.layers.push_back(readLayer(r, (*it)[i], item("layers", i), static_cast<int>(i), d, bpm, seed));
    return d;
}

// ---- rendering ----

struct Rng {
    uint32_t s;
    // A xorshift step, whose state must not be 0. The 32-bit result is scaled so that the largest
    // state gives 1 and small ones come close to -1.
    float next() {  // uniform -1..1
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) * (2.0f / 4294967295.0f) - 1.0f;
    }
};

// Band-limits the jumps of square and saw waves (two-sample polynomial), which keeps high notes clean.
double polyBlep(double t, double dt) {
    // Just after a jump the correction goes from -1 back to 0, and just before it from 0 up to 1;
    // elsewhere it is 0. With dt 0.1 and t 0.05 it is -0.25, which lifts a saw from -0.9 to -0.65.
    // dt must not exceed 0.5, or the two zones would overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A second-order filter with two values of memory. set() changes only the coefficients and leaves
// z1 and z2 alone, so the cutoff can move in the middle of a note without restarting the filter.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    void set(FilterType type, double cutoff, double q, double rate) {
        // Stays below half the sample rate, where the formulas break down: at 8000 Hz a cutoff of
        // 20000 becomes 3600.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        const double w = kTwoPi * cutoff / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        switch (type) {
            case FilterType::Lowpass:
                b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
                break;
            case FilterType::Highpass:
                b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
                break;
            // Bandpass; callers do not come here with None.
            default:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        // Dividing by a0 here saves run() a division per sample.
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    }
    double run(double x) {
        const double y = b0 * x + z1;
        // Uses z2 from the previous sample, so it must come before z2 is updated.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Level of the envelope t seconds into a note. The release starts from whatever level the gate had
// reached, so a note let go during its attack does not jump: with an attack of 0.1 s, a gate of
// 0.05 s and a release of 0.1 s, the level is 0.5 at the gate and 0.25 at 0.1 s.
double envelopeAt(const Envelope& e, double t, double gate) {
    auto held = [&](double u) {
        // An attack or decay of 0 fails its comparison, so neither division can be by zero.
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return 1 - (1 - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < gate) return held(t);
    if (e.release <= 0) return 0;
    // A note with a zero gate never opened, so its release is silent.
    const double level = gate > 0 ? held(gate) : 0;
    return std::max(0.0, level * (1 - (t - gate) / e.release));
}

// The samples a note covers: from its start to the end of its release.
struct NoteSpan {
    long first = 0, count = 0;
};

// Both the buffer size and the writing of a note come from here, so the two agree on each sample.
// At 8000 Hz, a note at 0.5 s with 0.25 s of gate and 0.25 s of release starts at sample 4000 and
// covers 4000.
NoteSpan spanOf(const Layer& L, const Note& n, int rate) {
    return {static_cast<long>(std::llround((L.start + n.start) * rate)),
            static_cast<long>(std::ceil((n.length + L.env.release) * rate))};
}

// Samples up to where the last note stops ringing (before the sound's duration trims or pads them).
size_t noteExtent(const Definition& d) {
    long extent = 0;
    for (const Layer& L : d.layers)
        for (const Note& n : L.notes)
            if (const NoteSpan span = spanOf(L, n, d.sampleRate); span.count > 0)
                extent = std::max(extent, span.first + span.count);
    return static_cast<size_t>(extent);
}

// Must give the same count that render() returns, since the clip is told this number before
// rendering. A duration overrides the notes, and an otherwise empty sound still has one sample, as
// it does there.
size_t sampleCountOf(const Definition& d) {
    if (d.duration > 0)
        return std::max<size_t>(static_cast<size_t>(std::llround(d.duration * d.sampleRate)), 1);
    return std::max<size_t>(noteExtent(d), 1);
}

// Adds the note into `out`, which already reaches the note's end (see noteExtent).
void renderNote(const Layer& L, const Note& n, int rate, std::vector<float>& out, Rng& rng) {
    const double seconds = n.length + L.env.release;
    const auto [first, count] = spanOf(L, n, rate);
    if (count <= 0) return;

    // Dividing by the sum of the strengths keeps the partials together within -1 to 1: strengths
    // of 1, 0.5 and 0.25 are divided by 1.75. If all are zero, 1 stands in to avoid dividing by
    // zero.
    double harmonicNorm = 0;
    for (double h : L.harmonics) harmonicNorm += std::abs(h);
    if (harmonicNorm <= 0) harmonicNorm = 1;

    const bool sweeping = L.filter != FilterType::None && L.cutoffTo > 0;
    Biquad bq;
    if (L.filter != FilterType::None) bq.set(L.filter, L.cutoff, L.q, rate);
    // Phase counts cycles, from 0 up to 1, and starts afresh for each note along with the filter
    // and noise memory.
    double phase = 0, pink[7] = {0, 0, 0, 0, 0, 0, 0}, brown = 0;
    // Only keeps t / gate defined when the length is 0.
    const double gate = std::max(n.length, 1e-9);
    const double gain = L.gain * n.gain;
    // Worked out once per note: 220 Hz to 880 Hz is 2 octaves, so halfway the exponential sweep is
    // at 440 Hz and the linear one at 550 Hz.
    const double sweepOctaves = L.sweepTo > 0 ? std::log2(L.sweepTo / n.frequency) : 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double env = envelopeAt(L.env, t, n.length);
        // Progress through the gate, held at 1 afterwards, so sweep and bend are complete when the
        // release begins.
        const double u = std::min(1.0, t / gate);
        double f = n.frequency;
        if (L.sweepTo > 0)
            f = L.sweep == Sweep::Exponential ? f * std::exp2(sweepOctaves * u) : f + (L.sweepTo - f) * u;
        if (L.bend != 0) f *= std::exp2(L.bend * u / 12.0);
        if (L.vibratoDepth > 0) f *= std::exp2(L.vibratoDepth * std::sin(kTwoPi * L.vibratoRate * t) / 12.0);
        // Cycles per sample. The cap at half a cycle is the highest pitch the rate can carry, and
        // also what polyBlep() needs.
        const double dt = std::min(0.5, f / rate);

        double s = 0;
        switch (L.wave) {
            case Wave::Sine:
                if (L.harmonics.empty())
                    s = std::sin(kTwoPi * phase);
                else {
                    // sin(kx) by the recurrence sin(kx) = 2cos(x)sin((k-1)x) - sin((k-2)x): one sin and
                    // one cos per sample whatever the partial count (music pads use several).
                    const double x = kTwoPi * phase, c2 = 2 * std::cos(x);
                    double prev = 0, cur = std::sin(x);
                    // Stops before partials come close to half the sample rate, where they would
                    // fold back as false tones: at 44100 Hz the limit is 19845 Hz, so a 5000 Hz
                    // note gets three.
                    for (size_t k = 0; k < L.harmonics.size() && (k + 1) * f < rate * 0.45; ++k) {
                        s += L.harmonics[k] * cur;
                        const double next = c2 * cur - prev;
                        prev = cur;
                        cur = next;
                    }
                    s /= harmonicNorm;
                }
                break;
            case Wave::Square: {
                // High for the first part of the cycle, low for the rest. The rise at phase 0 and
                // the fall at the duty point are smoothed separately, the second by shifting the
                // phase so that the fall sits at 0.
                s = phase < L.duty ? 1 : -1;
                s += polyBlep(phase, dt);
                double p2 = phase - L.duty;
                if (p2 < 0) p2 += 1;
                s -= polyBlep(p2, dt);
                break;
            }
            case Wave::Saw:
                // The wave drops when the phase wraps, so the correction is subtracted, not added
                // as for a rise.
                s = 2 * phase - 1 - polyBlep(phase, dt);
                break;
            case Wave::Triangle:
                // Has corners but no jumps, so it goes without polyBlep().
                s = 4 * std::abs(phase - 0.5) - 1;
                break;
            case Wave::White:
                s = rng.next();
                break;
            case Wave::Pink: {  // Paul Kellet's refined filter
                const double w = rng.next();
                pink[0] = 0.99886 * pink[0] + w * 0.0555179;
                pink[1] = 0.99332 * pink[1] + w * 0.0750759;
                pink[2] = 0.96900 * pink[2] + w * 0.1538520;
                pink[3] = 0.86650 * pink[3] + w * 0.3104856;
                pink[4] = 0.55000 * pink[4] + w * 0.5329522;
                pink[5] = -0.7616 * pink[5] - w * 0.0168980;
                s = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) * 0.11;
                // Set after the sum, so each sample hears the previous sample's white noise
                // through this term.
                pink[6] = w * 0.115926;
                break;
            }
            case Wave::Brown:
                // Adds up white noise with a slight leak; the division keeps the running sum
                // within -1 to 1 instead of letting it drift away.
                brown = (brown + 0.02 * rng.next()) / 1.02;
                s = brown * 3.5;
                break;
        }
        phase += dt;
        if (phase >= 1) phase -= std::floor(phase);

        if (L.filter != FilterType::None) {
            // Recalculating takes several trigonometric and power calls, so it happens every 16th
            // sample. The cutoff moves by equal ratios over gate and release together, unlike the
            // pitch sweep: from 200 Hz to 3200 Hz it passes 800 Hz halfway.
            if (sweeping && (i & 15) == 0)
                bq.set(L.filter, L.cutoff * std::pow(L.cutoffTo / L.cutoff, std::min(1.0, t / seconds)), L.q,
                       rate);
            s = bq.run(s);
        }
        double amp = gain * env;
        // Tremolo only lowers the level: a depth of 0.5 swings between 0.5 and 1, starting from
        // 0.75.
        if (L.tremoloDepth > 0)
            amp *= 1 - L.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * L.tremoloRate * t));
        out[first + i] += static_cast<float>(s * amp);
    }
}

// The whole sound: every layer's notes, then the loop seam, the normalising and the fades.
std::vector<float> render(const Definition& d) {
    const int rate = d.sampleRate;
    // Sized for the full ringing of the notes even when the duration is shorter, because the seam
    // below needs what lies beyond the end.
    std::vector<float> out(noteExtent(d), 0.f);
    for (const Layer& L : d.layers) {
        // One generator runs through all the notes of a layer, so repeated noise hits differ from
        // each other.
        Rng rng{L.seed};
        for (const Note& n : L.notes) renderNote(L, n, rate, out, rng);
    }

    if (d.duration > 0) {
        const auto length = static_cast<size_t>(std::llround(d.duration * rate));
        // A wrap folds what rings on past the end onto the start (events: steps, notes); a cross-fade
        // blends the sound's continuation into its start (steady tones and noise, whose cold start
        // would click at the seam).
        if (d.wrap && out.size() > length && length > 0)
            for (size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
        if (d.crossfade > 0) {
            const auto fade = std::min(length, static_cast<size_t>(d.crossfade * rate));
            // The fade reads that many samples past the end; if the notes stop sooner, it blends
            // with silence.
            out.resize(std::max(out.size(), length + fade), 0.f);
            for (size_t i = 0; i < fade; ++i) {
                // The first sample becomes out[length], the natural successor of the loop's last
                // sample, and the weight then moves back to the original start. A fade of 4
                // samples uses weights 0, 0.25, 0.5 and 0.75.
                const float w = static_cast<float>(i) / fade;
                out[i] = out[i] * w + out[length + i] * (1 - w);
            }
        }
        out.resize(std::max<size_t>(length, 1), 0.f);
    }
    if (out.empty()) out.resize(1, 0.f);

    // Measured after the seam and the trimming, so discarded tails do not count, but before the
    // fades.
    double peak = 0;
    for (float s : out) peak = std::max(peak, static_cast<double>(std::abs(s)));
    // The gain comes on top of normalising: a peak of 2.5 with a target of 0.8 and a gain of 0.5
    // is scaled by 0.16 and ends at 0.4. A silent sound is not normalised, which would divide by
    // zero.
    const double scale = (d.normalize > 0 && peak > 0 ? d.normalize / peak : 1.0) * d.gain;
    const size_t fadeIn = static_cast<size_t>(d.fadeIn * rate),
                 fadeOut = static_cast<size_t>(d.fadeOut * rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double g = scale;
        if (i < fadeIn) g *= static_cast<double>(i) / fadeIn;
        // The last sample reaches exactly 0. Adding fadeOut to i, instead of subtracting it from
        // the size, avoids unsigned wrap-around when the fade is longer than the sound.
        if (fadeOut > 0 && i + fadeOut >= out.size()) g *= static_cast<double>(out.size() - 1 - i) / fadeOut;
        out[i] = static_cast<float>(std::clamp(out[i] * g, -1.0, 1.0));
    }
    return out;
}

}  // namespace

double noteFrequency(const std::string& note) {
    // Semitones above C, because octaves count from C; that is why A and B hold the highest
    // values.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    // An accidental may cross the octave: "Cb4" becomes number 59, the same as "B3".
    if (note[i] == '#')
        semi += 1, ++i;
    else if (note[i] == 'b')
        semi -= 1, ++i;
    // A name such as "C#" has no octave left to read.
    if (i >= note.size()) return -1;
    const std::string oct = note.substr(i);
    char* end = nullptr;
    const long octave = std::strtol(oct.c_str(), &end, 10);
    if (*end != '\0' || octave < -1 || octave > 9) return -1;
    const int midi = static_cast<int>(12 * (octave + 1)) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::shared_ptr<AudioClip> loadSoundDefinition(const std::string& text, const std::string& file,
                                               std::string name) {
    // Shared, because the clip's render function holds on to the definition after this call has
    // returned.
    auto d = std::make_shared<const Definition>(readDefinition(text, file));
    double end = 0;
    for (const Layer& L : d->layers)
        for (const Note& n : L.notes) end = std::max(end, L.start + n.start + n.length + L.env.release);
    // Repeats can push notes far beyond the limits of the single fields, so the true end is tested
    // here, before any count or buffer is derived from it. This applies even with a short
    // duration, since render() makes room for all the notes first.
    if (end > kMaxSeconds * 2)
        throw LoadError(file, "layers", "the sound would last " + std::to_string(end) + " s (at most 240 s)");
    // The clip receives its sample count now and the function that makes the samples for later.
    return std::make_shared<AudioClip>(std::move(name), d->sampleRate, sampleCountOf(*d),
                                       [d] { return render(*d); });
}

// The same clip as loadSoundDefinition() gives, but with the rendering done before it returns, at
// the caller's expense.
std::shared_ptr<AudioClip> renderSoundDefinition(const std::string& text, const std::string& file,
                                                 std::string name) {
    std::shared_ptr<AudioClip> clip = loadSoundDefinition(text, file, std::move(name));
    clip->samples();
    return clip;
}

}  // namespace mischief
