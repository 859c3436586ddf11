// The stay timing shared by the parking spot and the bus stop: the gauge's fill for a stay.
#pragma once

namespace mischief {

class SceneObject;

// The fill after `seconds` in the spot: 0 to `maxValue` over 5 s, clamped.
float stayFill(float seconds, float maxValue);
// Sets the fill amount of the image on `gauge`; a gauge without an image is a scene fault, said once.
void showStayFill(SceneObject* gauge, float fill);

}  // namespace mischief
