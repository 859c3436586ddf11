// An entity of a scene: name, tag, layer, active flag, transform and components. Objects are
// created through a Scene (or Engine::instantiate) and destroyed at the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Arg.h"
#include "core/Component.h"
#include "core/Object.h"
#include "core/PackedList.h"
#include "core/SharedString.h"
#include "core/Transform.h"
#include "core/TypeSlot.h"

namespace mischief {

class Component;
class Engine;
class Scene;
struct TypeInfo;

class SceneObject final : public Object {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    // Scene objects come from the object pool (see ObjectPool.h): the objects of a copied tree lie
    // side by side, each on two cache lines of its own (see the fields).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    const std::string& name() const { return name_.str(); }
    void setName(std::string name) { name_ = SharedString(std::move(name)); }
    const std::string& tag() const { return tag_.str(); }
    void setTag(std::string tag) { tag_ = SharedString(std::move(tag)); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Showing and hiding: runs creation, enable and disable hooks of the whole subtree.
    void setActive(bool active);
    // Sets the own flag without running hooks: for objects that are not live yet (loader, copies).
    void setActiveFlag(bool active) { activeSelf_ = active; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    // Names from the scene root joined by "/": the path the trace and scenario scripts use.
    std::string path() const;
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* addComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        attach(std::move(owned), typeInfoFor<T>(), hookMaskOf<T>());
        return raw;
    }
    Component* addComponent(const TypeInfo& type);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->object().getComponent<T>()) return c;
        return nullptr;
    }
    Component* getComponent(const TypeInfo& type) const;
    Component* getComponent(std::string_view typeName) const;
    const PackedList<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls `method` on every component of this object that registered it. With `requireReceiver`
    // a message nobody handles is an error in the log (never a crash).
    void sendMessage(std::string_view method, const Arg& arg = {}, bool requireReceiver = true);
    // Same, on this object and every active descendant.
    void broadcastMessage(std::string_view method, const Arg& arg = {}, bool requireReceiver = true);

  private:
    friend class Scene;
    friend class Engine;
    friend class TreeCopy;
    friend class Component;

    template <class T>
    static const TypeInfo* typeInfoFor();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->object().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> component, const TypeInfo* type, uint32_t hooks);
    void refreshHierarchyActive(bool parentActive);
    void moveToScene(Scene& scene);
    friend class Transform;

    // 128 bytes: the object's own fields and the transform's children fill the first cache line,
    // the transform's pose and change stamp the second. Posing a character writes many transforms
    // and nothing else of their objects, so it touches one line per bone.
    Scene* scene_;
    SharedString name_;  // shared with the original by a copy
    SharedString tag_ = SharedString::untagged();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true once the object is placed in a live scene
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    PackedList<std::unique_ptr<Component>> components_;
    Transform transform_;

    static SceneObject& ownerOf(const Transform& transform);
};

template <class T>
const TypeInfo* SceneObject::typeInfoFor() {
    return TypeSlot<T>::info;
}

inline SceneObject& SceneObject::ownerOf(const Transform& transform) {
    // The transform is a member at a fixed offset (checked with the layout in SceneObject.cpp).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t at = offsetof(SceneObject, transform_);
#pragma GCC diagnostic pop
    auto* bytes = reinterpret_cast<const std::byte*>(&transform) - at;
    return *const_cast<SceneObject*>(reinterpret_cast<const SceneObject*>(bytes));
}

inline SceneObject& Transform::object() const {
    return SceneObject::ownerOf(*this);
}

}  // namespace mischief
