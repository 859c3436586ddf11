/*
 * Forwards a component's calls to the engine it reaches through object_, adding the checks that
 * belong to the component itself. Calls by name look the method up in type_ and hand the
 * MethodInfo to the engine's timeline, or run it at once in callMethod(). Enabling stores the flag
 * here and leaves the hook lists and onEnable()/onDisable() to the engine. Cancelling, stopping
 * and querying do nothing on a component without an object, while invoke() and invokeRepeating()
 * need one once the method is found.
 */
#include "core/Component.h"

#include "core/ObjectPool.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return ObjectPool::allocate(size);
}
// The virtual destructor makes size that of the deleted object's real type, so the pool gets back
// the size it was asked for.
void Component::operator delete(void* block, std::size_t size) noexcept {
    ObjectPool::release(block, size);
}

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}
const char* Component::typeName() const {
    return type_ ? type_->name.c_str() : "Component";
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a component that is not awake or sits on an inactive object
    // keeps the choice without running a hook now.
    if (!object_ || !awake_ || !object_->activeInHierarchy() || destroyed_) return;
    if (enabled)
        engine().enableComponent(*this);
    else
        engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

static void reportMissing(const Component& c, std::string_view method) {
    Log::error("Trying to Invoke method: " + std::string(c.typeName()) + "." + std::string(method) +
               " couldn't be called.");
}

void Component::invoke(std::string_view method, float delay) {
    const MethodInfo* m = type_ ? type_->findMethod(method) : nullptr;
    if (!m) return reportMissing(*this, method);
    // An interval of -1 marks a single call; invokeRepeating() lets only positive intervals
    // through, so the two cannot be confused.
    engine().timeline().schedule(*this, *m, Timeline::internName(method), delay, -1);
}

void Component::invokeRepeating(std::string_view method, float delay, float interval) {
    const MethodInfo* m = type_ ? type_->findMethod(method) : nullptr;
    if (!m) return reportMissing(*this, method);
    if (interval <= 0) {
        Log::error("InvokeRepeating of " + std::string(method) + " needs a positive interval.");
        return;
    }
    engine().timeline().schedule(*this, *m, Timeline::internName(method), delay, interval);
}

void Component::cancelInvoke(std::string_view method) {
    // The name goes through the same interning as when the call was scheduled.
    if (object_) engine().timeline().cancel(*this, Timeline::internName(method));
}

void Component::cancelInvoke() {
    if (object_) engine().timeline().cancelAll(*this);
}

bool Component::isInvoking(std::string_view method) const {
    return object_ && engine().timeline().pending(*this, Timeline::internName(method));
}

bool Component::isInvoking() const {
    return object_ && engine().timeline().invoking(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!routine.valid()) return {};
    // enabled_ is not tested: a disabled component on an active object can still start routines.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) {
        Log::error(std::string("Coroutine couldn't be started because the game object of ") + typeName() +
                   " is inactive!");
        return {};
    }
    return engine().timeline().start(*this, std::move(routine));
}

RoutineHandle Component::startRoutine(std::string_view method, const Arg& arg) {
    const MethodInfo* m = type_ ? type_->findMethod(method) : nullptr;
    if (!m || !m->returnsRoutine) {
        Log::error("Coroutine '" + std::string(method) + "' couldn't be started: " + typeName() +
                   " has no such routine.");
        return {};
    }
    return startRoutine(m->call(type_->self(this), arg));
}

void Component::stopRoutine(RoutineHandle handle) {
    if (object_) engine().timeline().stop(handle);
}

void Component::stopAllRoutines() {
    if (object_) engine().timeline().stopAll(*this);
}

bool Component::callMethod(std::string_view method, const Arg& arg) {
    const MethodInfo* m = type_ ? type_->findMethod(method) : nullptr;
    if (!m) return false;
    try {
        Routine r = m->call(type_->self(this), arg);
        // A method that returns a routine has only created it; startRoutine() sets it running, or
        // refuses it if the object is inactive.
        if (r.valid()) startRoutine(std::move(r));
    } catch (const std::exception& e) {
        Log::error(std::string(typeName()) + "." + std::string(method) + " failed: " + e.what());
    }
    // True means the method exists: one that threw has been logged and still counts as called.
    return true;
}

Time& Component::time() const {
    return engine().time();
}
Input& Component::input() const {
    return engine().input();
}
Preferences& Component::prefs() const {
    return engine().prefs();
}
Random& Component::random() const {
    return engine().random();
}
SceneManager& Component::scenes() const {
    return engine().scenes();
}

}  // namespace mischief
