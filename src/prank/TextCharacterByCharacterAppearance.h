// Typewriter: types a text into a UI label one character per tick and tells a target object when
// the whole text shows. Used by the prank intro and the mission intro.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class Text;
class TypeRegistry;

class TextCharacterByCharacterAppearance : public Component {
  public:
    static constexpr const char* kCompletionMessage = "TextCompletelyShownWithCharacterIncrement";

    std::string OriginalText;
    Ref<Text> CurrentText;                // empty: the label on this object
    int CurrentCharacterArrayLength = 0;  // characters the next tick shows
    float CharactersChangedPerSecond = 1;
    Ref<SceneObject> Target;     // receives the completion message (handler optional)
    Ref<SceneObject> bottomBar;  // switched by the typewriter's users, never by it

    void start() override;

    // Restarts typing OriginalText from its first character.
    void StartAppearance();
    void Reset();
    // One typing tick (a repeating delayed call).
    void SingleCharacterIncrement();

    static void registerType(TypeRegistry& reg);

  private:
    Text* label();
};

}  // namespace mischief
