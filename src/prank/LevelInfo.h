// One prank level's kind and lift settings, held by the prank controller per level number. A plain
// record: scene data fills it and the prank steps read it.
#pragma once

namespace mischief {

class TypeRegistry;

struct LevelInfo {
    int currentLiftFloor = 0;    // floor at which the lift starts
    int clownStandingFloor = 0;  // floor of the opponent; also gives the lift's direction
    int sliderType = 0;          // index into the prank controller's meter types
    float liftStayingTime = 0;   // seconds the elevator door stays open
    int environmentNumber = 0;   // carried only
    // Level kind; a level sets at most one of these.
    bool isLiftLevel = false;
    bool isCarCrushingLevel = false;
    bool isThrowFromBuildingLevel = false;
    bool isPipePrankLevel = false;
    bool isHideYourselfLevel = false;
    bool isStillPointLevel = false;
    bool isBalloonBurstLevel = false;

    static void registerType(TypeRegistry& reg);
};

}  // namespace mischief
