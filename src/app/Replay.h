// Recording a run and playing it back frame for frame. A replay file is JSON lines: a header (the
// build it came from, the first scene, seed, clock, preferences and save files at start, the
// scenario script if one ran), then one line per frame with its length, the input that reached the game before it and
// a fingerprint of the state it started from. Lines are flushed as they are written, so a run that
// crashes still leaves every frame up to the crash; a file cut short replays up to its last whole
// frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Input.h"
#include "core/Preferences.h"

namespace mischief {

class Engine;
class ReplayPlayer;
struct Options;

// A replay file that cannot be used: not a replay, from another build, or asked to run otherwise.
class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ReplayHeader {
    int version = 1;
    float fps = 60;  // the frame rate a headless run stepped at (a windowed run's frames vary)
    bool headless = true;
    bool vsync = true;
    std::string scene;  // empty: build index 0
    std::optional<unsigned long long> seed;
    double clockStart = 0;
    Vec2 screen{1280, 720};  // the input model's screen size when the run started
    std::map<std::string, PrefValue, std::less<>> prefs;
    // Whether the run had a data folder, and the save files in it that the game reads back (file
    // name to contents); the preferences are in `prefs`.
    bool dataFolder = false;
    std::map<std::string, std::string> saves;
    std::vector<std::string> buildList;
    std::string assetsHash;
    std::optional<std::string> script;  // the scenario script's text; it runs again on replay
    std::string scriptName;
};

struct ReplayFrame {
    long number = 0;
    float dt = 0;
    std::vector<InputEvent> input;
    std::vector<std::string> text;  // typed text, in order
    std::optional<uint64_t> state;  // fingerprint of the state the frame started from
};

// The header of a recording of the run `options` asks for on `engine` (configured, before its first
// scene): the build, the first scene, seed, clock, preferences, the data folder's save files, and
// the script's text if one runs. Throws ReplayError when a save file cannot be read whole.
ReplayHeader recordingHeader(Engine& engine, const Options& options);
// Makes `options` start the run where the recording started: scene, frame rate, seed, and the
// window size the recording had.
void startAsRecorded(const ReplayPlayer& player, Options& options);

// The parts of the engine a replay must find as they were; their fingerprint, one per frame.
uint64_t replayFingerprint(Engine& engine);
// A hash of the build list and every data file under the assets folder.
std::string assetsHash(Engine& engine);

// Writes a replay while the game runs. The drivers hand it each frame's length before the frame
// runs; the input model tells it what arrived in between.
class ReplayRecorder {
  public:
    // Writes the header at once; throws ReplayError when the file cannot be written.
    ReplayRecorder(Engine& engine, const std::string& path, ReplayHeader header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Input arriving while paused is not kept: a scenario script's own steps, which it repeats on
    // replay.
    void pause(bool paused) { paused_ = paused; }
    void typed(const std::string& utf8);
    // Writes the frame about to run, with what arrived since the last one.
    void frame(float dt);

  private:
    Engine& engine_;
    std::FILE* out_;
    std::vector<InputEvent> pending_;
    std::vector<std::string> typed_;
    long frames_ = 0;
    bool paused_ = false;
};

// Reads a replay file and hands its frames out in order.
class ReplayPlayer {
  public:
    // Throws ReplayError when the file is missing, not a replay or has no usable header.
    explicit ReplayPlayer(const std::string& path);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const ReplayHeader& header() const { return header_; }
    // What the command line asks that the recording cannot give (another --fps, a script of its
    // own, a second recording): an error message, or empty.
    std::string conflictWith(const Options& options) const;
    // Points the engine at what the recording started from: preferences (in memory), seed, clock
    // and screen size, and a data folder as the recording had it: none, or a scratch folder holding
    // the recorded save files (removed with the player), so the player's own saves are never read
    // or written. Throws ReplayError when the build differs or the scratch folder cannot be made.
    void prepare(Engine& engine);

    // The next frame, or null at the end (also where a damaged line ends the file).
    const ReplayFrame* next();
    // Feeds the frame's input into the engine and checks that the frame starts from the recorded
    // state. False (with an error in the log naming the frame) when the run has diverged.
    bool apply(Engine& engine, const ReplayFrame& frame);
    long framesPlayed() const { return played_; }
    // The screen size the recorded run had in its first frame (a windowed replay opens its
    // window at that size).
    Vec2 recordedScreen() const;
    // Said once at the end: how the replay ended (whole, or cut short at which frame).
    std::string endNote() const;

    enum class Step { Played, Ended, Diverged };
    // One frame of a replaying driver: the next frame's input applied and its length in `dt`;
    // at the end of the log the end note goes to stderr.
    Step playFrame(Engine& engine, float& dt);

  private:
    ReplayHeader header_;
    std::vector<ReplayFrame> frames_;
    size_t nextIndex_ = 0;
    long played_ = 0;
    std::string damage_;  // empty when the file ended cleanly
    bool ended_ = false;  // an end line was found
    std::string scratch_;  // the data folder prepare() made, if any
};

}  // namespace mischief
