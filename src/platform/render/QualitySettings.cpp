// Quality levels, vertical sync and frame rate: class-wide state; each change is traced.
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <string>

#include "core/Engine.h"
#include "core/Log.h"

namespace mischief {
namespace {

// Holds one set of graphics settings for the whole process, reached through state(). Setters bring
// the value into range, store it and call changed(), which raises the revision and emits a trace
// event if an engine is current. The default 3 is an index into levels(), where it means "High",
// so reordering that table changes the default.
constexpr int kDefaultLevel = 3;

struct State {
    int level = kDefaultLevel;
    int vSync = 1;
    int targetFps = -1;
    uint64_t revision = 1;
};

State& state() {
    static State s;
    return s;
}

void changed(const char* what, int value) {
    // The revision rises even when a setter stores the value already held.
    ++state().revision;
    if (Engine* e = Engine::currentOrNull())
        e->trace().emit("quality", {{"setting", std::string(what)}, {"value", value}});
}

}  // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    // The lowest level drops the sun's shadow map for slow devices; the others keep a shadow and
    // soften and sharpen it as they rise.
    static const std::vector<QualityLevel> table = {
        {"Very Low", 0, false, 1, 0.25f},   {"Low", 1024, false, 2, 0.5f},
        {"Medium", 1024, true, 4, 0.75f},   {"High", 2048, true, 4, 1.f},
        {"Very High", 2048, true, 8, 1.f},  {"Ultra", 4096, true, 8, 1.f},
    };
    return table;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : levels()) out.push_back(l.name);
    return out;
}

int QualitySettings::getQualityLevel() {
    return state().level;
}

void QualitySettings::setQualityLevel(int level, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    const int last = static_cast<int>(levels().size()) - 1;
    // With six levels, 9 becomes 5 and -1 becomes 0. current() indexes the table without a check
    // and relies on this.
    int clamped = std::clamp(level, 0, last);
    if (clamped != level)
        Log::warning("Quality level " + std::to_string(level) + " does not exist (0.." +
                     std::to_string(last) + "); using " + std::to_string(clamped) + ".");
    state().level = clamped;
    changed("qualityLevel", clamped);
}

const QualityLevel& QualitySettings::current() {
    return levels()[static_cast<size_t>(state().level)];
}

int QualitySettings::vSyncCount() {
    return state().vSync;
}

void QualitySettings::setVSyncCount(int count) {
    state().vSync = std::clamp(count, 0, 4);
    changed("vSyncCount", state().vSync);
}

int QualitySettings::targetFrameRate() {
    return state().targetFps;
}

void QualitySettings::setTargetFrameRate(int fps) {
    // Zero and negatives are stored as -1, so readers see a single value for unpaced.
    state().targetFps = fps <= 0 ? -1 : fps;
    changed("targetFrameRate", state().targetFps);
}

uint64_t QualitySettings::revision() {
    return state().revision;
}

void QualitySettings::reset() {
    // The counter carries on across the reset. Going back to 1 could match a revision a reader has
    // already seen and hide the change. No trace event is emitted here.
    uint64_t rev = state().revision;
    state() = State{};
    state().revision = rev + 1;
}

}  // namespace mischief
