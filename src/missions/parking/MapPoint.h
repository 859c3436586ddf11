// A map target: makes its edge marker from a template and keeps it pointed at this object from the
// player (or the player's car). The marker follows this component's enabled state.
#pragma once

#include "core/Component.h"
#include "core/Object.h"

namespace mischief {

class MidPoint;
class SceneObject;
class TypeRegistry;

class MapPoint : public Component {
  public:
    Ref<SceneObject> MapPointMidPoint;          // template of the edge marker, carrying a MidPoint
    Ref<SceneObject> MapPointMidPointInstance;  // the marker made from it before the first frame
    Ref<SceneObject> player;                    // carried for the scene; no operation uses it
    Ref<SceneObject> myplayer;                  // the object the distance is measured from
    Ref<MidPoint> mp;                           // the marker's component

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
