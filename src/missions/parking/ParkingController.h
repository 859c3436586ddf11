// A parking spot: the player's car staying in it for 5 s fills the gauge, then a 0.5 s black-out
// hides the cut to the completion chat. Leaving the spot, by any collider, loses the progress.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Collider;
class GameCompleteScript;
class GameManager;
class SceneObject;
class TypeRegistry;

class ParkingController : public Component {
  public:
    Ref<SceneObject> Parking;   // the gauge: an image whose fill amount shows the progress
    Ref<SceneObject> BlackOut;  // the black-out screen
    float value = 0;            // the gauge's fill
    bool TimeStarted = false;   // the car is in the spot and the stay is timed
    float TimeValue = 0;        // seconds in the spot so far
    float maxValue = 1;         // the fill at which the stay is complete
    Ref<SceneObject> GameComplete;               // carries the GameCompleteScript
    Ref<GameCompleteScript> gameCompleteScript;  // taken from GameComplete before the first frame
    Ref<GameManager> gm;                         // looked up; carried for the scene

    static constexpr float kFillPerSecond = 0.2f;  // 5 s to fill
    static constexpr float kBlackOutSeconds = 0.5f;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void ParkingCheck();
    void StartTimer();
    void ResetTimer();
    void BlackOutController();
    // The black-out's end; reached by name.
    void ParkingComplete();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
