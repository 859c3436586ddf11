#include "core/Scene.h"

#include <algorithm>
#include <iterator>

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace mischief {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // No hooks run here: cut every hierarchy link first, so a component torn down late (a body
    // leaving the physics world) never walks up to a parent that is already gone.
    for (auto& o : objects_) {
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
    }
    objects_.clear();
}

SceneObject& Scene::createDormant(std::string name) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    return *objects_.back();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    SceneObject& o = createDormant(std::move(name));
    if (parent)
        o.transform().setParent(&parent->transform(), false);
    else
        o.refreshHierarchyActive(live_);
    return o;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->transform().parent() || o->name() != first || o->isDestroyed()) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

void Scene::goLive() {
    live_ = true;
    for (SceneObject* root : roots()) root->refreshHierarchyActive(true);
}

std::unique_ptr<SceneObject> Scene::release(SceneObject& object) {
    // From the back: what is removed was mostly made lately (spawned effects, a copied prefab, a
    // subtree removed children first), so a big scene is not walked from its start each time.
    auto it = std::find_if(objects_.rbegin(), objects_.rend(), [&](auto& p) { return p.get() == &object; });
    if (it == objects_.rend()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objects_.erase(std::next(it).base());
    return owned;
}

void Scene::adopt(std::unique_ptr<SceneObject> object) {
    if (object) objects_.push_back(std::move(object));
}

}  // namespace mischief
