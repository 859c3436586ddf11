// Where the fish swims: under water it is weightless, at the surface gravity holds it down.
// Nothing ever switches a fish to flying.
#pragma once

namespace mischief {

enum class FishState { UnderWater = 0, WaterSurface = 1, FlyingAir = 2 };

}  // namespace mischief
