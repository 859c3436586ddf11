/*
 * Places the marker on the line from Player to MapPoint in each update and decides which of the
 * two pictures shows. The pictures are fetched once in start, so MapPoint has to be set before
 * then for the target's picture to be found.
 */
#include "missions/parking/MidPoint.h"

#include "core/Math.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "platform/ui/SpriteRenderer.h"

namespace mischief {

Vec3 MidPoint::LerpByDistance(Vec3 A, Vec3 B, float x) {
    const Vec3 d = B - A;
    const float len = glm::length(d);
    // Both ends at one place have no direction: the marker stays on the player.
    if (len <= 0) return A;
    // d / len has length 1, so x is a distance and not a fraction. From (0, 0, 0) to (300, 400, 0)
    // len is 500, and x = 250 gives (150, 200, 0).
    return A + x * (d / len);
}

void MidPoint::start() {
    Image = object().getComponent<SpriteRenderer>();
    if (MapPoint) MapPointImage = MapPoint->getComponent<SpriteRenderer>();
}

void MidPoint::update() {
    if (!MapPoint || !Player) return;
    const Vec3 from = Player->transform().position();
    const Vec3 to = MapPoint->transform().position();
    transform().setPosition(LerpByDistance(from, to, Distance));
    // Closer than Distance, the point set above lies beyond the target, so the target's own
    // picture takes over.
    const bool near = glm::length(to - from) < Distance;
    if (Image) Image->setEnabled(!near);
    if (MapPointImage) MapPointImage->setEnabled(near);
}

void MidPoint::registerType(TypeRegistry& reg) {
    reg.type<MidPoint>("MidPoint")
        .field("Player", &MidPoint::Player)
        .field("MapPoint", &MidPoint::MapPoint)
        .field("Distance", &MidPoint::Distance)
        .field("Image", &MidPoint::Image)
        .field("MapPointImage", &MidPoint::MapPointImage);
}

}  // namespace mischief
