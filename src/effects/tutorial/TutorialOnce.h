// Shows a tutorial once per installation. On an object whose TutorialManager is disabled in the
// scene: if the preference "TutorialSeen" + `TutorialName` says it was seen, the object goes away;
// otherwise the tutorial starts once `StartWhenShown` is shown (the first control it teaches, say)
// and `StartWhenGone` has been shown and gone away again (an intro, an objective card), at once
// when both are empty. While any object of `HideWhileShown` is up (a dialogue that covers the
// controls a tip points at), the tutorial's canvas is not drawn; its steps go on. The tutorial's
// OnAllHelpDone calls MarkSeen, so a tutorial left half-way is shown again next time.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class TutorialManager;
class TypeRegistry;

class TutorialOnce : public Component {
  public:
    std::string TutorialName;         // the key's suffix: one per tutorial ("Prank", "Mission")
    Ref<TutorialManager> Tutorial;    // own object's when empty
    Ref<SceneObject> StartWhenShown;  // optional
    Ref<SceneObject> StartWhenGone;   // optional
    std::vector<Ref<SceneObject>> HideWhileShown;

    void awake() override;
    void update() override;

    void MarkSeen();
    bool seen() const;

    static void registerType(TypeRegistry& reg);

  private:
    std::string key() const;
    bool waiting() const;
    bool started_ = false;
    bool waitsForGone_ = false;
    bool goneWasShown_ = false;
};

}  // namespace mischief
