// A prank level's start zone (a trigger under the level's root): places the player, turns the
// guidance arrows, shows the start prompt while the "Player" collider is inside, and owns the
// level's items, texts, cameras and the objects the level start shows.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class Animator;
class Camera;
class Collider;
class PickUpItem;
class SceneObject;
class TypeRegistry;

class LevelStartHandler : public Component {
  public:
    std::vector<Ref<SceneObject>> levelObjToActivate;  // shown at the start; 4 is the start prompt
    Ref<SceneObject> playerPositionNearLift;           // where the player stands once started
    Ref<SceneObject> playerObj;                        // last "Player" collider object to enter
    Ref<SceneObject> joystick;                         // hidden at the start
    std::vector<Ref<PickUpItem>> itemsToPickUpFirst;   // in objective order
    Ref<Camera> playerCam;                             // walking camera, off at the start
    Ref<Camera> levelStartCamera;                      // prank camera, on at the start
    Ref<SceneObject> playerLevelStartPosition;         // where the player is put when the level shows
    std::string levelMainObjectiveText;
    std::vector<std::string> MissionStartObjectiveTexts;
    Ref<SceneObject> arrowObjTranform;               // guidance arrow facing the zone
    Ref<SceneObject> carArrowObjTranform;            // second guidance arrow facing the zone
    bool startLevel = false;                         // latched once every item was found picked up
    int count = 0;                                   // running count of picked items
    Ref<SceneObject> dummyObj;                       // where walking pranks glide the player
    Ref<SceneObject> sceneViewCamera;                // overview camera of some level kinds
    std::vector<Ref<SceneObject>> carControllerObj;  // driving controls; 0 and 1 hidden at the start
    Ref<Animator> opponentAnimController;

    static constexpr size_t kStartPromptIndex = 4;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // Every listed item is picked up (an empty list counts as all).
    bool allItemsPicked() const;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
