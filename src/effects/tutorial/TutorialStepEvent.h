// Reports a tutorial step done when the game event it teaches happens, so a scene wires its
// tutorial without the game code knowing of it. Any of four events, whichever is set:
//   Clicked  the button was clicked (the press that the step asks for);
//   Shown    the object is shown (the game's answer to what the step asks, e.g. a level's start);
//   Walker   the object has moved `WalkDistance` from where it stood when the step's turn came;
//   Jumper   the object has risen `JumpHeight` over the lowest it stood since the step's turn.
// Shown and Walker are states: they report for as long as they hold and the step is the current
// one, so an event that came before its step's turn still counts when the turn comes.
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class Button;
class SceneObject;
class TutorialManager;
class TypeRegistry;

class TutorialStepEvent : public Component {
  public:
    Ref<TutorialManager> Tutorial;
    int Step = 0;
    Ref<Button> Clicked;
    Ref<SceneObject> Shown;
    Ref<SceneObject> Walker;
    float WalkDistance = 2;  // metres, measured on the ground plane
    Ref<SceneObject> Jumper;
    float JumpHeight = 0.4f;  // metres; above a kerb's step, below a jump's top

    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void registerType(TypeRegistry& reg);

  private:
    bool running() const;
    void report();
    Vec3 walkedFrom_{0, 0, 0};
    float lowest_ = 0;
    bool turnCame_ = false;
    Ref<Button> listening_;
    int listener_ = 0;
};

}  // namespace mischief
