// The bank's password lock: stepping on it brings up the input field and the enter button; the code
// typed there completes the level when it matches exactly, and anything else fails it. One attempt.
#pragma once

#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameManager;
class SceneObject;
class TypeRegistry;

class LevelTwoManager : public Component {
  public:
    Ref<GameManager> nGameManager;   // found before the first frame
    Ref<SceneObject> mainInputField;  // carries the password input field
    Ref<SceneObject> enterButton;     // bound to GetPasswordHere
    std::string pasText;              // the text last submitted
    std::string failedReason = "Wrong code. A punched guard camera shows the vault code for a moment.";

    void start() override;
    void onTriggerEnter(Collider& other) override;

    // The enter button: checks the typed code.
    void GetPasswordHere();

    static void registerType(TypeRegistry& reg);

  private:
    std::string code_;  // from the settings; not a scene field, so no scene file holds it
};

}  // namespace mischief
