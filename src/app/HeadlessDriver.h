// Plays the game without a window: fixed frame time (--fps), input from a scenario script, and a
// trace of what happened. Same frame order as the windowed driver.
#pragma once

namespace mischief {

class Engine;
class ScenarioScript;
struct Options;

// Runs until --seconds/--frames, a "quit" step or Engine::quit; with neither limit nor script it
// runs 10 seconds. Returns the exit code.
int runHeadless(Engine& engine, const Options& options, ScenarioScript* script);

}  // namespace mischief
