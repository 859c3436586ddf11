/*
 * Loads a list of flows and plays them over and over at a fixed frame length, reporting memory and
 * logged errors after each loop. readSoakFile() reads and checks each script up front and keeps
 * its text, so runSoak() does not go back to the files. Each flow gets its own engine and a
 * freshly parsed script, while the log capture, error count and memory figures last for the whole
 * run.
 */
#include "app/Soak.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Options.h"
#include "app/ScenarioScript.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/TypeRegistry.h"

namespace mischief {

namespace fs = std::filesystem;

namespace {

// A soak file names a handful of flows; anything near this size is not one.
constexpr uintmax_t kMaxSoakFileBytes = 1u << 20;

// Takes the size first, so an oversized file is refused before it is read and a missing one is
// reported with the system's reason. `what` names the kind of file in the message.
std::string readText(const fs::path& path, const std::string& what) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) throw SoakError("cannot read the " + what + " " + path.string() + ": " + ec.message());
    if (size > kMaxSoakFileBytes)
        throw SoakError("the " + what + " " + path.string() + " is larger than 1 MiB");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<SoakFlow> readSoakFile(const std::string& path) {
    nlohmann::json j;
    try {
        // Only parser errors are reworded here; a SoakError from readText() passes through with
        // its own message.
        j = nlohmann::json::parse(readText(path, "soak file"));
    } catch (const nlohmann::json::exception& e) {
        throw SoakError(path + ": not JSON (" + e.what() + ")");
    }
    if (!j.is_array() || j.empty()) throw SoakError(path + ": expected a list of flows");
    std::vector<SoakFlow> flows;
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& f = j[i];
        const std::string at = path + ": flow " + std::to_string(i);
        if (!f.is_object() || !f.contains("scene") || !f["scene"].is_string() || !f.contains("script") ||
            !f["script"].is_string() || !f.contains("seconds") || !f["seconds"].is_number())
            throw SoakError(at + ": needs \"scene\" and \"script\" (strings) and \"seconds\" (a number)");
        SoakFlow flow;
        flow.scene = f["scene"].get<std::string>();
        flow.seconds = f["seconds"].get<float>();
        // Written as a negated range so that a NaN would fail too.
        if (!(flow.seconds >= 1 && flow.seconds <= 3600))
            throw SoakError(at + ": \"seconds\" takes 1 to 3600");
        // A relative script path starts at the soak file's folder: "runs/soak.json" with
        // "../a.json" gives "a.json". An absolute path replaces the folder.
        flow.scriptFile =
            (fs::path(path).parent_path() / f["script"].get<std::string>()).lexically_normal().string();
        flow.scriptText = readText(flow.scriptFile, "script");
        try {
            // Parsed just for its errors and thrown away. runSoak() parses the text again for each
            // play, since a script remembers how far it has got.
            ScenarioScript::fromText(flow.scriptText, flow.scriptFile);
        } catch (const ScriptError& e) {
            throw SoakError(at + ": " + e.what());
        }
        flows.push_back(std::move(flow));
    }
    return flows;
}

// The second number in statm is the resident size in pages, so 1000 pages of 4096 bytes give 4000.
long residentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int runSoak(const std::function<std::unique_ptr<Engine>()>& newEngine, const Options& options,
            const std::vector<SoakFlow>& flows) {
    const float dt = 1.f / options.fps;
    // Without a limit the loop ends only on a quit request or the early return for an unknown
    // scene.
    const double until = options.seconds ? *options.seconds : INFINITY;
    const auto realStart = std::chrono::steady_clock::now();
    LogCapture log;
    long errors = 0, firstKb = 0, maxKb = 0;
    double played = 0;
    bool quit = false;
    // The time limit is tested between loops, so a started loop plays all its flows unless the
    // engine asks to quit. Two flows of 14 seconds with a limit of 60 run three loops, 84 seconds.
    for (long loop = 1; played < until && !quit; ++loop) {
        for (size_t i = 0; i < flows.size() && !quit; ++i) {
            const SoakFlow& flow = flows[i];
            TypeRegistry::global().resetClassState();
            // Destroyed at the end of each pass, after the script and the click handler declared
            // below it; the handler refers to this engine.
            std::unique_ptr<Engine> engine = newEngine();
            engine->makeCurrent();
            const int scene = engine->scenes().buildIndexOf(flow.scene);
            if (scene < 0) {
                std::fprintf(stderr, "soak: no scene named '%s' in the build list\n", flow.scene.c_str());
                // Differs from the 1 that stands for logged errors.
                return 2;
            }
            const ScenarioScript::ClickHandler click = ScenarioScript::clickThroughUi(*engine);
            engine->switchScene(scene);
            ScenarioScript script = ScenarioScript::fromText(flow.scriptText, flow.scriptFile);
            // The slack keeps float rounding from adding a frame: 14 seconds at 60 fps is 840
            // frames even if the product comes out as 840.00006.
            const long frames = static_cast<long>(std::ceil(flow.seconds * options.fps - 1e-4));
            for (long frame = 1; frame <= frames && !engine->quitRequested(); ++frame) {
                // Steps go in before the frame they are due for, so that frame already sees their
                // input.
                script.runDue(*engine, frame, engine->time().unscaledTime(), click);
                engine->frame(dt);
            }
            quit = engine->quitRequested();
            played += flow.seconds;
            for (const auto& line : log.lines())
                if (line.level == LogLevel::Error) {
                    ++errors;
                    std::fprintf(stderr, "soak: loop %ld, %s: %s\n", loop, flow.scriptFile.c_str(),
                                 line.text.c_str());
                }
            // Cleared after each flow so that no error is counted twice and the captured lines do
            // not pile up in the memory being measured.
            log.clear();
        }
        // Read once the loop's last engine is gone, so what remains is what the engines left
        // behind.
        const long kb = residentKilobytes();
        if (loop == 1) firstKb = kb;
        maxKb = std::max(maxKb, kb);
        const double realSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
        std::printf(
            "soak: loop %ld, %.2f simulated hours in %.1f real minutes, resident %.1f MiB "
            "(first %.1f, max %.1f), %ld error line%s\n",
            loop, played / 3600, realSeconds / 60, kb / 1024.0, firstKb / 1024.0, maxKb / 1024.0, errors,
            errors == 1 ? "" : "s");
        // Flushed so that each loop's line gets out even when output goes to a file and the
        // process is later stopped.
        std::fflush(stdout);
    }
    return errors ? 1 : 0;
}

}  // namespace mischief
