// Test spy for the engine's trace: keeps every event with the scaled game time it happened at, so
// fixtures of every test program read sounds, texts and animator changes the same way.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Engine.h"
#include "core/Trace.h"

namespace mischief::test {

struct TraceEvent {
    double t = 0;
    std::string ev;
    std::map<std::string, TraceValue, std::less<>> f;

    std::string str(std::string_view key) const {
        auto it = f.find(key);
        if (it == f.end()) return {};
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        return {};
    }
    std::optional<bool> flag(std::string_view key) const {
        auto it = f.find(key);
        if (it == f.end()) return std::nullopt;
        if (auto* b = std::get_if<bool>(&it->second)) return *b;
        if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
        if (auto* d = std::get_if<double>(&it->second)) return *d != 0;
        return std::nullopt;
    }
    double number(std::string_view key) const {
        auto it = f.find(key);
        if (it == f.end()) return 0;
        if (auto* i = std::get_if<int>(&it->second)) return *i;
        if (auto* d = std::get_if<double>(&it->second)) return *d;
        if (auto* b = std::get_if<bool>(&it->second)) return *b;
        return 0;
    }
};

// Sends every trace event of `engine` into `events` (which must outlive the engine's sink).
inline void recordTrace(Engine& engine, std::vector<TraceEvent>& events) {
    engine.trace().setSink([&engine, &events](std::string_view ev, std::initializer_list<TraceField> fields) {
        TraceEvent e{engine.time().time(), std::string(ev), {}};
        for (const TraceField& field : fields) e.f.emplace(std::string(field.first), field.second);
        events.push_back(std::move(e));
    });
}

}  // namespace mischief::test
