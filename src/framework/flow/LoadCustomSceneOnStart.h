// The loading scene's starter: hands the stored target ("VAROSceneToLoadName") to the loader.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class ASyncSceneLoader;
class TypeRegistry;

class LoadCustomSceneOnStart : public Component {
  public:
    Ref<ASyncSceneLoader> Loader;

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
