// Everything the command line can ask for, parsed once by CommandLine and read by the drivers.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Preferences.h"

namespace mischief {

struct Options {
    bool headless = false;
    bool validate = false;
    bool listTypes = false;
    bool help = false;
    bool version = false;
    std::string scene;      // empty: the first scene of the build list
    std::string dataDir;    // empty: $XDG_DATA_HOME/mischief or ~/.local/share/mischief
    std::string assetsDir;  // empty: found next to the executable or in the source tree
    std::vector<std::pair<std::string, PrefValue>> prefs;
    std::optional<unsigned long long> seed;
    std::string clock;  // local date-time the game clock starts at; empty: the system clock
    float fps = 60;
    bool fpsGiven = false;  // --fps was on the command line
    std::optional<float> seconds;
    std::optional<long> frames;
    std::string script;
    std::string trace;        // "-" is stdout
    std::string traceEvents;  // comma-separated filter
    std::string record;       // write a replay of the run to this file
    std::string replay;       // play this replay file back
    long monkeyEvents = 0;    // --monkey N: random events per scene of the build list
    bool profile = false;     // time frames by system and print the table at exit
    std::string soak;         // --soak FILE: play its flows in a loop, sampling memory
    // Windowed
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string screenshot;  // with seconds: save a PNG after that long and exit
    int screenshotScale = 1;
    bool vsync = true;
};

}  // namespace mischief
