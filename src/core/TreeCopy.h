// Copies an object tree into a scene without waking it: no hooks run and the copy is not yet active
// in the hierarchy. References inside the copy point into the copy. The loader instances prefabs
// with it; Engine::instantiate copies, then wakes the copy.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mischief {

class Component;
class Object;
class Scene;
class SceneObject;

class TreeCopy {
  public:
    static SceneObject& copy(SceneObject& original, Scene& into);

  private:
    static SceneObject& cloneDormant(SceneObject& original, Scene& into,
                                     std::unordered_map<uint64_t, Object*>& map,
                                     std::vector<std::pair<Component*, Component*>>& pairs);
};

}  // namespace mischief
