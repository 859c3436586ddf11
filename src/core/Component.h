// Base of every behaviour. A component is driven by the host's hooks (see Engine for the frame
// order) and reaches the host's services through its object's engine.
//
// Lifecycle: awake() runs once, when the object is first active; onEnable()/onDisable() follow the
// enabled flag and the object's active state; start() runs before the first update after enabling;
// onDestroy() runs when the component is removed at the end of the frame (only if it was awake).
// Only overridden every-frame hooks cost anything: the host never visits a component that does not
// override update(), fixedUpdate(), lateUpdate() or onGUI().
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Arg.h"
#include "core/Object.h"
#include "core/Routine.h"

namespace mischief {

class Collider;
struct Collision;
class Engine;
class Input;
class Preferences;
class Random;
class SceneManager;
class SceneObject;
class Time;
class Transform;
struct TypeInfo;

enum HookBit : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookGui = 1u << 3,
    // Not host lists: the physics service calls contact hooks only on components that have them.
    kHookTrigger = 1u << 4,
    kHookCollision = 1u << 5,
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;
    // Components come from the object pool (see ObjectPool.h), not one heap block each.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const TypeInfo* type() const { return type_; }
    const char* typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Sets the flag without running hooks: for components that are not awake yet (the loader).
    void setEnabledFlag(bool enabled) { enabled_ = enabled; }
    bool isActiveAndEnabled() const;
    bool isAwake() const { return awake_; }
    // The HookBits of the hooks this component's type overrides.
    uint32_t hookMask() const { return hooks_; }

    // ---- hooks ----
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    // After the loader set every field from scene data: the one place for fix-ups.
    virtual void applyFields() {}

    // ---- delayed calls of this component's methods by registered name (scaled game time) ----
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float interval);
    // Cancels every pending call of `method` on this component; with no name, all of them.
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    // ---- timed routines; stopped when the object is hidden or removed ----
    RoutineHandle startRoutine(Routine routine);
    // Starts the routine-returning method registered under `method`.
    RoutineHandle startRoutine(std::string_view method, const Arg& arg = {});
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Calls a method registered for this component's type; false if there is none.
    bool callMethod(std::string_view method, const Arg& arg = {});

    // ---- host services ----
    Time& time() const;
    Input& input() const;
    Preferences& prefs() const;
    Random& random() const;
    SceneManager& scenes() const;

  private:
    friend class SceneObject;
    friend class Engine;
    friend class TreeCopy;
    friend class Scene;
    friend class Timeline;

    // Kept small (the timeline, not the component, lists its pending calls; the engine, not the
    // component, keeps where a component sits in the hook lists): the fields of a small component
    // then share the first cache line, which every-frame dispatch reads anyway. These take 38
    // bytes, and a derived type's first fields fill the rest.
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    int32_t hookPlaces_ = -1;  // the engine's record of this component's places in its hook lists
    uint8_t hooks_ = 0;        // HookBit set
    bool enabled_ : 1 = true;
    bool awake_ : 1 = false;
    bool enabledCalled_ : 1 = false;  // onEnable ran and onDisable has not
    bool startPending_ : 1 = false;
    bool started_ : 1 = false;
    bool destroyed_ : 1 = false;
};

// True when the contact hook is Component's own (not overridden).
template <class C>
constexpr bool inheritedHook(void (C::*)(Collider&)) {
    return std::is_same_v<C, Component>;
}
template <class C>
constexpr bool inheritedHook(void (C::*)(const Collision&)) {
    return std::is_same_v<C, Component>;
}

template <class T>
constexpr uint32_t hookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) m |= kHookGui;
    // Contact hooks share their names with by-name methods of other signatures, so the class that
    // declares each one is deduced from the hook's own signature.
    if constexpr (!inheritedHook(&T::onTriggerEnter) || !inheritedHook(&T::onTriggerStay) ||
                  !inheritedHook(&T::onTriggerExit))
        m |= kHookTrigger;
    if constexpr (!inheritedHook(&T::onCollisionEnter) || !inheritedHook(&T::onCollisionStay) ||
                  !inheritedHook(&T::onCollisionExit))
        m |= kHookCollision;
    return m;
}

}  // namespace mischief
