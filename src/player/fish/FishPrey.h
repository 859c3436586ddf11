// A small prey fish of a swimming level: circles round where it was placed until the player fish
// touches it, then offers itself to the fish's mouth (the fish takes it only when its mouth is free).
#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace mischief {

class TypeRegistry;

class FishPrey : public Component {
  public:
    float Radius = 2;       // of the circle it swims
    float Speed = 1;        // metres per second along the circle
    float Phase = 0;        // degrees round the circle at the start
    bool Caught = false;    // in a mouth: it stops swimming

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

    static void registerType(TypeRegistry& reg);

  private:
    void offer(Collider& other);
    Vec3 centre_{0, 0, 0};
    float angle_ = 0;  // radians
};

}  // namespace mischief
