// One loaded scene: owns its objects. Objects built while the scene is not yet live (by the loader)
// wake up together when it goes live, in hierarchy order.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mischief {

class Engine;
class SceneObject;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }
    bool isLive() const { return live_; }

    // Creates an active object at the root, or under `parent` (which must belong to this scene).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Creates an object that stays dormant (no hooks run) until placed in a live hierarchy; the
    // loader and instantiation build whole trees this way before waking them together.
    SceneObject& createDormant(std::string name);
    // Root objects in hierarchy order.
    std::vector<SceneObject*> roots() const;
    size_t objectCount() const { return objects_.size(); }
    const std::deque<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // "Root/Child/Grandchild", from a root; includes inactive objects.
    SceneObject* find(std::string_view path) const;

    // Runs creation and enable hooks of every active object, parents before children.
    void goLive();

  private:
    friend class Engine;
    friend class SceneObject;

    std::unique_ptr<SceneObject> release(SceneObject& object);
    void adopt(std::unique_ptr<SceneObject> object);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    // Every object of the scene, roots and children, in the order made. In blocks rather than one
    // array: a scene of many objects grows without copying the list or holding twice its size.
    std::deque<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace mischief
