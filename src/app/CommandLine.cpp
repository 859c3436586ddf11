/*
 * Turns argv into an Options value, or throws a UsageError that names the option at fault. One
 * pass over the arguments fills the fields, with two small helpers fetching values and moving the
 * loop's index on. Limits on a single value are checked as it is read. Rules that tie options
 * together, and the names of trace events, wait until the pass is over, so for them the order of
 * the arguments doesn't matter.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "framework/base/LocalClock.h"

namespace mischief {

const char* versionText() {
#ifdef MISCHIEF_VERSION
    // MISCHIEF_VERSION has to be defined as a quoted string, since the adjacent literals are
    // joined into one at compile time.
    return "mischief " MISCHIEF_VERSION "\n";
#else
    return "mischief (development build)\n";
#endif
}

const char* usageText() {
    // A raw string, so line breaks and quotes print as typed; a closing parenthesis directly
    // followed by a double quote would end it early. The parser doesn't read this text, so a new
    // option has to be added in both places.
    return R"(usage:
  mischief [--scene NAME] [--data-dir DIR] [--pref KEY=VALUE ...] [--seed N] [--clock DATETIME]
           [--fullscreen] [--size WxH] [--no-vsync] [--screenshot FILE --seconds S [--screenshot-scale K]]
           [--script FILE] [--profile]
  mischief --headless [same options] [--fps N] [--seconds S | --frames N] [--script FILE]
           [--trace FILE|-] [--trace-events log,scene,timescale,active,pref,sound,text,anim]
  mischief [--headless] --record FILE [same options]
                     also write everything that reaches the game (frame lengths, touches, mouse,
                     keys, axes, window size, typed text, seed, clock, preferences) to FILE
  mischief --replay FILE [--headless] [--trace FILE|-] [--seconds S | --frames N]
                     play a recorded run back frame for frame, in a window or headless
  mischief --monkey N [--seed S]  N random taps, clicks, keys and stick moves in every scene of the
                             build list, headless; exit 1 on error lines, 3 on a hang
  mischief --soak FILE [--seconds S] [--fps N]
                             play the flows FILE lists (scene, script, seconds) in a loop, headless,
                             for S seconds of game time or until stopped; a line a loop with the
                             resident memory; exit 1 on error lines
  mischief --validate        load every scene and prefab of the build list; exit 1 on any problem
  mischief --list-types      print every registered type, its fields and by-name methods as JSON
  mischief --version
  mischief --help

  --pref KEY=VALUE   written before the first scene loads; VALUE is an int (5), a float with a
                     dot (0.5) or a string in quotes ('Ann' or "Ann")
  --clock DATETIME   start the game's local clock at "YYYY-MM-DD HH:MM:SS" (daily rewards and
                     the rating prompt count hours on it); it runs on from there
  --assets DIR       use another assets folder (default: the one shipped with the game)
  --profile          time every frame by system (input, physics, logic, animation, ui, render,
                     audio, ...) and print ms/frame and % of each on stderr when the run ends
  Without --data-dir, a windowed run keeps its preferences in $XDG_DATA_HOME/mischief (or
  ~/.local/share/mischief); a headless run keeps them in memory.
)";
}

namespace {

// The form of the text picks the type: 5 becomes an int, 5.0 a float, and '5' with its quotes a
// string. The dot alone decides between the numbers, so 1e3 is tried as an int, stops at the e and
// is refused, while 1.e3 gives 1000. The whole KEY=VALUE comes along in arg for the error
// messages.
PrefValue parsePrefValue(const std::string& v, const std::string& arg) {
    // Both ends must carry the same quote, and the size test keeps a lone quote from serving as
    // its own pair. Nothing inside is unescaped; '' gives an empty string.
    if (v.size() >= 2 && ((v.front() == '\'' && v.back() == '\'') || (v.front() == '"' && v.back() == '"')))
        return v.substr(1, v.size() - 2);
    char* end = nullptr;
    // strtof and strtoll set errno on a range error but don't clear it on success, so a value left
    // by an earlier call would look like one.
    errno = 0;
    if (v.find('.') != std::string::npos) {
        const float f = std::strtof(v.c_str(), &end);
        if (end && *end == 0 && !v.empty()) {
            // ERANGE can also report a result too small for a float. That one is finite and
            // accepted, so only an overflow to infinity throws.
            if (errno == ERANGE && !std::isfinite(f)) throw UsageError("--pref " + arg + ": the float is out of range");
            return f;
        }
    } else {
        const long long i = std::strtoll(v.c_str(), &end, 10);
        // Empty text needs its own test: nothing is converted, yet end points at the terminating
        // zero, as it does after a full read.
        if (end && *end == 0 && !v.empty()) {
            // 3000000000 fits a long long and raises no ERANGE, so the int limits have to catch it
            // before the cast.
            if (errno == ERANGE || i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                throw UsageError("--pref " + arg + ": the int is out of range");
            return static_cast<int>(i);
        }
    }
    throw UsageError("--pref " + arg +
                     ": the value must be an int, a float with a dot, or a string in quotes");
}

}  // namespace

Options parseCommandLine(int argc, const char* const* argv) {
    Options o;
    // Moves the caller's index on to the value, so the loop doesn't read it as an option. The
    // value is taken as it stands even when it begins with a dash, which is what lets --trace take
    // a single dash.
    auto value = [&](int& i, std::string_view flag) -> std::string {
        if (i + 1 >= argc) throw UsageError(std::string(flag) + " needs a value");
        return argv[++i];
    };
    auto number = [&](int& i, std::string_view flag) -> double {
        const std::string v = value(i, flag);
        char* end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        // Written as a negated comparison so that NaN is refused along with negative numbers. The
        // test of *end turns away trailing text, as in 10s.
        if (!end || *end != 0 || v.empty() || !(d >= 0))
            throw UsageError(std::string(flag) + " needs a non-negative number, not '" + v + "'");
        // Also stops infinity, which strtod accepts as a word. Up to this bound a double holds
        // whole numbers exactly, so a --seed loses no digits on the way through; the cast there
        // drops a fraction, 7.9 giving 7.
        if (d > 1e12) throw UsageError(std::string(flag) + ": " + v + " is out of range");
        return d;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--headless")
            o.headless = true;
        else if (a == "--validate")
            o.validate = true;
        else if (a == "--list-types")
            o.listTypes = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--scene")
            o.scene = value(i, a);
        else if (a == "--data-dir")
            o.dataDir = value(i, a);
        else if (a == "--assets")
            o.assetsDir = value(i, a);
        else if (a == "--pref") {
            const std::string kv = value(i, a);
            // Splits at the first equals sign, so the value may hold more of them: title='a=b'
            // gives the key title and the string a=b. A sign in first place would leave an empty
            // key and is refused.
            const size_t eq = kv.find('=');
            if (eq == std::string::npos || eq == 0)
                throw UsageError("--pref needs KEY=VALUE, not '" + kv + "'");
            o.prefs.emplace_back(kv.substr(0, eq), parsePrefValue(kv.substr(eq + 1), kv));
        } else if (a == "--clock") {
            o.clock = value(i, a);
            // Parsed here just to refuse bad text early; the text itself is stored, and
            // configureEngine parses it again.
            if (!LocalClock::parse(o.clock))
                throw UsageError("--clock needs a local date and time as \"YYYY-MM-DD HH:MM:SS\", not '" +
                                 o.clock + "'");
        } else if (a == "--seed")
            o.seed = static_cast<unsigned long long>(number(i, a));
        else if (a == "--fps") {
            o.fps = static_cast<float>(number(i, a));
            // Records that the rate came from the command line, which the number alone can't show.
            o.fpsGiven = true;
            if (o.fps < 1) throw UsageError("--fps needs at least 1");
        } else if (a == "--seconds")
            o.seconds = static_cast<float>(number(i, a));
        else if (a == "--frames")
            o.frames = static_cast<long>(number(i, a));
        else if (a == "--script")
            o.script = value(i, a);
        else if (a == "--monkey") {
            o.monkeyEvents = static_cast<long>(number(i, a));
            if (o.monkeyEvents < 1) throw UsageError("--monkey needs at least 1 event");
            o.headless = true;
        } else if (a == "--soak") {
            o.soak = value(i, a);
            o.headless = true;
        } else if (a == "--trace")
            o.trace = value(i, a);
        else if (a == "--trace-events")
            o.traceEvents = value(i, a);
        else if (a == "--record")
            o.record = value(i, a);
        else if (a == "--replay")
            o.replay = value(i, a);
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--no-vsync")
            o.vsync = false;
        else if (a == "--profile")
            o.profile = true;
        else if (a == "--size") {
            const std::string v = value(i, a);
            const size_t x = v.find('x');
            // Without an x both sizes become 0 and fall to the minimum test below, as does text
            // that atoi reads as 0.
            const int w = x == std::string::npos ? 0 : std::atoi(v.substr(0, x).c_str());
            const int h = x == std::string::npos ? 0 : std::atoi(v.substr(x + 1).c_str());
            if (w < 160 || h < 120) throw UsageError("--size needs WxH of at least 160x120, not '" + v + "'");
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot")
            o.screenshot = value(i, a);
        else if (a == "--screenshot-scale") {
            o.screenshotScale = static_cast<int>(number(i, a));
            if (o.screenshotScale < 1 || o.screenshotScale > 8)
                throw UsageError("--screenshot-scale takes 1 to 8");
        } else
            throw UsageError("unknown option '" + std::string(a) + "'");
    }
    if (o.seconds && o.frames) throw UsageError("--seconds and --frames exclude each other");
    if (!o.record.empty() && !o.replay.empty()) throw UsageError("--record and --replay exclude each other");
    if (!o.screenshot.empty() && !o.seconds) throw UsageError("--screenshot needs --seconds");
    if (!o.soak.empty() && (o.frames || !o.script.empty() || !o.record.empty() || !o.replay.empty() ||
                            !o.trace.empty() || o.monkeyEvents > 0))
        throw UsageError("--soak brings its own scripts; it takes --seconds and --fps only");
    const std::string events = o.traceEvents;
    // The same eight names stand in the usage text; a name added to one belongs in the other.
    static const char* const known[] = {"log",  "scene", "timescale", "active",
                                        "pref", "sound", "text",      "anim"};
    size_t start = 0;
    // Running while start equals the size lets a trailing comma be noticed: "log," has size 4 and
    // start becomes 4, giving an empty name, which is refused. For "log" start becomes 3 + 1 = 4,
    // past the size of 3, and the loop ends. An empty list is not checked at all.
    while (!events.empty() && start <= events.size()) {
        size_t comma = events.find(',', start);
        if (comma == std::string::npos) comma = events.size();
        const std::string ev = events.substr(start, comma - start);
        bool ok = false;
        for (const char* k : known) ok |= ev == k;
        if (!ok) throw UsageError("--trace-events: unknown event '" + ev + "'");
        start = comma + 1;
    }
    return o;
}

}  // namespace mischief
