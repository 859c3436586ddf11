// The mission objective panel: shown when the scene starts, with the objective of the current
// mission level (levels 0 to 4 have one; the others keep the text the scene put on the panel).
// Play goes on while it is up; its confirm button hides it.
#pragma once

#include <string_view>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class ObjectiveManager : public Component {
  public:
    Ref<SceneObject> objectiveMenu;
    Ref<Text> objectiveTEXT;
    int number = 0;  // the level whose objective is shown: the mission level number on creation

    void awake() override;
    void start() override;

    void latecall();
    void levelObjectiveSetter(int levelNumber);
    void ready();
    // Bound by on-screen buttons of other scenes; they do nothing.
    void cancelCarConvertion() {}
    void canFlyConvertion() {}

    // The objective of a mission level; empty for a level without one.
    static std::string_view objectiveOf(int levelNumber);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
