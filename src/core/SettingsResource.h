// Reads a settings record from "resources/<Name>.json" under the assets folder. The file is an
// object of the record's fields, read by the engine's scene loader (through a holder component),
// so settings accept exactly what scene data accepts. An absent file gives the record's defaults; a
// broken one gives the defaults with a warning naming the file and what is wrong.
#pragma once

#include <memory>
#include <string>

#include "core/Component.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"

namespace mischief {

class Engine;
class TypeRegistry;

// Reads the file's text; false when it does not exist or cannot be read.
bool readResourceText(Engine& engine, const std::string& name, std::string& text, std::string& file);
// Applies `text` to the "value" field of `holder`; false (with the warning) when it does not fit.
bool applyResourceText(Engine& engine, Component& holder, const std::string& text, const std::string& file);
// A scratch, never-live object to hold a resource while it is read.
class ResourceScratch {
  public:
    explicit ResourceScratch(Engine& engine);
    ~ResourceScratch();
    ResourceScratch(const ResourceScratch&) = delete;
    ResourceScratch& operator=(const ResourceScratch&) = delete;
    template <class C>
    C& add() {
        return *object().addComponent<C>();
    }

  private:
    SceneObject& object();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

template <class R>
class SettingsResource : public Component {
  public:
    R value;

    // `holderName` is the holder's registered type name (it shows in type listings only).
    static void registerType(TypeRegistry& reg, const std::string& holderName);

    static R load(Engine& engine, const std::string& name) {
        std::string text, file;
        if (!readResourceText(engine, name, text, file)) return R{};
        ResourceScratch scratch(engine);
        auto& holder = scratch.add<SettingsResource<R>>();
        if (!applyResourceText(engine, holder, text, file)) return R{};
        return holder.value;
    }
};

template <class R>
void SettingsResource<R>::registerType(TypeRegistry& reg, const std::string& holderName) {
    reg.type<SettingsResource<R>>(holderName).field("value", &SettingsResource<R>::value);
}

}  // namespace mischief
