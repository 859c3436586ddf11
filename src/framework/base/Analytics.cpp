// Appends analytics events to a JSON-lines file.
#include "framework/base/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/Engine.h"
#include "core/Log.h"

namespace mischief {

namespace {

// Writes each analytics event to the log and, when a data folder is known, appends it as one JSON
// line to a file there. The folder is the one set explicitly, or else the current engine's; it is
// looked up anew for each event, so a change takes effect at once. The explicit folder lives in a
// function-local static shared by the setter and the getter.
std::string& explicitDir() {
    static std::string dir;
    return dir;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // Reading bytes as unsigned keeps those from 0x80 up out of the control-character test below,
    // so UTF-8 text passes through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// By the engine's clock, so a replayed run writes the times of the recorded one.
std::string localDateTime() {
    Engine* e = Engine::currentOrNull();
    // Falls back to the system clock when no engine exists.
    const std::time_t now = e ? static_cast<std::time_t>(e->time().clockSeconds())
                              : std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

}  // namespace

void Analytics::setDataDir(std::string dir) {
    explicitDir() = std::move(dir);
}

std::string Analytics::dataDir() {
    if (!explicitDir().empty()) return explicitDir();
    if (Engine* e = Engine::currentOrNull()) return e->dataDir();
    return {};
}

std::string Analytics::filePath() {
    const std::string dir = dataDir();
    return dir.empty() ? std::string{} : dir + "/" + kFileName;
}

// The log entry comes first, so an event is still seen when there is no folder or the file cannot
// be opened.
void Analytics::logEvent(const std::string& name) {
    Log::info("Analytics event: " + name);
    const std::string path = filePath();
    if (path.empty()) return;
    std::error_code ec;
    // The error code overload does not throw for file system errors; a folder that could not be
    // made shows up as the failed open below.
    std::filesystem::create_directories(dataDir(), ec);
    // Append mode keeps the events of earlier runs.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        Log::warning("Cannot write analytics to " + path + "; the event \"" + name + "\" is not kept.");
        return;
    }
    std::string scene;
    // Without an engine the scene is written as an empty string.
    if (Engine* e = Engine::currentOrNull()) scene = e->activeScene().name();
    const std::string line = "{\"time\": " + jsonString(localDateTime()) +
                             ", \"event\": " + jsonString(name) + ", \"scene\": " + jsonString(scene) + "}\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}

}  // namespace mischief
