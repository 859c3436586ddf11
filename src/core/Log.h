// Diagnostic log with info, warning and error levels. Lines go to every attached sink: stderr in a
// normal run, the trace in a headless run, a capture buffer in tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mischief {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view msg) { write(LogLevel::Info, msg); }
    static void warning(std::string_view msg) { write(LogLevel::Warning, msg); }
    static void error(std::string_view msg) { write(LogLevel::Error, msg); }
    static void write(LogLevel level, std::string_view msg);
    // True when a line of `level` would reach anyone (stderr or a sink), so a line logged every
    // frame need not be formatted when nobody reads it.
    static bool isHeard(LogLevel level);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Stderr gets info lines only when verbose; warnings and errors always.
    static void setStderr(bool enabled, bool verbose);
};

// Collects log lines while alive; tests read what was logged.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    int sink_;
};

}  // namespace mischief
