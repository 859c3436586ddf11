// The scene fixture with the core suite's own test types (the core links nothing else).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

namespace mischief::test {

// Records every hook it gets, in order, into a shared journal.
struct Journal {
    static std::vector<std::string>& lines() {
        // One list for the whole process, shared by the probes of all engines, so entries stay
        // until something clears it.
        static std::vector<std::string> l;
        return l;
    }
    static void add(const std::string& s) { lines().push_back(s); }
};

class Probe : public Component {
  public:
    std::string label = "p";
    int ticks = 0;
    int fixedTicks = 0;
    int hits = 0;
    float lastArg = 0;
    Ref<SceneObject> other;
    Ref<Probe> buddy;
    std::vector<int> numbers;

    void awake() override { Journal::add(label + ".awake"); }
    void onEnable() override { Journal::add(label + ".enable"); }
    void onDisable() override { Journal::add(label + ".disable"); }
    void start() override { Journal::add(label + ".start"); }
    // The per-frame hooks only count, which keeps the journal down to lifecycle events and
    // explicit notes.
    void update() override { ++ticks; }
    void fixedUpdate() override { ++fixedTicks; }
    void onDestroy() override { Journal::add(label + ".destroy"); }

    void hit() { ++hits; }
    void hitWith(float v) {
        ++hits;
        lastArg = v;
    }
    Routine waitAndHit(float seconds) {
        co_await WaitSeconds{seconds};
        ++hits;
    }
    // Journal their label, so the order of delayed calls and routines can be read back.
    void note() { Journal::add(label); }
    // Journals its own label first, then cancels by the name under which note is registered; with
    // no buddy, only the label is added.
    void cancelBuddy() {
        Journal::add(label);
        if (buddy) buddy->cancelInvoke("note");
    }
    Routine noteEvery(float seconds, int times) {
        // Waits before each entry: noteEvery(0.5, 3) journals after about 0.5, 1.0 and 1.5
        // seconds, and zero times journals nothing.
        for (int i = 0; i < times; ++i) {
            co_await WaitSeconds{seconds};
            Journal::add(label);
        }
    }
    Routine delayThenHit(float seconds) {
        // Differs from waitAndHit only in the type awaited; in both, hits stays unchanged until
        // the routine resumes.
        co_await Delay{seconds};
        ++hits;
    }

    static void registerType(TypeRegistry& reg) {
        // The journal is static and outlives any engine, so clearing it is handed to the registry
        // as class state. The strings are the names that scene data and calls by name must use.
        reg.type<Probe>("Probe")
            .classState([] { Journal::lines().clear(); })
            .field("label", &Probe::label)
            .field("other", &Probe::other)
            .field("buddy", &Probe::buddy)
            .field("numbers", &Probe::numbers)
            .method("hit", &Probe::hit)
            .method("hitWith", &Probe::hitWith)
            .method("note", &Probe::note)
            .method("cancelBuddy", &Probe::cancelBuddy)
            .method("waitAndHit", &Probe::waitAndHit);
    }
};

// Overrides no every-frame hook: must never be visited per frame.
class Quiet : public Component {
  public:
    int value = 3;
    static void registerType(TypeRegistry& reg) {
        // An empty string means valid: 0 and 3 pass, while -1 gives the message.
        reg.type<Quiet>("Quiet").field("value", &Quiet::value).validate([](const Quiet& q) {
            return q.value >= 0 ? std::string{} : std::string("value must not be negative");
        });
    }
};

class CoreTest : public SceneFixture {
  protected:
    void registerTypes(TypeRegistry& reg) override {
        Probe::registerType(reg);
        Quiet::registerType(reg);
    }
    Probe& probe(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = engine.activeScene().createObject(name, parent);
        o.setActive(false);  // so the label is set before awake
        // The component starts with the label "p", so for probe("a") the label must change before
        // activation for the journal to read "a.awake". The object keeps the component; callers
        // get only a reference.
        Probe* p = o.addComponent<Probe>();
        p->label = name;
        o.setActive(true);
        return *p;
    }
};

}  // namespace mischief::test
