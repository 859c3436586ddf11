/*
 * Turns each event the engine's Trace passes on into one JSON object per line on a file or stdout.
 * Log messages take the same route: a log sink emits them again as "log" events, so they get the
 * same clock fields. Both callbacks capture this, so the destructor detaches them before it closes
 * the stream.
 */
#include "app/TraceWriter.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/Engine.h"
#include "core/Log.h"

namespace mischief {

TraceWriter::TraceWriter(Engine& engine, const std::string& target, const std::string& filter)
    : engine_(engine),
      out_(target == "-" ? stdout : std::fopen(target.c_str(), "w")),
      ownsFile_(target != "-") {
    // Thrown before either sink is attached, so a failed open leaves no callback behind.
    if (!out_) throw std::runtime_error("cannot write the trace to " + target);
    Trace& trace = engine_.trace();
    trace.setFilter(filter);
    trace.setSink([this](std::string_view ev, std::initializer_list<TraceField> fields) {
        nlohmann::json line;
        const Time& t = engine_.time();
        line["t"] = t.frameTime();
        line["ut"] = t.unscaledTime();
        line["frame"] = t.frameCount();
        line["ev"] = ev;
        // A field named like one of the four keys above overwrites it.
        for (const TraceField& field : fields)
            std::visit([&](auto& v) { line[std::string(field.first)] = v; }, field.second);
        // Invalid UTF-8 is replaced, since the default handler would throw.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        std::fprintf(out_, "%s\n", text.c_str());
    });
    logSink_ = Log::addSink([this](LogLevel level, std::string_view msg) {
        engine_.trace().emit("log", {{"level", std::string(logLevelName(level))}, {"msg", std::string(msg)}});
    });
}

void TraceWriter::writeEarlierLog(const std::vector<LogCapture::Line>& lines) {
    for (const LogCapture::Line& l : lines)
        engine_.trace().emit("log", {{"level", std::string(logLevelName(l.level))}, {"msg", l.text}});
}

TraceWriter::~TraceWriter() {
    Log::removeSink(logSink_);
    engine_.trace().setSink(nullptr);
    std::fflush(out_);
    // stdout is flushed but stays open.
    if (ownsFile_) std::fclose(out_);
}

}  // namespace mischief
