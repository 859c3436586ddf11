// A loading scene without progress display: loads the stored target ("VAROSceneToLoadName") at once.
#pragma once

#include "core/Component.h"

namespace mischief {

class TypeRegistry;

class VAROInGameLoading : public Component {
  public:
    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
