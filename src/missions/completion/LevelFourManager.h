// Left in mission scenes for their score line; it has no behaviour.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Text;
class TypeRegistry;

class LevelFourManager : public Component {
  public:
    Ref<Text> ScoreText;  // carried, unused

    void startGameNow() {}

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
