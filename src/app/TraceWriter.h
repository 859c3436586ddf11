// Writes the trace as JSON lines: every line has t (scaled game time), ut (unscaled time), frame
// and ev, then the event's own fields. Attaches to the engine's Trace and to the log.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/Log.h"

namespace mischief {

class Engine;

class TraceWriter {
  public:
    // `target` is a file path or "-" for stdout. Throws std::runtime_error if it cannot be opened.
    TraceWriter(Engine& engine, const std::string& target, const std::string& filter);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Writes lines logged before the trace opened (a corrupt preferences file, say), so the trace
    // holds every log line of the run.
    void writeEarlierLog(const std::vector<LogCapture::Line>& lines);

  private:
    Engine& engine_;
    std::FILE* out_;
    bool ownsFile_;
    int logSink_;
};

}  // namespace mischief
