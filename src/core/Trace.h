// Structured events for the headless trace: scene loads, time-scale changes, activations,
// preference writes, sounds, texts, animator parameters and log lines. Producers call emit();
// with no sink attached, or with the event filtered out, it costs one check.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace mischief {

using TraceValue = std::variant<bool, int, double, std::string>;
using TraceField = std::pair<std::string_view, TraceValue>;

class Trace {
  public:
    using Sink = std::function<void(std::string_view ev, std::initializer_list<TraceField> fields)>;

    bool wants(std::string_view ev) const;
    void emit(std::string_view ev, std::initializer_list<TraceField> fields) const {
        if (sink_ && wants(ev)) sink_(ev, fields);
    }
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Comma-separated event names; empty means all.
    void setFilter(std::string filter) { filter_ = std::move(filter); }
    bool active() const { return static_cast<bool>(sink_); }

  private:
    Sink sink_;
    std::string filter_;
};

}  // namespace mischief
