// The soak: hours of simulated play in one process, headless, to show that memory stays flat. It
// plays a list of flows (a first scene and a scenario script each) over and over and prints one
// line a loop with the resident memory, read from /proc.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mischief {

class Engine;
struct Options;

// One flow of a soak file: [{"scene": "Splash", "script": "first-run.json", "seconds": 14}, ...]
// (script paths relative to the soak file).
struct SoakFlow {
    std::string scene;
    std::string scriptFile;
    std::string scriptText;
    float seconds = 0;
};

class SoakError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a soak file and every script it names; throws SoakError naming what is wrong.
std::vector<SoakFlow> readSoakFile(const std::string& path);

// Resident memory of this process in KiB (Linux), 0 where it cannot be read.
long residentKilobytes();

// Plays the flows in a loop until `options.seconds` of game time have run (without it, until the
// process is stopped). Every flow is a new player on a new engine from `newEngine` (preferences in
// memory, class-wide state reset), as a fresh start of the game would be, so the flows play the same
// each loop and what one engine leaves behind adds up in the memory figures. Returns 0, or 1 when
// error lines were logged.
int runSoak(const std::function<std::unique_ptr<Engine>()>& newEngine, const Options& options,
            const std::vector<SoakFlow>& flows);

}  // namespace mischief
