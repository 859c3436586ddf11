// A bus stop: the same 5 s stay as a parking spot, then a black-out and the boarding swap of two
// object lists; once the door animation reaches "Finished" the lists swap back and the passenger
// counts as picked up, once per scene.
#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Animator;
class Collider;
class SceneObject;
class TypeRegistry;

class PickPassenger : public Component {
  public:
    Ref<SceneObject> ParkingController;  // the gauge: an image whose fill amount shows the progress
    Ref<SceneObject> BlackOut;           // the black-out screen
    float value = 0;
    bool TimeStarted = false;
    float TimeValue = 0;
    float maxValue = 1;
    std::vector<Ref<SceneObject>> inactiveObjects;  // hidden while the passenger boards
    std::vector<Ref<SceneObject>> activeObjects;    // shown while the passenger boards
    Ref<Animator> doorClosed;  // the boarding; its layer-0 state "Finished" ends it

    // Class-wide: the passenger has boarded (cleared by the stop's first frame in each scene load).
    static inline bool IsPassengerPicked = false;
    static inline bool resetPositions = false;  // raised and cleared with IsPassengerPicked

    static constexpr float kBlackOutSeconds = 0.5f;
    static constexpr const char* kBoardedState = "Finished";

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void ParkingCheck();
    void StartTimer();
    void ResetTimer();
    void BlackOutController();
    // The boarding swap after the black-out; reached by name.
    void PickYourPassenger();

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
