// The frame profiler: what it charges where, what a frame adds up to, and that it stays out of the
// way when off. Durations are whatever the machine takes; only their bookkeeping is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/Engine.h"
#include "core/FrameProfiler.h"
#include "core/Service.h"

namespace mischief {
namespace {

// Runs an engine with one small service and checks how FrameProfiler divides frame time into rows
// per system, with "other" for time no scope covered. The single test keeps the same engine and
// profiler throughout, so the frame counts build on each other: 3 + 1 recorded frames, then
// kSlowFramesKept more, then one while disabled, then a reset.
struct Spy : Service {
    int steps = 0;
    // This name becomes the label of the service's row, which the test looks up as "spy".
    const char* name() const override { return "spy"; }
    void fixedStep(float) override { ++steps; }
};

// Returns a pointer into the caller's vector, or null when no row matches; it holds only while
// that vector lives unchanged, so do not pass a temporary and keep the result.
const FrameProfiler::Row* row(const std::vector<FrameProfiler::Row>& rows, const std::string& system) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const FrameProfiler::Row& r) { return r.system == system; });
    return it == rows.end() ? nullptr : &*it;
}

TEST(FrameProfiler, ChargesTheEnginePhasesAndEachServiceByName) {
    Engine engine;
    engine.addService(std::make_unique<Spy>());
    FrameProfiler& p = engine.profiler();
    engine.frame(0.05f);
    EXPECT_EQ(p.frames(), 0) << "off by default";
    EXPECT_TRUE(p.rows().empty());

    p.setEnabled(true);
    for (int i = 0; i < 3; ++i) engine.frame(0.05f);
    {
        // Between frames, as a driver pumps events: counted toward the next frame.
        FrameProfiler::Scope pump(p, FrameProfiler::kInput);
    }
    // The pump scope closed with its block, so its time goes to this fourth frame and gives kInput
    // a row.
    engine.frame(0.05f);
    EXPECT_EQ(p.frames(), 4);
    const auto rows = p.rows();
    for (const char* system : {"spy", FrameProfiler::kLogic, FrameProfiler::kGui, FrameProfiler::kEndOfFrame,
                               FrameProfiler::kInput, "other"})
        EXPECT_NE(row(rows, system), nullptr) << system;
    EXPECT_EQ(rows.back().system, "other") << "what no scope covered comes last";
    double percent = 0, ms = 0;
    for (const auto& r : rows) {
        percent += r.percent;
        ms += r.msPerFrame;
        EXPECT_GE(r.msPerFrame, 0) << r.system;
    }
    EXPECT_NEAR(percent, 100, 1e-6) << "the rows make up the whole frame";
    EXPECT_NEAR(ms, p.msPerFrame(), 1e-9);
    // Stops before the last row, since "other" comes last whatever it cost: with 6 rows, only
    // indices 0 to 4 are compared.
    for (size_t i = 1; i + 1 < rows.size(); ++i)
        EXPECT_GE(rows[i - 1].msPerFrame, rows[i].msPerFrame) << "costliest first";

    const std::string table = p.table();
    EXPECT_NE(table.find("profile: 4 frames"), std::string::npos) << table;
    EXPECT_NE(table.find("ms/frame"), std::string::npos) << table;
    EXPECT_NE(table.find("spy"), std::string::npos) << table;
    double last = 0;
    for (const auto& r : p.lastFrameRows()) last += r.msPerFrame;
    EXPECT_NEAR(last, p.lastFrameMs(), 1e-9) << "the last frame alone adds up too";

    EXPECT_NE(table.find("slowest frames"), std::string::npos) << table;

    // The slowest frames are kept whole, slowest first, however many frames run.
    for (size_t i = 0; i < FrameProfiler::kSlowFramesKept; ++i) engine.frame(0.05f);
    const auto& slow = p.slowestFrames();
    ASSERT_EQ(slow.size(), FrameProfiler::kSlowFramesKept);
    for (size_t i = 0; i < slow.size(); ++i) {
        EXPECT_TRUE(slow[i].frame >= 1 && slow[i].frame <= p.frames()) << slow[i].frame;
        if (i > 0) {
            EXPECT_GE(slow[i - 1].ms, slow[i].ms) << "slowest first";
        }
        double sum = 0;
        for (const auto& r : slow[i].rows) sum += r.msPerFrame;
        EXPECT_NEAR(sum, slow[i].ms, 1e-9) << "a kept frame adds up";
    }

    p.setEnabled(false);
    engine.frame(0.05f);
    // Disabling stops the count but keeps what was recorded; only the reset below empties it.
    EXPECT_EQ(p.frames(), 4 + static_cast<long>(FrameProfiler::kSlowFramesKept)) << "turned off, frames go unrecorded";
    p.reset();
    EXPECT_EQ(p.frames(), 0);
    EXPECT_TRUE(p.rows().empty());
    EXPECT_TRUE(p.slowestFrames().empty());
}

}  // namespace
}  // namespace mischief
