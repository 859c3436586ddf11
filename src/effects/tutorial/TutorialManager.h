// Walks the player through tutorial steps in order. Each step's help shows after its delay; when
// the game reports the step done (TutorialHelpDidCompleted, from scene buttons or TutorialStepEvent)
// the help hides, its follow-up shows and the next step is scheduled. Reporting the last step ends
// the tutorial at once: its UI is removed, every step's control stays shown, `OnAllHelpDone` runs
// and the component removes itself.
#pragma once

#include <vector>

#include "core/ActionList.h"
#include "core/Component.h"
#include "core/Object.h"
#include "effects/tutorial/TutorialHelp.h"

namespace mischief {

class SceneObject;
class TypeRegistry;

class TutorialManager : public Component {
  public:
    std::vector<TutorialHelp> Tutorial;   // the steps, in order
    int CurrentHelpToShowShownIndex = 0;  // the step being shown or waited for
    Ref<SceneObject> TutorialUIParent;    // parent of the tutorial's UI; removed at the end
    ActionList OnAllHelpDone;             // run when the tutorial ends (e.g. remember it was seen)

    void start() override;

    void ScheduleHelpWithIndex(int ind);
    // Reached by name as a delayed call.
    void ShowHelp();
    void TutorialHelpDidCompleted(int ind);
    void AllHelpDone();

    bool finished() const { return finished_; }

    static void registerType(TypeRegistry& reg);

  private:
    Routine showNextFrame();
    bool finished_ = false;
};

}  // namespace mischief
