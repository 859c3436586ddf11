// Runs the game in a window: the same Engine::frame loop as the headless driver, with input from
// SDL and the renderer drawing each frame. --screenshot FILE with --seconds S runs S seconds of
// game time, saves the picture and ends.
#pragma once

namespace mischief {

class Engine;
class ReplayPlayer;
class ReplayRecorder;
class ScenarioScript;
struct Options;

// Returned when no display could be opened at all: main says so and runs the headless demo.
// Never an exit code of the process itself.
inline constexpr int kWindowedNoDisplay = -1;

// Whether a window would be seen: a display the video system reaches. SDL's offscreen or dummy
// driver counts only when SDL_VIDEODRIVER asks for it. Opens no window.
bool displayAvailable();

// `engine` is set up with its services and first scene. Returns the process exit code (0 on a
// normal quit or a saved screenshot; 1 when the GL context was refused or the screenshot could not
// be written), or kWindowedNoDisplay. With `recorder` every frame is written to the replay; with
// `player` the frames and their input come from a replay, shown at its recorded pace (the window's
// own input is ignored but closing it ends the replay). A `script` (a scripted recording's, when
// replayed) plays its steps before each frame as the headless driver does.
int runWindowed(Engine& engine, const Options& options, ReplayRecorder* recorder = nullptr,
                ReplayPlayer* player = nullptr, ScenarioScript* script = nullptr);

}  // namespace mischief
