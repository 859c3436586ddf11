// Plays a scenario script on an engine through the real headless driver and trace writer, and
// hands back the trace lines: what an end-to-end test reads instead of sleeping.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/ScenarioScript.h"
#include "app/TraceWriter.h"
#include "core/Engine.h"

namespace mischief::test {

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
    std::vector<nlohmann::json> lines;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace mischief::test
