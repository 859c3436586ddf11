/*
 * Keeps an object's active state and components consistent while hooks run. The cached
 * activeInHierarchy_ combines the own flag, the parent's state, the scene being live and the
 * object not being destroyed; setActive recomputes it down the tree, and a change awakens, enables
 * or disables components. Hooks and message methods can alter the lists being walked, so the loops
 * that call them go by index.
 */
#include "core/SceneObject.h"

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/ObjectPool.h"
#include "core/Scene.h"
#include "core/TypeRegistry.h"

namespace mischief {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // The checks stand in a member function because transform_ is private and the class is
    // complete here. Blocks aligned to 64 bytes put offset 64 at the start of a cache line.
    static_assert(sizeof(SceneObject) == 128, "two cache lines, see the fields");
    static_assert(ObjectPool::blockAlignment(sizeof(SceneObject)) == 64, "pooled on cache lines");
    static_assert(offsetof(SceneObject, transform_) + offsetof(Transform, localPosition_) == 64,
                  "the pose starts the second line");
#pragma GCC diagnostic pop
}

SceneObject::~SceneObject() = default;

void* SceneObject::operator new(std::size_t size) {
    return ObjectPool::allocate(size);
}
void SceneObject::operator delete(void* block, std::size_t size) noexcept {
    ObjectPool::release(block, size);
}

Engine& SceneObject::engine() const {
    return scene_->engine();
}

std::string SceneObject::path() const {
    std::string p = name();
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
    return p;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine& e = engine();
    if (e.trace().active() && scene_->isLive())
        e.trace().emit("active", {{"path", path()}, {"value", active}});
    const Transform* p = transform_.parent();
    refreshHierarchyActive(p ? p->object().activeInHierarchy() : scene_->isLive());
}

void SceneObject::refreshHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && scene_->isLive() && !destroyed_;
    // Children depend only on this result, so an unchanged value ends the walk: switching on an
    // object under an inactive parent sets its flag and runs no hooks.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    Engine& e = engine();
    // Indices, not iterators: hooks may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            if (!c->awake_) {
                // Set before the call, so awake runs once per component even if the hook switches
                // the object off and on again.
                c->awake_ = true;
                e.guard(c, &Component::awake);
            }
            // awake may have disabled the component or hidden the object, so both are checked
            // after it.
            if (c->enabled_ && activeInHierarchy_) e.enableComponent(*c);
        } else {
            e.disableComponent(*c);
            e.timeline().stopAll(*c);
        }
    }
    // Passes the member, not now, since a hook may have changed it meanwhile.
    for (size_t i = 0; i < transform_.childCount(); ++i)
        transform_.child(i)->object().refreshHierarchyActive(activeInHierarchy_);
}

void SceneObject::attach(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hooks) {
    Component* c = component.get();
    c->object_ = this;
    c->type_ = type;
    c->hooks_ = static_cast<uint8_t>(hooks);
    components_.push_back(std::move(component));
    // On an inactive object, awake waits until refreshHierarchyActive first turns it active.
    if (activeInHierarchy_) {
        c->awake_ = true;
        Engine& e = engine();
        e.guard(c, &Component::awake);
        if (c->enabled_ && activeInHierarchy_ && !c->destroyed_) e.enableComponent(*c);
    }
}

Component* SceneObject::addComponent(const TypeInfo& type) {
    if (type.kind != TypeKind::Component || !type.create) {
        Log::error("Cannot add component '" + type.name + "': it is not a creatable component type.");
        return nullptr;
    }
    auto owned = type.create();
    Component* raw = owned.get();
    attach(std::move(owned), &type, type.hooks);
    return raw;
}

Component* SceneObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && type.isInstance && type.isInstance(c.get())) return c.get();
    return nullptr;
}

// Walks the base chain of each component's type, so asking for a base type's name also finds
// derived components.
Component* SceneObject::getComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type_)
            for (const TypeInfo* t = c->type_; t; t = t->base)
                if (t->name == typeName) return c.get();
    return nullptr;
}

void SceneObject::sendMessage(std::string_view method, const Arg& arg, bool requireReceiver) {
    bool received = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_ || !c->type_) continue;
        if (c->type_->findMethod(method)) {
            received = true;
            c->callMethod(method, arg);
        }
    }
    if (!received && requireReceiver) Log::error("SendMessage " + std::string(method) + " has no receiver!");
}

void SceneObject::broadcastMessage(std::string_view method, const Arg& arg, bool requireReceiver) {
    bool received = false;
    // A called method may destroy objects still waiting here, so they are held as Ref and tested
    // for null when popped.
    std::vector<Ref<SceneObject>> todo{Ref<SceneObject>(this)};
    while (!todo.empty()) {
        SceneObject* o = todo.back().get();
        todo.pop_back();
        if (!o || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->destroyed_ && c->type_ && c->type_->findMethod(method)) {
                received = true;
                c->callMethod(method, arg);
            }
        }
        // Pushed last to first because the stack pops from the back: with children A and B, A and
        // its whole subtree are handled before B.
        for (size_t i = o->transform_.childCount(); i-- > 0;)
            todo.emplace_back(&o->transform_.child(i)->object());
    }
    if (!received && requireReceiver)
        Log::error("BroadcastMessage " + std::string(method) + " has no receiver!");
}

void SceneObject::moveToScene(Scene& target) {
    if (scene_ == &target) return;
    Scene& from = *scene_;
    target.adopt(from.release(*this));
    scene_ = &target;
    // Scenes hold each object separately, so descendants are handed over one by one.
    for (Transform* child : transform_.children()) child->object().moveToScene(target);
}

}  // namespace mischief
