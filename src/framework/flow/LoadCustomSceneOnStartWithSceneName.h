// A loading scene with a fixed target: hands SceneName to the loader.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class ASyncSceneLoader;
class TypeRegistry;

class LoadCustomSceneOnStartWithSceneName : public Component {
  public:
    std::string SceneName = "MainMenu";
    Ref<ASyncSceneLoader> Loader;

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
