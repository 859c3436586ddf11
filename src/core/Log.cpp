/*
 * Sends each log line to stderr, if enabled, and then to the registered sinks in the order they
 * were added. All state sits in one function-local object shared by the static Log methods;
 * LogCapture is itself a sink that registers for its lifetime.
 */
#include "core/Log.h"

#include <cstdio>
#include <string>

namespace mischief {
namespace {

struct Sinks {
    std::vector<std::pair<int, Log::Sink>> list;
    // Only ever counts up, so a removed sink's id is not handed to a later one.
    int next = 1;
    bool stderrOn = true;
    bool verbose = true;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view msg) {
    Sinks& s = sinks();
    if (s.stderrOn && (s.verbose || level != LogLevel::Info))
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(msg.size()), msg.data());
    // Copy: a sink may add or remove sinks.
    auto list = s.list;
    // Since the copy is walked, a sink removed during this loop still gets the current line, and
    // one added gets only later lines.
    for (auto& [id, sink] : list) sink(level, msg);
}

// The stderr condition must match the one in write(), or callers would skip lines that would have
// been printed.
bool Log::isHeard(LogLevel level) {
    const Sinks& s = sinks();
    return !s.list.empty() || (s.stderrOn && (s.verbose || level != LogLevel::Info));
}

int Log::addSink(Sink sink) {
    Sinks& s = sinks();
    s.list.emplace_back(s.next, std::move(sink));
    return s.next++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks().list, [id](auto& p) { return p.first == id; });
}

void Log::setStderr(bool enabled, bool verbose) {
    sinks().stderrOn = enabled;
    sinks().verbose = verbose;
}

// The sink holds this object's address, which is why the class cannot be copied.
LogCapture::LogCapture()
    : sink_(Log::addSink([this](LogLevel l, std::string_view m) {
          lines_.push_back({l, std::string(m)});
      })) {}

LogCapture::~LogCapture() {
    Log::removeSink(sink_);
}

bool LogCapture::contains(std::string_view text) const {
    for (const Line& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_) n += l.level == level;
    return n;
}

}  // namespace mischief
