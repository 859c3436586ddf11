// Angle helpers of the player cameras and the glide: the unsigned angle between two vectors and the
// spherical interpolation of two position vectors.
#pragma once

#include "core/Math.h"

namespace mischief {

// Degrees in [0, 180]; 0 when either vector is too short to have a direction.
float vectorAngle(Vec3 a, Vec3 b);
// Interpolates direction along the great arc and length linearly, from `a` to `b` by t in [0, 1].
Vec3 slerpVectors(Vec3 a, Vec3 b, float t);

}  // namespace mischief
