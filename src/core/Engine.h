// The host runtime: owns time, input, preferences, the random source, the scenes and the timeline,
// and steps one frame in this order:
//   1. input (the driver has pumped events; services deliver UI clicks)
//   2. fixed steps: per step, fixed-step hooks, then each service's fixed step (physics, contacts)
//   3. start() of components not yet started, then update()
//   4. due delayed calls and timed routines, in due-time order
//   5. animation (services), then lateUpdate()
//   6. render (services), then the immediate-mode GUI pass
//   7. end of frame: destroy what was marked, flush preferences, carry out a requested scene load
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Assets.h"
#include "core/FrameProfiler.h"
#include "core/Input.h"
#include "core/Preferences.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/SceneLoader.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "core/Service.h"
#include "core/Time.h"
#include "core/Timeline.h"
#include "core/Trace.h"

namespace mischief {

class Component;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running game; tests that build several engines set it as they go.
    static Engine& current();
    static Engine* currentOrNull();
    void makeCurrent();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Preferences& prefs() { return *prefs_; }
    void setPreferences(std::unique_ptr<Preferences> prefs);
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    SceneLoader& loader() { return loader_; }
    Timeline& timeline() { return timeline_; }
    Trace& trace() { return trace_; }
    Assets& assets() { return assets_; }
    // Per-system frame timings; off unless someone turns it on (--profile, the F1 overlay).
    FrameProfiler& profiler() { return profiler_; }
    // Folder for saves, analytics and screenshots; empty when the run keeps nothing on disk.
    const std::string& dataDir() const { return dataDir_; }
    void setDataDir(std::string dir) { dataDir_ = std::move(dir); }

    // Services are stepped in the order they are added. The engine owns them.
    template <class S>
    S& addService(std::unique_ptr<S> service) {
        S& ref = *service;
        services_.push_back(std::move(service));
        servicesSerial_ = nextServicesSerial();
        return ref;
    }
    template <class S>
    S* service() const {
        // Asked for by components every frame: each type's answer is kept until the list changes.
        // Serials are unique across engines, so an answer about another engine is never taken.
        struct Found {
            uint64_t serial = 0;
            S* service = nullptr;
        };
        static thread_local Found found;
        if (found.serial == servicesSerial_) return found.service;
        found = {servicesSerial_, nullptr};
        for (auto& s : services_)
            if (auto* t = dynamic_cast<S*>(s.get())) {
                found.service = t;
                break;
            }
        return found.service;
    }
    const std::vector<std::unique_ptr<Service>>& services() const { return services_; }

    // One frame of `unscaledDelta` seconds.
    void frame(float unscaledDelta);
    // Scene the game is in; a fresh empty scene before any load, so tests can build objects at once.
    Scene& activeScene();
    // Holds objects kept across loads.
    Scene& persistentScene() { return *persistent_; }

    // ---- objects ----
    // Marks for removal at the end of the frame (children go with it).
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Removal after `delay` seconds of scaled game time.
    void destroy(SceneObject& object, float delay);
    // Copies a template or a live object with its children and components; references inside the
    // copy point into the copy. The copy's active flag is the template's own.
    SceneObject& instantiate(SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& instantiate(SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // Moves a root object (and its subtree) into the persistent scene.
    void dontDestroyOnLoad(SceneObject& object);

    // ---- finding (active objects only, unless asked) ----
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject(includeInactive, [&](SceneObject& o) {
            if (!found) found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject(includeInactive, [&](SceneObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    template <class F>
    void forEachObject(bool includeInactive, F&& fn) const {
        for (Scene* s : {active_.get(), persistent_.get()})
            if (s)
                for (auto& o : s->objects())
                    if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy())) fn(*o);
    }

    // Asks the driver to end the run after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Replaces the active scene with `buildIndex` now (the scene manager calls this at frame end).
    void switchScene(int buildIndex);
    // Loads objects of build entry `index` into a new, not yet live scene.
    std::unique_ptr<Scene> buildScene(int buildIndex);
    void activate(std::unique_ptr<Scene> scene);

  private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;
    friend class SceneLoader;

    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
        int depth = 0;  // > 0 while being iterated
    };
    // Where an enabled component with hooks sits in each list (-1: not in it). Kept here rather
    // than in every component: most components (renderers, colliders) have no per-frame hooks.
    using HookPlaces = std::array<int32_t, 4>;
    // Runs one hook, turning an exception into an error in the log: one faulty component must not
    // end the game.
    void guard(Component* c, void (Component::*hook)());
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void addHook(Component& c, int list);
    void removeHook(Component& c, int list);
    void dispatch(int list, void (Component::*hook)());
    void runPendingStarts();
    // Calls one phase of every service, each timed under the service's name.
    template <class F>
    void eachService(F&& phase) {
        for (auto& s : services_) {
            FrameProfiler::Scope timed(profiler_, *s);
            phase(*s);
        }
    }
    void queueStart(Component& c) { pendingStarts_.push_back(Ref<Component>(&c)); }
    void destroyMarked();
    void destroyDue();
    void destroyNow(SceneObject& object);
    // Runs the removal hooks of a subtree and marks it destroyed; returns the subtree, parents first.
    std::vector<SceneObject*> retire(SceneObject& object);

    Time time_;
    Input input_;
    std::unique_ptr<Preferences> prefs_;
    Random random_;
    Trace trace_;
    Assets assets_;
    FrameProfiler profiler_;
    Timeline timeline_{time_};
    SceneManager scenes_{*this};
    SceneLoader loader_{*this};
    static uint64_t nextServicesSerial();
    std::vector<std::unique_ptr<Service>> services_;
    uint64_t servicesSerial_ = nextServicesSerial();  // changes with every change of services_
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    HookList hooks_[4];
    std::vector<HookPlaces> hookPlaces_;   // indexed by Component::hookPlaces_
    std::vector<int32_t> freeHookPlaces_;  // records of hookPlaces_ to reuse
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<SceneObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
    struct TimedDestroy {
        Ref<SceneObject> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::string dataDir_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};

}  // namespace mischief
