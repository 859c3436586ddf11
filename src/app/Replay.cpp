// Replay files: writing them frame by frame, reading them back tolerant of a cut-short end, and
// the build and state fingerprints that tell a replay it no longer matches.
#include "app/Replay.h"

#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "app/Options.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "framework/base/Analytics.h"
#include "platform/ui/UiService.h"

namespace mischief {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kMagic = "mischief-replay";

// FNV-1a, 64 bits: stable across builds and machines, which std::hash is not.
struct Fnv {
    uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        // Hashes the terminating zero as a separator, so "ab" then "c" differs from "a" then "bc".
        bytes("", 1);
    }
    template <class T>
    void value(T v) {
        // Hashes the raw bytes of the value, so its width counts: changing a hashed field from int
        // to long long changes the result. T must have no padding, whose bytes are unspecified.
        bytes(&v, sizeof v);
    }
};

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    return "began";
}

// Compares against phaseName so that both directions share one spelling. A new phase has to be
// added to that switch and to this list.
TouchPhase phaseFrom(const std::string& s) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                         TouchPhase::Canceled})
        if (s == phaseName(p)) return p;
    throw ReplayError("unknown touch phase '" + s + "'");
}

// Writes an event as a flat list: the kind first, then its values in a fixed order, as in
// ["touch", 0, 12.5, 40.0, "moved"]. eventFrom reads the values by position, so the two must
// change together.
json toJson(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::Key:
            return {"key", keyName(static_cast<Key>(e.code)), e.down};
        case K::MouseButton:
            return {"button", e.code, e.down};
        case K::Pointer:
            return {"pointer", e.at.x, e.at.y};
        case K::Scroll:
            return {"scroll", e.amount};
        case K::Touch:
            return {"touch", e.code, e.at.x, e.at.y, phaseName(e.phase)};
        case K::Axis:
            return {"axis", e.axis, e.value ? json(*e.value) : json(nullptr)};
        case K::ScreenSize:
            return {"screen", e.at.x, e.at.y};
    }
    return nullptr;
}

InputEvent eventFrom(const json& j) {
    if (!j.is_array() || j.empty() || !j[0].is_string()) throw ReplayError("an input event is not a list");
    const std::string kind = j[0];
    auto f = [&](size_t i) { return j.at(i).get<float>(); };
    auto whole = [&](size_t i) {
        const json& v = j.at(i);
        // The range is tested as long long before the narrowing to int, so 5000000000 is refused
        // and not wrapped.
        if (!v.is_number_integer() || v.get<long long>() < -1000000 || v.get<long long>() > 1000000)
            throw ReplayError("expected a small whole number in an input event");
        return v.get<int>();
    };
    InputEvent e;
    using K = InputEvent::Kind;
    if (kind == "key") {
        e.kind = K::Key;
        e.code = static_cast<int>(keyFromName(j.at(1).get<std::string>()));
        if (e.code == 0) throw ReplayError("unknown key '" + j.at(1).get<std::string>() + "'");
        e.down = j.at(2).get<bool>();
    } else if (kind == "button") {
        e.kind = K::MouseButton;
        e.code = whole(1);
        e.down = j.at(2).get<bool>();
    } else if (kind == "pointer") {
        e.kind = K::Pointer;
        e.at = {f(1), f(2)};
    } else if (kind == "scroll") {
        e.kind = K::Scroll;
        e.amount = f(1);
    } else if (kind == "touch") {
        e.kind = K::Touch;
        e.code = whole(1);
        e.at = {f(2), f(3)};
        e.phase = phaseFrom(j.at(4).get<std::string>());
    } else if (kind == "axis") {
        e.kind = K::Axis;
        e.axis = j.at(1).get<std::string>();
        if (!j.at(2).is_null()) e.value = f(2);
    } else if (kind == "screen") {
        e.kind = K::ScreenSize;
        e.at = {f(1), f(2)};
    } else {
        throw ReplayError("unknown input event '" + kind + "'");
    }
    return e;
}

json prefToJson(const PrefValue& v) {
    return std::visit([](const auto& x) { return json(x); }, v);
}

// The integer test has to come first, because is_number is true for integers too. A float keeps
// its type through the file: 2.0 is written with its decimal point and read back as a float.
PrefValue prefFrom(const json& j) {
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    throw ReplayError("a preference value is neither a number nor a string");
}

std::vector<std::string> buildNames(Engine& engine) {
    std::vector<std::string> names;
    for (const BuildEntry& e : engine.scenes().buildList()) names.push_back(e.name);
    return names;
}

// Far beyond any real save file; a bigger one is not recorded (the recording is refused).
constexpr uintmax_t kMaxSaveBytes = 4u << 20;

// The files of the data folder that the game reads back: every file at its top level but the
// preferences (recorded as values, with their temporary and set-aside copies) and the analytics
// log, which the game only appends to.
bool isSaveFile(const std::string& name) {
    return name.rfind("prefs.json", 0) != 0 && name != Analytics::kFileName;
}

// A save's name from a replay file becomes a path in the scratch folder: a plain name only.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Returns file contents by name. A folder that cannot be opened gives an empty map, while a save
// that cannot be recorded whole throws, since a replay without it would start from different data.
// Subfolders are skipped.
std::map<std::string, std::string> readSaves(const fs::path& folder) {
    std::map<std::string, std::string> saves;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || !isSaveFile(name)) continue;
        const uintmax_t size = it->file_size(ec);
        if (ec || size > kMaxSaveBytes)
            throw ReplayError("cannot record the save file " + it->path().string() + ": " +
                              (ec ? ec.message() : "it is larger than 4 MiB"));
        std::ifstream in(it->path(), std::ios::binary);
        if (!in)
            throw ReplayError("cannot record the save file " + it->path().string() + ": it cannot be read");
        std::ostringstream bytes;
        // Streaming an empty file buffer inserts nothing and sets failbit on the target, so empty
        // files skip it and are kept as empty strings.
        if (size > 0) bytes << in.rdbuf();
        saves[name] = bytes.str();
    }
    return saves;
}

std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

// Condenses clock values, random generator, scene name and object counts into one number. The
// recorder stores it and apply computes it again, so both must call it at the same point of a
// frame. Adding, removing or reordering a field makes existing recordings diverge at their first
// compared frame.
uint64_t replayFingerprint(Engine& engine) {
    Fnv f;
    const Time& t = engine.time();
    f.value(t.frameCount());
    f.value(t.frameTime());
    f.value(t.timeScale());
    f.value(engine.random().fingerprint());
    Scene& scene = engine.activeScene();
    f.text(scene.name());
    f.value(scene.objectCount());
    f.value(engine.persistentScene().objectCount());
    return f.h;
}

// Combines the build list with the path and contents of the JSON files under the asset root.
// prepare refuses a replay whose hash differs, so even a whitespace change in one data file
// counts.
std::string assetsHash(Engine& e) {
    Fnv f;
    for (const BuildEntry& b : e.scenes().buildList()) {
        f.text(b.name);
        f.text(b.file);
    }
    // Every data file (scenes, prefabs, animators, settings, sound definitions) by its path.
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path root = e.assets().root();
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directory iteration has no defined order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        // Relative with forward slashes, so the place where the assets are installed does not
        // change the hash.
        f.text(fs::relative(p, root, ec).generic_string());
        std::ifstream in(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        f.text(bytes.str());
    }
    return hex(f.h);
}

// Gathers the conditions a replay has to start from. Preferences, screen size and saves are read
// as they are at the call, so it has to run before the game's first frame changes them.
ReplayHeader recordingHeader(Engine& engine, const Options& options) {
    ReplayHeader h;
    h.fps = options.fps;
    h.headless = options.headless;
    h.vsync = options.vsync;
    h.scene = options.scene;
    h.seed = options.seed;
    h.clockStart = engine.time().clockStart();
    h.screen = engine.input().screenSize();
    h.prefs = engine.prefs().all();
    h.dataFolder = !engine.dataDir().empty();
    if (h.dataFolder) h.saves = readSaves(engine.dataDir());
    h.buildList = buildNames(engine);
    h.assetsHash = assetsHash(engine);
    if (!options.script.empty()) {
        std::ifstream in(options.script, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        h.script = text.str();
        h.scriptName = options.script;
    }
    return h;
}

// Overwrites the matching options with the recorded ones. Call conflictWith before this:
// afterwards the scene and rate equal the header's, and a contradiction on the command line no
// longer shows.
void startAsRecorded(const ReplayPlayer& player, Options& options) {
    const ReplayHeader& h = player.header();
    options.scene = h.scene;
    options.fps = h.fps;
    options.seed = h.seed;
    options.vsync = h.vsync;
    const Vec2 size = player.recordedScreen();
    options.width = static_cast<int>(size.x);
    options.height = static_cast<int>(size.y);
}

// ---------------------------------------------------------------------------------------------
// Recording

ReplayRecorder::ReplayRecorder(Engine& engine, const std::string& path, ReplayHeader header)
    : engine_(engine), out_(std::fopen(path.c_str(), "w")) {
    if (!out_) throw ReplayError("cannot write the replay to " + path + ": " + std::strerror(errno));
    json h;
    h[kMagic] = header.version;
    h["fps"] = header.fps;
    h["headless"] = header.headless;
    h["vsync"] = header.vsync;
    h["scene"] = header.scene;
    h["seed"] = header.seed ? json(*header.seed) : json(nullptr);
    h["clock"] = header.clockStart;
    h["screen"] = {header.screen.x, header.screen.y};
    h["buildList"] = header.buildList;
    h["assets"] = header.assetsHash;
    json prefs = json::object();
    for (const auto& [k, v] : header.prefs) prefs[k] = prefToJson(v);
    h["prefs"] = prefs;
    h["dataFolder"] = header.dataFolder;
    if (!header.saves.empty()) h["saves"] = header.saves;
    if (header.script) {
        h["script"] = *header.script;
        h["scriptName"] = header.scriptName;
    }
    // The indent of -1 keeps the header on one line, which the player needs because it reads line
    // by line. The replace handler writes U+FFFD for bytes that are not valid UTF-8, where dump
    // would otherwise throw.
    std::fprintf(out_, "%s\n", h.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
    std::fflush(out_);
    // Events collect in pending_ between calls of frame, which writes them as one line. The lambda
    // holds this, so the recorder must stay at its address until the destructor removes the
    // observer.
    engine_.input().setObserver([this](const InputEvent& e) {
        if (!paused_) pending_.push_back(e);
    });
}

// Input stops arriving first, then the end line marks a run that finished. A process that crashes
// never gets here, and the player reports the absent line.
ReplayRecorder::~ReplayRecorder() {
    engine_.input().setObserver(nullptr);
    std::fprintf(out_, "{\"end\": %ld}\n", frames_);
    std::fclose(out_);
}

void ReplayRecorder::typed(const std::string& utf8) {
    if (!paused_ && !utf8.empty()) typed_.push_back(utf8);
}

// Writes one line for the frame about to run: its number from 1, its length, the input since the
// previous call and the state it starts from. It has to be called before engine.frame; after it,
// the state would be that of the next frame.
void ReplayRecorder::frame(float dt) {
    json line;
    line["f"] = ++frames_;
    // The float is widened to double and printed with enough digits to read back as the same
    // float, so replayed frames have exactly the recorded length.
    line["dt"] = dt;
    if (!pending_.empty()) {
        json in = json::array();
        for (const InputEvent& e : pending_) in.push_back(toJson(e));
        line["in"] = std::move(in);
    }
    if (!typed_.empty()) line["text"] = typed_;
    line["state"] = hex(replayFingerprint(engine_));
    pending_.clear();
    typed_.clear();
    std::fprintf(out_, "%s\n", line.dump(-1, ' ', false, json::error_handler_t::replace).c_str());
    std::fflush(out_);  // a crash in this frame still leaves it on disk
}

// ---------------------------------------------------------------------------------------------
// Playing back

ReplayPlayer::ReplayPlayer(const std::string& path) {
    // The two parts are treated differently. A bad header throws, because nothing can be played
    // without the start conditions; a bad frame line only ends the list, and the frames before it
    // stay playable.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ReplayError("cannot read the replay " + path);
    std::string line;
    if (!std::getline(in, line)) throw ReplayError(path + " is empty, not a replay");
    json h;
    try {
        h = json::parse(line);
    } catch (const json::exception&) {
        throw ReplayError(path + ": the first line is not a replay header");
    }
    if (!h.is_object() || !h.contains(kMagic)) throw ReplayError(path + " is not a replay (no header)");
    try {
        // Read before the other fields, so that a file of another version is reported as such and
        // not as a damaged header.
        header_.version = h[kMagic].get<int>();
        if (header_.version != 1)
            throw ReplayError(path + " is a replay of version " + std::to_string(header_.version) +
                              "; this build reads version 1");
        header_.fps = h.at("fps").get<float>();
        header_.headless = h.at("headless").get<bool>();
        header_.vsync = h.at("vsync").get<bool>();
        header_.scene = h.at("scene").get<std::string>();
        if (!h.at("seed").is_null()) header_.seed = h["seed"].get<unsigned long long>();
        header_.clockStart = h.at("clock").get<double>();
        header_.screen = {h.at("screen").at(0).get<float>(), h.at("screen").at(1).get<float>()};
        header_.buildList = h.at("buildList").get<std::vector<std::string>>();
        header_.assetsHash = h.at("assets").get<std::string>();
        for (const auto& [k, v] : h.at("prefs").items()) header_.prefs[k] = prefFrom(v);
        // Recordings made before save files were kept had none in their data folder.
        header_.dataFolder = h.value("dataFolder", false);
        if (h.contains("saves")) {
            header_.saves = h["saves"].get<std::map<std::string, std::string>>();
            for (const auto& [name, bytes] : header_.saves)
                if (!isPlainName(name))
                    throw ReplayError(path + ": a save file is named '" + name + "', not a plain file name");
            if (!header_.saves.empty() && !header_.dataFolder)
                throw ReplayError(path + ": the header has save files but no data folder");
        }
        if (h.contains("script")) {
            header_.script = h["script"].get<std::string>();
            header_.scriptName = h.value("scriptName", "replay");
        }
    } catch (const json::exception& e) {
        throw ReplayError(path + ": the header is damaged (" + e.what() + ")");
    }

    // Frames up to the end line, or up to the first line that is cut short or damaged.
    for (long lineNo = 2; std::getline(in, line); ++lineNo) {
        const bool whole = !in.eof();  // the last line of a file cut mid-write has no newline
        try {
            if (!whole) throw ReplayError("the line is cut short");
            const json j = json::parse(line);
            if (j.contains("end")) {
                ended_ = true;
                break;
            }
            ReplayFrame fr;
            if (!j.at("f").is_number_integer()) throw ReplayError("the frame has no number");
            fr.number = j["f"].get<long>();
            fr.dt = j.at("dt").get<float>();
            // Numbers must run on from 1 without gaps: with two frames kept, the next has to be 3.
            // A repeated or skipped frame would shift the input against the game state.
            if (fr.number != static_cast<long>(frames_.size()) + 1 || !std::isfinite(fr.dt) || fr.dt < 0)
                throw ReplayError("the frame is out of order or has no valid length");
            if (j.contains("in"))
                for (const json& e : j["in"]) fr.input.push_back(eventFrom(e));
            if (j.contains("text")) fr.text = j["text"].get<std::vector<std::string>>();
            // stoull throws on text that is not hexadecimal, which counts as damage like the rest.
            // A frame without a state is played without comparison.
            if (j.contains("state")) fr.state = std::stoull(j["state"].get<std::string>(), nullptr, 16);
            frames_.push_back(std::move(fr));
        } catch (const std::exception& e) {
            damage_ = "line " + std::to_string(lineNo) + " (frame " + std::to_string(frames_.size() + 1) +
                      ") is damaged: " + e.what();
            break;
        }
    }
    if (!ended_ && damage_.empty())
        damage_ = "the file ends after frame " + std::to_string(frames_.size()) +
                  " without its end line (the recorded run did not finish)";
}

// Returns the first reason why the options cannot be combined with this replay, or an empty
// string. Repeating the recorded value is accepted for --scene, and for --fps when the recording
// was headless: 60 against 60 passes, 30 against 60 does not.
std::string ReplayPlayer::conflictWith(const Options& options) const {
    if (options.fpsGiven && header_.headless && options.fps != header_.fps)
        return "this replay was recorded at " + std::to_string(static_cast<int>(header_.fps)) +
               " frames a second and replays only at that rate; leave out --fps " +
               std::to_string(static_cast<int>(options.fps));
    if (options.fpsGiven && !header_.headless)
        return "this replay keeps the frame lengths of a windowed run; leave out --fps";
    if (!options.script.empty()) return "a replay brings its own input; leave out --script";
    if (!options.record.empty()) return "--record and --replay exclude each other";
    if (!options.scene.empty() && options.scene != header_.scene)
        return "this replay starts in " +
               (header_.scene.empty() ? std::string("the first scene") : header_.scene) +
               "; leave out --scene";
    return {};
}

// Removes the scratch folder that prepare made, so the player must outlive the engine's use of it.
// The error code form is used because a destructor must not throw.
ReplayPlayer::~ReplayPlayer() {
    if (scratch_.empty()) return;
    std::error_code ec;
    fs::remove_all(scratch_, ec);
}

// Puts the engine into the recorded start state and must run before the first frame is played.
// Both build checks come before the first change, so a replay from another build leaves the engine
// as it was.
void ReplayPlayer::prepare(Engine& engine) {
    const std::vector<std::string> here = buildNames(engine);
    if (here != header_.buildList)
        throw ReplayError("this replay comes from another build: its scene list is [" +
                          join(header_.buildList) + "], this game's is [" + join(here) + "]");
    const std::string hash = assetsHash(engine);
    if (hash != header_.assetsHash)
        throw ReplayError("this replay comes from another build: its scene data differs (assets " +
                          header_.assetsHash + ", here " + hash + ")");
    auto prefs = std::make_unique<MemoryPreferences>();
    for (const auto& [k, v] : header_.prefs) prefs->set(k, v);
    engine.setPreferences(std::move(prefs));
    if (header_.seed) engine.random().seed(*header_.seed);
    engine.time().setClockStart(header_.clockStart);
    engine.input().setScreenSize(header_.screen);
    // The recorded run read its saves from its data folder; the replay reads the same ones from a
    // scratch folder, and writes nothing of its own (saves, analytics, captures) into the player's.
    engine.setDataDir({});
    if (!header_.dataFolder) return;
    std::error_code ec;
    // mkdtemp replaces the six X characters in place, so the string must be writable; afterwards
    // it holds the folder's real path.
    std::string pattern = (fs::temp_directory_path(ec) / "mischief-replay-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data()))
        throw ReplayError("cannot make a scratch data folder for the replay in " + pattern + ": " +
                          std::strerror(errno));
    // Set before the saves are written, so that the destructor removes the folder even when a
    // write below throws.
    scratch_ = pattern;
    for (const auto& [name, bytes] : header_.saves) {
        std::ofstream out(fs::path(scratch_) / name, std::ios::binary);
        out << bytes;
        if (!out.flush()) throw ReplayError("cannot write the recorded save " + name + " into " + scratch_);
    }
    engine.setDataDir(scratch_);
}

// A screen event in the first frame wins over the header: with 1280x720 there and ["screen", 1920,
// 1080] in frame 1, the result is 1920x1080.
Vec2 ReplayPlayer::recordedScreen() const {
    if (!frames_.empty())
        for (const InputEvent& e : frames_.front().input)
            if (e.kind == InputEvent::Kind::ScreenSize) return e.at;
    return header_.screen;
}

const ReplayFrame* ReplayPlayer::next() {
    if (nextIndex_ >= frames_.size()) return nullptr;
    return &frames_[nextIndex_++];
}

// Compares the state first and hands over the input only if it matches, so a diverged frame passes
// no input to the engine. played_ counts applied frames, whereas nextIndex_ has moved past the
// diverged one as well.
bool ReplayPlayer::apply(Engine& engine, const ReplayFrame& frame) {
    if (frame.state && *frame.state != replayFingerprint(engine)) {
        Log::error("The replay diverged: frame " + std::to_string(frame.number) +
                   " does not start from the recorded state (scene " + engine.activeScene().name() +
                   ", game time " + std::to_string(engine.time().frameTime()) +
                   "). The game behaves differently from the build "
                   "that recorded it; the replay stops here.");
        return false;
    }
    for (const InputEvent& e : frame.input) engine.input().apply(e);
    if (!frame.text.empty())
        if (auto* ui = engine.service<UiService>())
            for (const std::string& t : frame.text) ui->typeText(t);
    ++played_;
    return true;
}

// Sets dt only when a frame was played; on Ended and Diverged it keeps the caller's value and no
// input was applied. After Played the caller has to run engine.frame with that dt before the next
// call, or the recorded states no longer line up.
ReplayPlayer::Step ReplayPlayer::playFrame(Engine& engine, float& dt) {
    const ReplayFrame* recorded = next();
    if (!recorded) {
        // Not in the log: the trace of a replay is the trace of the recorded run.
        std::fprintf(stderr, "mischief: %s\n", endNote().c_str());
        return Step::Ended;
    }
    if (!apply(engine, *recorded)) return Step::Diverged;
    dt = recorded->dt;
    return Step::Played;
}

std::string ReplayPlayer::endNote() const {
    if (!damage_.empty())
        return "The replay stopped at frame " + std::to_string(played_) + ": " + damage_ + ".";
    return "The replay ended after its " + std::to_string(played_) + " recorded frames.";
}

}  // namespace mischief
