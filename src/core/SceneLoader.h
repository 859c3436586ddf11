// Reads scene and prefab files (JSON) into scene objects. Every problem names the file, the JSON
// path and what was expected, with the closest known name for a misspelt one; one load reports all
// problems of a file, and a bad file never half-loads silently.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/SceneManager.h"

namespace mischief {

class Component;
class Engine;
class Scene;
class SceneObject;

class LoadError : public std::runtime_error {
  public:
    LoadError(const std::string& file, const std::string& jsonPath, const std::string& what);
    // Several problems at once (not empty): file() and jsonPath() name the first, what() lists
    // every one, a line each.
    explicit LoadError(const std::vector<LoadError>& problems);
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }
    // One message per problem.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::string file_, path_;
    std::vector<std::string> problems_;
};

class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    // Builds the objects of `file` (relative to the assets root) into `scene`, which is not yet
    // live. Throws LoadError.
    void loadInto(Scene& scene, const std::string& file);
    // Same from JSON text, `file` naming it in errors.
    void loadTextInto(Scene& scene, const std::string& text, const std::string& file);
    // The stored template of a prefab: an inactive object outside any live scene, built once and
    // cached. Throws LoadError. Hand-kept prefabs are "prefabs/<name>.json", those written by the
    // tools "prefabs/generated/<name>.json"; a name is found in either, and one in both is an error.
    SceneObject& prefab(const std::string& name);
    // The file a prefab name refers to (relative to the assets root). Throws LoadError.
    std::string prefabFile(const std::string& name) const;

    // Sets one registered field of a live component from JSON text, references resolving in the
    // component's scene (scenario scripts use it). Throws LoadError naming `where`.
    void setField(Component& component, const std::string& field, const std::string& jsonValue,
                  const std::string& where);

    // Checks every scene of the build list and every prefab; returns one line per problem.
    std::vector<std::string> validateAll();
    // Reads scenes/build.json under the assets root: an array of scene names. Throws LoadError.
    std::vector<BuildEntry> readBuildList();

    // Holds prefab templates: never live, so their hooks never run.
    Scene& templates() { return *templates_; }
    // The engine drops them with its other scenes, before its services go.
    void dropTemplates();

  private:
    Engine& engine_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, Ref<SceneObject>, std::less<>> prefabs_;
    std::vector<std::string> loadingPrefabs_;  // guards against a prefab containing itself
};

}  // namespace mischief
