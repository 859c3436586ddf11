// The bank's file locker. Entered while its CCTV camera is off, the completion chat opens 3 s later;
// lingering here (over 100 physics steps, over every visit) while the camera is on and turned past
// 60 degrees raises the failure screen once.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameCompleteScript;
class SceneObject;
class TypeRegistry;

class ReplaceFile : public Component {
  public:
    Ref<SceneObject> GameComplete;               // carries the GameCompleteScript
    Ref<GameCompleteScript> gameCompleteScript;  // taken from GameComplete before the first frame
    Ref<SceneObject> cameraObj;                  // the camera watching the locker
    bool flag = true;                            // the failure screen can still be raised
    int count = 0;                               // physics steps the player has spent in the trigger

    static constexpr int kStepsInView = 100;
    static constexpr int kWatchingYaw = 60;  // degrees; the camera sees the locker beyond it
    static constexpr float kChatDelay = 3;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    // Resets the count. Not the host's leave hook: nothing calls it, so visits add up.
    void onTriggerExit();
    using Component::onTriggerExit;

    // Opens the completion chat; reached by name.
    void showChat();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
