/*
 * Runs the frame loop and carries out enabling, removal, copying and scene switching. Components
 * enter the per-hook lists through enableComponent() and leave them through disableComponent();
 * frame() walks those lists with dispatch(). Removal has two stages: destroy() only queues a
 * reference, and destroyMarked() runs the hooks and frees the memory at frame end or during a
 * scene switch, so a destroy() called from a hook frees nothing during the list walk. Flags on
 * components and objects (enabledCalled_, startPending_, destroyed_) keep repeated requests from
 * running a hook twice.
 */
#include "core/Engine.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "core/Component.h"
#include "core/Log.h"
#include "core/TreeCopy.h"
#include "core/TypeRegistry.h"

namespace mischief {
namespace {

Engine* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;  // beyond this the simulation slows down instead of spiralling

// These indices are shared by kListBits, hooks_ and each HookPlaces record, so their order must
// change together.
enum HookListIndex { kUpdateList, kFixedList, kLateList, kGuiList };
constexpr uint32_t kListBits[4] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate, kHookGui};
constexpr uint32_t kAnyListBit = kListBits[0] | kListBits[1] | kListBits[2] | kListBits[3];

}  // namespace

Engine::Engine()
    : prefs_(std::make_unique<MemoryPreferences>()),
      active_(std::make_unique<Scene>(*this, "", -1)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {
    gCurrent = this;
    active_->goLive();
    persistent_->goLive();
    time_.onTimeScaleChanged = [this](float v) {
        trace_.emit("timescale", {{"value", static_cast<double>(v)}});
    };
    setPreferences(std::move(prefs_));
}

Engine::~Engine() {
    // Tear scenes down without hooks, then services (components may still point at them).
    active_.reset();
    persistent_.reset();
    loader_.dropTemplates();
    services_.clear();
    // A fresh serial makes the answers service() cached for the old list stale.
    servicesSerial_ = nextServicesSerial();
    if (gCurrent == this) gCurrent = nullptr;
}

uint64_t Engine::nextServicesSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

Engine& Engine::current() {
    return *gCurrent;
}
Engine* Engine::currentOrNull() {
    return gCurrent;
}
void Engine::makeCurrent() {
    gCurrent = this;
}

void Engine::setPreferences(std::unique_ptr<Preferences> prefs) {
    prefs_ = std::move(prefs);
    prefs_->onWrite = [this](std::string_view key, const PrefValue& v) {
        if (!trace_.active()) return;
        std::visit(
            [&](auto& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, float>)
                    trace_.emit("pref", {{"key", std::string(key)}, {"value", double(x)}});
                else
                    trace_.emit("pref", {{"key", std::string(key)}, {"value", x}});
            },
            v);
    };
}

Scene& Engine::activeScene() {
    return *active_;
}

// ---- hooks ----

void Engine::guard(Component* c, void (Component::*hook)()) {
    try {
        (c->*hook)();
    } catch (const std::exception& e) {
        Log::error(std::string(c->typeName()) + " on " + c->object().path() + " failed: " + e.what());
    }
}

void Engine::enableComponent(Component& c) {
    if (c.enabledCalled_ || c.destroyed_) return;
    c.enabledCalled_ = true;
    if (c.hooks_ & kAnyListBit) {
        if (freeHookPlaces_.empty()) {
            c.hookPlaces_ = static_cast<int32_t>(hookPlaces_.size());
            hookPlaces_.push_back({-1, -1, -1, -1});
        } else {
            c.hookPlaces_ = freeHookPlaces_.back();
            freeHookPlaces_.pop_back();
        }
        for (int l = 0; l < 4; ++l)
            if (c.hooks_ & kListBits[l]) addHook(c, l);
    }
    // startPending_ outlives a disable, so switching off and on again before the start runs does
    // not queue the component twice.
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        queueStart(c);
    }
    // Runs last, so an onEnable() that disables its own component finds the lists and flags
    // already set and can undo them.
    guard(&c, &Component::onEnable);
}

void Engine::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    if (c.hookPlaces_ >= 0) {
        for (int l = 0; l < 4; ++l) removeHook(c, l);
        freeHookPlaces_.push_back(c.hookPlaces_);
        c.hookPlaces_ = -1;
    }
    guard(&c, &Component::onDisable);
}

void Engine::addHook(Component& c, int list) {
    HookList& h = hooks_[list];
    hookPlaces_[c.hookPlaces_][list] = static_cast<int32_t>(h.items.size());
    h.items.push_back(&c);
}

void Engine::removeHook(Component& c, int list) {
    HookList& h = hooks_[list];
    int32_t& place = hookPlaces_[c.hookPlaces_][list];
    const int32_t slot = place;
    place = -1;
    if (slot < 0 || static_cast<size_t>(slot) >= h.items.size() || h.items[slot] != &c) return;
    // The slot is emptied rather than erased: erasing would shift later entries under a running
    // dispatch() and make their recorded places wrong.
    h.items[slot] = nullptr;
    ++h.holes;
}

void Engine::dispatch(int list, void (Component::*hook)()) {
    HookList& h = hooks_[list];
    ++h.depth;
    const size_t n = h.items.size();  // components enabled meanwhile wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time, since a hook that enables a component may grow items and move
        // its storage.
        Component* c = h.items[i];
        if (!c) continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            Log::error(std::string(c->typeName()) + " on " + c->object().path() + " failed: " + e.what());
        }
    }
    --h.depth;
    // Compact holes left by components removed mid-dispatch, keeping order.
    if (h.depth == 0 && h.holes > 0 && h.holes * 4 >= h.items.size()) {
        // Runs once holes make up a quarter of the list: 3 holes in 12 entries qualify (3 * 4 >=
        // 12), 2 do not. Only the outermost walk compacts, as a nested one would move entries
        // under the outer.
        size_t w = 0;
        for (size_t r = 0; r < h.items.size(); ++r)
            if (Component* c = h.items[r]) {
                hookPlaces_[c->hookPlaces_][list] = static_cast<int32_t>(w);
                h.items[w++] = c;
            }
        h.items.resize(w);
        h.holes = 0;
    }
}

void Engine::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        // start() may enable more components, which queue into pendingStarts_; swapping keeps this
        // walk valid, and the outer loop starts the newcomers in the same call.
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            // Cleared before the checks below, so a component skipped here as inactive can be
            // queued by its next enable.
            c->startPending_ = false;
            if (c->started_ || c->destroyed_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
            // Set before the call, so a start() that throws is not tried again.
            c->started_ = true;
            guard(c, &Component::start);
        }
    }
}

// ---- the frame ----

void Engine::frame(float unscaledDelta) {
    using Timed = FrameProfiler::Scope;
    FrameProfiler::FrameScope profiled(profiler_);
    makeCurrent();
    time_.beginFrame(unscaledDelta);

    eachService([](Service& s) { s.input(); });

    {
        Timed timed(profiler_, FrameProfiler::kLogic);
        // Starts what was queued since the last frame before any fixedUpdate(); the second call
        // further down picks up components enabled during the fixed steps.
        runPendingStarts();
    }
    fixedAccumulator_ += time_.deltaTime();
    const double step = time_.fixedDeltaTime();
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried over. The 1e-9
    // lets a total that rounding left just under a step still count as full.
    while (fixedAccumulator_ + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        time_.beginFixedStep();
        {
            Timed timed(profiler_, FrameProfiler::kLogic);
            dispatch(kFixedList, &Component::fixedUpdate);
        }
        eachService([&](Service& s) { s.fixedStep(static_cast<float>(step)); });
        {
            Timed timed(profiler_, FrameProfiler::kLogic);
            timeline_.runFixedStep();
        }
        time_.endFixedStep();
    }
    // After a long frame the backlog is cut to one step: 0.5 accumulated at a step of 0.02 runs 8
    // steps, and the remaining 0.34 becomes 0.02.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);

    {
        Timed timed(profiler_, FrameProfiler::kLogic);
        runPendingStarts();
        dispatch(kUpdateList, &Component::update);
        timeline_.runDue();
    }

    eachService([&](Service& s) { s.animate(time_.deltaTime()); });
    {
        Timed timed(profiler_, FrameProfiler::kLogic);
        dispatch(kLateList, &Component::lateUpdate);
    }

    eachService([](Service& s) { s.render(); });
    eachService([](Service& s) { s.beginGui(); });
    {
        Timed timed(profiler_, FrameProfiler::kGui);
        dispatch(kGuiList, &Component::onGUI);
    }
    eachService([](Service& s) { s.endGui(); });

    {
        Timed timed(profiler_, FrameProfiler::kEndOfFrame);
        // Comes first so that a timed removal falling due is carried out by destroyMarked() in
        // this same frame.
        destroyDue();
        destroyMarked();
        // Follows the removals, so preferences written in their onDestroy() are flushed with this
        // frame.
        prefs_->flush();
    }
    {
        Timed timed(profiler_, FrameProfiler::kSceneLoad);
        scenes_.endOfFrame();
    }
    input_.endFrame();
}

void Engine::destroy(SceneObject& object, float delay) {
    if (delay <= 0) return destroy(object);
    timedDestroys_.push_back({Ref<SceneObject>(&object), time_.frameTime() + delay});
}

void Engine::destroyDue() {
    const double now = time_.frameTime();
    std::erase_if(timedDestroys_, [&](const TimedDestroy& d) {
        if (!d.object) return true;
        if (d.due > now) return false;
        destroy(*d.object);
        return true;
    });
}

// ---- objects ----

void Engine::destroy(SceneObject& object) {
    if (object.destroyed_) return;
    // The same object may be queued more than once; destroyMarked() skips a reference that is
    // empty or whose target is already destroyed.
    doomedObjects_.emplace_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.destroyed_) return;
    doomedComponents_.emplace_back(&component);
}

void Engine::destroyMarked() {
    // Hooks run here may mark further objects or components, so this repeats until both queues are
    // empty.
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(doomedComponents_);
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            disableComponent(*c);
            if (c->awake_) guard(c, &Component::onDestroy);
            c->destroyed_ = true;
            timeline_.cancelAll(*c);
            timeline_.stopAll(*c);
            // Deletes the component, so its delayed calls and routines have to be gone from the
            // timeline first.
            c->object().components_.eraseIf([c](auto& p) { return p.get() == c; });
        }
        std::vector<Ref<SceneObject>> objs;
        objs.swap(doomedObjects_);
        for (auto& ref : objs)
            if (SceneObject* o = ref.get(); o && !o->destroyed_) destroyNow(*o);
    }
}

void Engine::destroyNow(SceneObject& object) {
    // Hooks first (the whole subtree is disabled, then told it is removed), then the memory.
    const std::vector<SceneObject*> subtree = retire(object);
    object.transform().setParent(nullptr, false);
    // Children are freed before their parents, and the links are cleared first so that no freed
    // transform is reached through one.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        o->scene().release(*o);  // deletes it
    }
}

std::vector<SceneObject*> Engine::retire(SceneObject& object) {
    object.refreshHierarchyActive(false);
    std::vector<SceneObject*> subtree{&object};
    // The list grows while it is walked, hence the index; going breadth first puts each parent
    // before its children.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* t : subtree[i]->transform().children()) subtree.push_back(&t->object());
    for (SceneObject* o : subtree) {
        // Set before the hooks, so a destroy() of this object from within its own onDestroy() is
        // ignored.
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            if (c->awake_ && !c->destroyed_) guard(c.get(), &Component::onDestroy);
            c->destroyed_ = true;
            timeline_.cancelAll(*c);
            timeline_.stopAll(*c);
        }
    }
    return subtree;
}

void Engine::dontDestroyOnLoad(SceneObject& object) {
    Transform* root = object.transform().root();
    root->object().moveToScene(*persistent_);
}

SceneObject* Engine::find(std::string_view nameOrPath) const {
    // A slash anywhere switches to comparing full paths. The active scene is searched before the
    // persistent one, so its match wins.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    SceneObject* found = nullptr;
    forEachObject(false, [&](SceneObject& o) {
        if (found) return;
        if (isPath ? o.path() == nameOrPath : o.name() == nameOrPath) found = &o;
    });
    return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject(false, [&](SceneObject& o) {
        if (!found && o.compareTag(tag)) found = &o;
    });
    return found;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject(false, [&](SceneObject& o) {
        if (o.compareTag(tag)) out.push_back(&o);
    });
    return out;
}

// ---- instantiation ----

SceneObject& Engine::instantiate(SceneObject& original, SceneObject* parent) {
    Scene& into = parent ? parent->scene() : *active_;
    SceneObject& copy = TreeCopy::copy(original, into);
    copy.setName(original.name() + "(Clone)");
    if (parent) copy.transform().setParent(&parent->transform(), false);
    // Active state is settled last, once name and parent are in place; in a scene that is not live
    // the copy is treated as if under an inactive parent.
    copy.refreshHierarchyActive(parent ? parent->activeInHierarchy() : into.isLive());
    return copy;
}

SceneObject& Engine::instantiate(SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    Scene& into = parent ? parent->scene() : *active_;
    SceneObject& copy = TreeCopy::copy(original, into);
    copy.setName(original.name() + "(Clone)");
    if (parent) copy.transform().setParent(&parent->transform(), false);
    // Set after parenting and before the active state is refreshed, so any hook run by that
    // refresh sees the final pose.
    copy.transform().setPositionAndRotation(position, rotation);
    copy.refreshHierarchyActive(parent ? parent->activeInHierarchy() : into.isLive());
    return copy;
}

// ---- scenes ----

std::unique_ptr<Scene> Engine::buildScene(int buildIndex) {
    const auto& list = scenes_.buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return nullptr;
    auto scene = std::make_unique<Scene>(*this, list[buildIndex].name, buildIndex);
    try {
        loader_.loadInto(*scene, list[buildIndex].file);
    } catch (const std::exception& e) {
        Log::error(std::string("Scene ") + list[buildIndex].name + " failed to load: " + e.what());
        // The half-filled scene is dropped with its unique_ptr, and switchScene() then keeps the
        // current scene.
        return nullptr;
    }
    return scene;
}

void Engine::switchScene(int buildIndex) {
    std::unique_ptr<Scene> next = buildScene(buildIndex);
    if (next) activate(std::move(next));
}

void Engine::activate(std::unique_ptr<Scene> scene) {
    for (auto& s : services_) s->sceneUnloading(*active_);
    // Old objects get their disable and removal hooks, roots in order; the memory goes with the
    // old scene in one sweep (removing objects one by one would be quadratic).
    for (SceneObject* root : active_->roots())
        if (!root->destroyed_) retire(*root);
    // Carries out removals queued earlier or by the hooks just run, while the old scene they may
    // point into still exists.
    destroyMarked();
    active_ = std::move(scene);
    trace_.emit("scene", {{"name", active_->name()}, {"index", active_->buildIndex()}});
    // Goes live only once active_ points to it, so hooks asking for activeScene() get the new
    // scene.
    active_->goLive();
    for (auto& s : services_) s->sceneLoaded(*active_);
}

}  // namespace mischief
