/*
 * Steps the engine one fixed or replayed frame at a time until a limit, a quit request, the end of
 * a replay or a finished script stops it. Within each turn the script acts first, then a replayed
 * frame is applied, then the recorder writes its line, and only then does engine.frame advance the
 * game. The recorder and the player thus both see the state from which the frame starts.
 */
#include "app/HeadlessDriver.h"

#include <cmath>
#include <cstdio>

#include "app/Options.h"
#include "app/Replay.h"
#include "app/ScenarioScript.h"
#include "core/Engine.h"

namespace mischief {

int runHeadless(Engine& engine, const Options& options, ScenarioScript* script, ReplayRecorder* recorder,
                ReplayPlayer* player) {
    const float dt = 1.f / options.fps;
    // Zero means no frame limit; 2.5 seconds at 60 fps gives 150.
    long maxFrames = 0;
    if (options.frames)
        maxFrames = *options.frames;
    else if (options.seconds)
        maxFrames = static_cast<long>(std::ceil(*options.seconds * options.fps - 1e-4));
    else if (!script && !player)
        maxFrames = static_cast<long>(10 * options.fps);
    // A script with no limit runs until its last step, then one more second so its effects show.
    long tailFrames = static_cast<long>(options.fps);

    const ScenarioScript::ClickHandler click = ScenarioScript::clickThroughUi(engine);

    int rc = 0;
    for (long frame = 1;; ++frame) {
        if (maxFrames > 0 && frame > maxFrames) break;
        float frameDt = dt;
        {
            FrameProfiler::Scope timed(engine.profiler(), FrameProfiler::kInput);
            if (script) {
                // The script's own input is not recorded: a replay runs the script again.
                if (recorder) recorder->pause(true);
                script->runDue(engine, frame, engine.time().unscaledTime(), click);
                if (recorder) recorder->pause(false);
            }
            if (player) {
                const ReplayPlayer::Step step = player->playFrame(engine, frameDt);
                if (step == ReplayPlayer::Step::Diverged) rc = 1;
                if (step != ReplayPlayer::Step::Played) break;
            }
            if (recorder) recorder->frame(frameDt);
        }
        engine.frame(frameDt);
        if (engine.quitRequested()) break;
        // The countdown moves only on frames where the script is finished: at 60 fps the 60th such
        // frame ends the run.
        if (!player && maxFrames == 0 && script && script->finished() && --tailFrames <= 0) break;
    }
    engine.prefs().flush();
    return rc;
}

}  // namespace mischief
