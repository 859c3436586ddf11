/*
 * Creates the edge marker in start and gives its MidPoint the two ends it works between: the
 * player and this object. Later frames refresh only the player end, while enabling and disabling
 * this component shows and hides the marker.
 */
#include "missions/parking/MapPoint.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "missions/parking/MidPoint.h"

namespace mischief {

void MapPoint::start() {
    if (!MapPointMidPoint) {
        Log::warning("MapPoint on " + object().path() + ": no MapPointMidPoint template; no edge marker");
        return;
    }
    MapPointMidPointInstance = &engine().instantiate(*MapPointMidPoint);
    mp = MapPointMidPointInstance->getComponent<MidPoint>();
    // The marker object still exists and follows the enabled state, but with mp null it is never
    // given its ends.
    if (!mp) {
        Log::warning("MapPoint on " + object().path() + ": the marker template carries no MidPoint");
        return;
    }
    mp->Player = myplayer;
    mp->MapPoint = &object();
}

void MapPoint::update() {
    // While myplayer is inactive it is not handed over, so the marker keeps measuring from the
    // object it already has.
    if (mp && myplayer && myplayer->activeInHierarchy()) mp->Player = myplayer;
}

void MapPoint::onEnable() {
    // The check covers an enable that comes before start has made the marker.
    if (MapPointMidPointInstance) MapPointMidPointInstance->setActive(true);
}

void MapPoint::onDisable() {
    if (MapPointMidPointInstance) MapPointMidPointInstance->setActive(false);
}

void MapPoint::registerType(TypeRegistry& reg) {
    reg.type<MapPoint>("MapPoint")
        .field("MapPointMidPoint", &MapPoint::MapPointMidPoint)
        .field("MapPointMidPointInstance", &MapPoint::MapPointMidPointInstance)
        .field("player", &MapPoint::player)
        .field("myplayer", &MapPoint::myplayer)
        .field("mp", &MapPoint::mp);
}

}  // namespace mischief
