// Plays a scenario script on an engine through the real headless driver and trace writer, and
// hands back the trace lines: what an end-to-end test reads instead of sleeping. Also records and
// replays whole runs of the shipped game as `mischief --record` and `--replay` do, each on an engine
// of its own, as if in a process of its own.
#pragma once

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/ScenarioScript.h"
#include "app/TraceWriter.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace mischief::test {

// A new launch of the shipped game, headless, on `dataDir`: a process of its own as far as the
// engine goes (made current, every service installed, the saves in that folder).
inline std::unique_ptr<Engine> launchGame(const std::string& dataDir) {
    auto engine = std::make_unique<Engine>();
    engine->makeCurrent();
    Options o;
    o.headless = true;
    o.dataDir = dataDir;
    configureEngine(*engine, o, MISCHIEF_ASSETS);
    installServices(*engine, true);
    return engine;
}

inline std::vector<nlohmann::json> readTrace(const std::string& traceFile) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Runs `seconds` of game with the script; with `firstScene` >= 0 that build index is loaded first
// (inside the trace, so its scene event is recorded). The trace goes through `traceFile`.
inline std::vector<nlohmann::json> playHeadless(Engine& engine, const std::string& scriptText, float seconds,
                                                const std::string& traceFile, int firstScene = -1) {
    {
        TraceWriter trace(engine, traceFile, "");
        ScenarioScript script = ScenarioScript::fromText(scriptText, "script.json");
        if (firstScene >= 0) engine.switchScene(firstScene);
        Options o;
        o.headless = true;
        o.seconds = seconds;
        runHeadless(engine, o, &script);
    }
    return readTrace(traceFile);
}

// A fresh headless engine on the shipped assets, as main builds one (preferences in memory unless
// `options` names a data folder); class-wide state as a new process has it.
inline std::unique_ptr<Engine> gameEngine(Options options) {
    options.headless = true;
    registerAllTypes(TypeRegistry::global());
    TypeRegistry::global().resetClassState();
    auto engine = std::make_unique<Engine>();
    engine->makeCurrent();
    installServices(*engine, true);
    configureEngine(*engine, options, MISCHIEF_ASSETS);
    return engine;
}

// `mischief --headless --record replayFile --trace traceFile` with the rest of `options`.
inline std::vector<nlohmann::json> recordHeadless(Options options, const std::string& replayFile,
                                                  const std::string& traceFile) {
    options.headless = true;
    auto engine = gameEngine(options);
    std::optional<ScenarioScript> script;
    if (!options.script.empty()) script = ScenarioScript::fromFile(options.script);
    {
        TraceWriter trace(*engine, traceFile, "");
        ReplayRecorder recorder(*engine, replayFile, recordingHeader(*engine, options));
        if (loadFirstScene(*engine, options))
            runHeadless(*engine, options, script ? &*script : nullptr, &recorder);
    }
    return readTrace(traceFile);
}

// `mischief --headless --replay replayFile --trace traceFile [--data-dir dataDir]`; `rc` gets the
// driver's exit code.
inline std::vector<nlohmann::json> replayHeadless(const std::string& replayFile, const std::string& traceFile,
                                                  int* rc = nullptr, const std::string& dataDir = {}) {
    ReplayPlayer player(replayFile);
    Options options;
    options.headless = true;
    options.dataDir = dataDir;
    startAsRecorded(player, options);
    auto engine = gameEngine(options);
    player.prepare(*engine);
    std::optional<ScenarioScript> script;
    if (player.header().script) script = ScenarioScript::fromText(*player.header().script, "replay");
    {
        TraceWriter trace(*engine, traceFile, "");
        loadFirstScene(*engine, options);
        const int code = runHeadless(*engine, options, script ? &*script : nullptr, nullptr, &player);
        if (rc) *rc = code;
    }
    return readTrace(traceFile);
}

}  // namespace mischief::test
