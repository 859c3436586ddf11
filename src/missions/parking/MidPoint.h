// The edge marker of the map view: sits Distance units from the player towards the target; inside
// that radius its own picture hides and the target's marker shows instead.
#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Object.h"

namespace mischief {

class SceneObject;
class SpriteRenderer;
class TypeRegistry;

class MidPoint : public Component {
  public:
    Ref<SceneObject> Player;    // the object the distance is measured from; set by the MapPoint
    Ref<SceneObject> MapPoint;  // the target; set by the MapPoint
    float Distance = 250;       // world units: radius of the marker's circle
    Ref<SpriteRenderer> Image;          // this marker's picture, taken before the first frame
    Ref<SpriteRenderer> MapPointImage;  // the target's picture, taken before the first frame

    void start() override;
    void update() override;

    // The point x units from A towards B.
    static Vec3 LerpByDistance(Vec3 A, Vec3 B, float x);

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
