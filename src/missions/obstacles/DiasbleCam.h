// Near the lock, offers the button that starts typing the password: shown while the hero stands in
// the trigger; it focuses the input field, which brings up the on-screen keyboard.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class InputField;
class SceneObject;
class Text;
class TypeRegistry;

class DiasbleCam : public Component {
  public:
    Ref<SceneObject> gaurd;  // carried for the scene; no operation uses it
    Ref<SceneObject> passwordButton;
    Ref<InputField> mainInputField;
    Ref<Text> text;  // carried for the scene; no operation uses it

    static constexpr const char* kPrompt = "Enter Text Here...";

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Puts the prompt into the input field.
    void EnterPassword();
    // The password button: focuses the input field for typing.
    void passWordGet();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
