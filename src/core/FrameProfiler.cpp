// Frame profiler: per-system sums of scoped timers, and the table printed for `--profile`.
#include "core/FrameProfiler.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Service.h"

namespace mischief {
namespace {

double toMs(FrameProfiler::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

// The member order matters: profiler_ is declared before system_, so it is already set when the
// second initialiser tests it.
FrameProfiler::Scope::Scope(FrameProfiler& profiler, const Service& service)
    : profiler_(profiler.enabled_ ? &profiler : nullptr), system_(profiler_ ? service.name() : nullptr) {
    if (profiler_) start_ = Clock::now();
}

FrameProfiler::FrameScope::FrameScope(FrameProfiler& profiler)
    : profiler_(profiler.enabled_ ? &profiler : nullptr) {
    if (!profiler_) return;
    // While this is set, charge leaves betweenFramesMs_ alone, because the frame's own timer
    // already covers that time.
    profiler_->inFrame_ = true;
    start_ = Clock::now();
}

// Goes by the pointer taken at construction, so a frame that began while profiling was on is
// finished even if it is switched off midway.
FrameProfiler::FrameScope::~FrameScope() {
    if (!profiler_) return;
    profiler_->inFrame_ = false;
    profiler_->finishFrame(toMs(Clock::now() - start_));
}

void FrameProfiler::charge(const char* system, Clock::duration spent) {
    const double ms = toMs(spent);
    // Time outside a frame goes to its section and is also saved here, so that finishFrame can
    // lengthen the next frame by it. With 2 ms of events before a 14 ms frame, the frame counts as
    // 16 ms and the shares still add up.
    if (!inFrame_) betweenFramesMs_ += ms;
    // A handful of systems: a linear search on the name's address, then its text, is the fastest.
    auto it = std::find_if(sections_.begin(), sections_.end(), [&](const Section& s) {
        // The text comparison merges equal names stored at different addresses into one section.
        return s.name == system || std::strcmp(s.name, system) == 0;
    });
    if (it == sections_.end()) it = sections_.insert(sections_.end(), Section{system});
    it->currentMs += ms;
}

void FrameProfiler::finishFrame(double frameMs) {
    frameMs += betweenFramesMs_;
    betweenFramesMs_ = 0;
    for (Section& s : sections_) {
        s.lastMs = s.currentMs;
        s.totalMs += s.currentMs;
        s.currentMs = 0;
    }
    lastFrameMs_ = frameMs;
    totalMs_ += frameMs;
    ++frames_;
    // Must come last: the snapshot it takes reads lastMs, lastFrameMs_ and frames_, and the frame
    // number is the count just raised.
    keepIfSlow();
}

void FrameProfiler::keepIfSlow() {
    if (slowest_.size() == kSlowFramesKept && lastFrameMs_ <= slowest_.back().ms) return;
    // The list runs slowest first, so the new frame goes before the first strictly faster one;
    // equal times stay in order of arrival.
    auto at = std::find_if(slowest_.begin(), slowest_.end(),
                           [&](const SlowFrame& f) { return f.ms < lastFrameMs_; });
    slowest_.insert(at, SlowFrame{frames_, lastFrameMs_, lastFrameRows()});
    if (slowest_.size() > kSlowFramesKept) slowest_.pop_back();
}

// enabled_ and inFrame_ are kept, so a frame open during the reset still closes and becomes frame
// 1.
void FrameProfiler::reset() {
    sections_.clear();
    slowest_.clear();
    totalMs_ = lastFrameMs_ = betweenFramesMs_ = 0;
    frames_ = 0;
}

// `field` picks which sum to report, and perFrame is the number of frames that sum covers; zero
// frames give an empty list instead of a division by zero.
std::vector<FrameProfiler::Row> FrameProfiler::rowsOf(double Section::*field, double frameMs,
                                                      double perFrame) const {
    std::vector<Row> out;
    if (perFrame <= 0) return out;
    double charged = 0;
    for (const Section& s : sections_) {
        charged += s.*field;
        out.push_back({s.name, s.*field / perFrame, 0});
    }
    std::sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.msPerFrame > b.msPerFrame; });
    // Added after the sort so that it stays last whatever its size. The clamp keeps it from going
    // negative when the charges exceed the frame.
    out.push_back({"other", std::max(0.0, frameMs - charged) / perFrame, 0});
    // Multiplying by perFrame restores the sum: 300 ms over 100 frames is 3 ms per frame, and 3 *
    // 100 of 1600 ms is 18.75%.
    for (Row& r : out) r.percent = frameMs > 0 ? 100.0 * r.msPerFrame * perFrame / frameMs : 0;
    return out;
}

std::vector<FrameProfiler::Row> FrameProfiler::rows() const {
    return rowsOf(&Section::totalMs, totalMs_, static_cast<double>(frames_));
}

std::vector<FrameProfiler::Row> FrameProfiler::lastFrameRows() const {
    return rowsOf(&Section::lastMs, lastFrameMs_, frames_ ? 1.0 : 0.0);
}

std::string FrameProfiler::table() const {
    char line[128];
    std::snprintf(line, sizeof line, "profile: %ld frames, %.4f ms per frame\n", frames_, msPerFrame());
    std::string out = line;
    std::snprintf(line, sizeof line, "  %-14s %10s %7s\n", "system", "ms/frame", "%");
    out += line;
    for (const Row& r : rows()) {
        std::snprintf(line, sizeof line, "  %-14s %10.4f %6.1f%%\n", r.system.c_str(), r.msPerFrame, r.percent);
        out += line;
    }
    if (!slowest_.empty()) out += "slowest frames (ms):\n";
    for (const SlowFrame& f : slowest_) {
        std::snprintf(line, sizeof line, "  frame %-6ld %8.2f ", f.frame, f.ms);
        out += line;
        // The systems that made it slow; the rest are noise at this scale.
        for (const Row& r : f.rows) {
            // In a 40 ms frame, rows under 2 ms are left out.
            if (r.msPerFrame < 0.05 * f.ms) continue;
            std::snprintf(line, sizeof line, "  %s %.2f", r.system.c_str(), r.msPerFrame);
            out += line;
        }
        out += "\n";
    }
    return out;
}

}  // namespace mischief
