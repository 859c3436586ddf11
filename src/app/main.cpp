// mischief: the game's entry point. Parses the command line, assembles the engine and hands it to
// the windowed or the headless driver.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Bootstrap.h"
#include "app/CommandLine.h"
#include "app/HeadlessDriver.h"
#include "app/Replay.h"
#include "app/Monkey.h"
#include "app/ScenarioScript.h"
#include "app/Soak.h"
#include "app/TraceWriter.h"
#include "app/TypeListing.h"
#include "app/WindowedDriver.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

using namespace mischief;

namespace {

void announceDemo() {
    std::printf(
        "mischief: no display was found, so the game cannot open its window.\n"
        "  To play, run it on a desktop (or under xvfb-run for screenshots).\n"
        "  To drive it without a window: mischief --headless --scene NAME --script FILE --trace -\n"
        "Running a short headless demo now: menu, level selection, the first prank level.\n\n");
    std::fflush(stdout);
}

// Plays the first minutes as a newcomer would (menu, level selection, the first prank level),
// printing what happens, so a machine without a screen still shows the game working. The engine
// was set up headless on fresh preferences in memory: a demo is not the player's game.
int runDemo(Engine& engine, Options options) {
    Log::setStderr(true, false);
    options.seconds = 14.f;
    std::optional<ScenarioScript> script;
    try {
        script = ScenarioScript::fromFile(engine.assets().pathOf("demo/first-run.json"));
    } catch (const ScriptError& e) {
        Log::warning(std::string("The demo script is unusable (") + e.what() + "); the demo only watches.");
    }
    TraceWriter trace(engine, "-", "scene,sound,timescale");
    return runHeadless(engine, options, script ? &*script : nullptr);
}

// The run's end: with --profile, where its frames spent their time, on stderr (stdout may carry
// the trace).
int finish(Engine& engine, const Options& options, int rc) {
    if (options.profile) std::fputs(engine.profiler().table().c_str(), stderr);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parseCommandLine(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "mischief: %s\n\n%s", e.what(), usageText());
        return 2;
    }
    if (options.version) {
        std::fputs(versionText(), stdout);
        std::printf("assets: %s\n", findAssetsDir(options, argv[0]).c_str());
        return 0;
    }
    if (options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    // A replay starts where the recorded run started: its scene, frame rate, seed and script.
    std::unique_ptr<ReplayPlayer> player;
    std::optional<ScenarioScript> script;
    if (!options.replay.empty()) {
        try {
            player = std::make_unique<ReplayPlayer>(options.replay);
            if (const std::string conflict = player->conflictWith(options); !conflict.empty())
                throw ReplayError(conflict);
            startAsRecorded(*player, options);
            const ReplayHeader& h = player->header();
            if (h.script) script = ScenarioScript::fromText(*h.script, h.scriptName);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mischief: %s\n", e.what());
            return 2;
        }
    }

    // With no display the game says so and plays a short demo instead: headless, on fresh
    // preferences in memory, decided before anything can touch the player's saves.
    const bool demo = !options.headless && !options.validate && !options.listTypes &&
                      options.screenshot.empty() && options.monkeyEvents == 0 && !displayAvailable();
    if (demo) {
        if (player || !options.record.empty()) {
            std::fprintf(stderr, "mischief: no display for a windowed run; add --headless to %s.\n",
                         player ? "replay it" : "record without a window");
            return 2;
        }
        announceDemo();
        options.headless = true;
        options.dataDir.clear();
    }

    registerAllTypes(TypeRegistry::global());
    if (options.listTypes) {
        std::cout << listTypesJson(TypeRegistry::global()) << "\n";
        return 0;
    }
    Log::setStderr(true, !options.headless || options.trace.empty());

    // Until the trace opens, its log lines wait here.
    auto earlyLog = std::make_unique<LogCapture>();
    auto engine = std::make_unique<Engine>();
    engine->profiler().setEnabled(options.profile);
    installServices(*engine, options.headless || options.validate);
    try {
        configureEngine(*engine, options, findAssetsDir(options, argv[0]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mischief: %s\n", e.what());
        return 2;
    }
    if (options.validate) {
        const auto problems = engine->loader().validateAll();
        for (const auto& p : problems) std::printf("%s\n", p.c_str());
        std::printf("%zu problem%s in %d scenes and their prefabs.\n", problems.size(),
                    problems.size() == 1 ? "" : "s", engine->scenes().sceneCount());
        return problems.empty() ? 0 : 1;
    }

    if (player) {
        try {
            player->prepare(*engine);
        } catch (const ReplayError& e) {
            std::fprintf(stderr, "mischief: %s\n", e.what());
            return 2;
        }
    }
    if (!options.script.empty()) {
        try {
            script = ScenarioScript::fromFile(options.script);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "mischief: %s\n", e.what());
            return 2;
        }
    }
    std::unique_ptr<TraceWriter> trace;
    if (!options.trace.empty()) {
        try {
            trace = std::make_unique<TraceWriter>(*engine, options.trace, options.traceEvents);
            trace->writeEarlierLog(earlyLog->lines());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mischief: %s\n", e.what());
            return 2;
        }
    }
    earlyLog.reset();
    std::unique_ptr<ReplayRecorder> recorder;
    if (!options.record.empty()) {
        try {
            recorder =
                std::make_unique<ReplayRecorder>(*engine, options.record, recordingHeader(*engine, options));
        } catch (const ReplayError& e) {
            std::fprintf(stderr, "mischief: %s\n", e.what());
            return 2;
        }
    }
    if (!options.soak.empty()) {
        std::vector<SoakFlow> flows;
        try {
            flows = readSoakFile(options.soak);
        } catch (const SoakError& e) {
            std::fprintf(stderr, "mischief: %s\n", e.what());
            return 2;
        }
        Log::setStderr(false, false);  // its report is the loop lines and the error lines
        const std::string assets = findAssetsDir(options, argv[0]);
        engine.reset();
        return runSoak(
            [&] {
                auto e = std::make_unique<Engine>();
                installServices(*e, true);
                configureEngine(*e, options, assets);
                e->setPreferences(std::make_unique<MemoryPreferences>());  // never the player's saves
                return e;
            },
            options, flows);
    }
    if (!loadFirstScene(*engine, options)) {
        std::fprintf(stderr, "mischief: the first scene could not be loaded (see the error above).\n");
        return 2;
    }
    if (options.monkeyEvents > 0) {
        Log::setStderr(true, false);  // its report is the error lines, not the game's chatter
        return finish(*engine, options, runMonkey(*engine, options));
    }
    if (demo) {
        trace.reset();
        return finish(*engine, options, runDemo(*engine, options));
    }
    if (options.headless)
        return finish(*engine, options,
                      runHeadless(*engine, options, script ? &*script : nullptr, recorder.get(), player.get()));

    const int rc = runWindowed(*engine, options, recorder.get(), player.get(), script ? &*script : nullptr);
    if (rc != kWindowedNoDisplay) return finish(*engine, options, rc);
    std::fprintf(stderr, "mischief: the display went away before the window opened.\n");
    return 1;
}
