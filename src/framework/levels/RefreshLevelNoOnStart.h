// Labels its own text with LevelPrefix followed by "SelectedLevel".
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Text;
class TypeRegistry;

class RefreshLevelNoOnStart : public Component {
  public:
    std::string LevelPrefix = "Level ";
    Ref<Text> Label;

    void start() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
