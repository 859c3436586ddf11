// Plays the game without a window: fixed frame time (--fps), input from a scenario script, and a
// trace of what happened. Same frame order as the windowed driver.
#pragma once

namespace mischief {

class Engine;
class ReplayPlayer;
class ReplayRecorder;
class ScenarioScript;
struct Options;

// Runs until --seconds/--frames, a "quit" step or Engine::quit; with neither limit nor script it
// runs 10 seconds. With `recorder` every frame is written to the replay; with `player` the frames
// (their lengths and input) come from a replay, which ends the run at its last frame. Returns the
// exit code (1 when a replay diverged).
int runHeadless(Engine& engine, const Options& options, ScenarioScript* script,
                ReplayRecorder* recorder = nullptr, ReplayPlayer* player = nullptr);

}  // namespace mischief
