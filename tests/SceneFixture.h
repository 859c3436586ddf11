// The one scene fixture every test program extends: an engine made current, the suite's types
// registered, its services installed, frames stepped at a fixed length, log lines and trace events
// captured, and every type's class-wide state reset through the type registry before and after each
// test, so nothing one test leaves behind reaches the next. Needs only the core library.
//
// Types: suites that link the game extend GameFixture (GameFixture.h), which registers every type
// with registerAllTypes. The core and platform suites cannot link the game; they override
// registerTypes with what the game's registerAllTypes does for their layer: the folder's
// register<Folder>Types (e.g. registerPhysicsTypes) and each test-only type's registerType.
// Services: override addServices (install<Service>(engine), assets root, screen size).
// A fixture that adds its own set-up overrides SetUp and calls SceneFixture::SetUp() first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TraceRecorder.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief::test {

class SceneFixture : public ::testing::Test {
  protected:
    // An engine of the fixture's own, or `shared`, one a suite keeps across its tests (its services
    // are installed once, so the suite's addServices does nothing).
    explicit SceneFixture(Engine* shared = nullptr)
        : owned_(shared ? nullptr : std::make_unique<Engine>()), engine(shared ? *shared : *owned_) {}

    void SetUp() override {
        TypeRegistry& reg = TypeRegistry::global();
        registerTypes(reg);
        reg.resetClassState();
        engine.makeCurrent();
        addServices();
        recordTrace(engine, events);
    }
    void TearDown() override {
        if (logSink_) Log::removeSink(logSink_);
        logSink_ = 0;
        engine.trace().setSink(nullptr);  // `events` goes before the engine does
        TypeRegistry::global().resetClassState();
    }

    virtual void registerTypes(TypeRegistry& reg) {}
    virtual void addServices() {}
    // Runs before every frame that step() makes: a test's thumb on the controls.
    virtual void beforeFrame() {}

    // ---- frames ----
    void step(int frames = 1) { step(frames, frameTime); }
    void step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            beforeFrame();
            engine.frame(dt);
        }
    }
    // Steps `seconds` of frames (game time at time scale 1).
    void runFor(float seconds) { runFor(seconds, frameTime); }
    void runFor(float seconds, float dt) { step(static_cast<int>(seconds / dt + 0.5f), dt); }
    double now() const { return engine.time().time(); }

    // ---- objects ----
    SceneObject& make(const std::string& name, SceneObject* parent = nullptr) {
        return engine.activeScene().createObject(name, parent);
    }

    // ---- log and trace ----
    int countLog(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.text == text;
        return n;
    }
    // Also records each log line in `events` as a "log" event with its game time, as the headless
    // trace does, so a test reads log lines and effects in the order they happened.
    void traceLog() {
        if (logSink_) return;
        logSink_ = Log::addSink([this](LogLevel, std::string_view msg) {
            TraceEvent e;
            e.t = engine.time().time();
            e.ev = "log";
            e.f.emplace("msg", std::string(msg));
            events.push_back(std::move(e));
        });
    }

  private:
    std::unique_ptr<Engine> owned_;  // before `engine`, which may refer to it

  protected:
    Engine& engine;
    float frameTime = 1.0f / 60.0f;  // every step() frame is this long
    LogCapture log;
    std::vector<TraceEvent> events;  // every trace event, with its game time

  private:
    int logSink_ = 0;
};

}  // namespace mischief::test
