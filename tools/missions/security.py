"""The guarded and driving content of mission levels 2, 3, 4 and 6.

Each level instances its hand-kept prefab (assets/prefabs/Level2Lab.json, Level3Bank.json,
Level4Taxi.json, Level6Passengers.json: edit those, not this) as the child "Task" of the level
root, and points the prefab's references to the scene's chat, hero and menus, which a prefab
cannot name.
"""

from gameplay.shapes import obj, action

from .fights import ATTACKS

# The car is driven with the hero's stick: the walking hero and his jump and take-off buttons stay
# out of the way.
DRIVER_ONLY = {"type": "DisableOnEnable", "ToDisable": ["Hero", "HeroControls/WalkControls"]}


def level2(lv):
    """Nuclear liquid: through the blinking lasers of the lab to the tank."""
    lv.content.append(obj("Task", prefab="Level2Lab"))
    lv.hint = "The red beams blink: cross while they are off"
    lv.scene_fields["Task/NuclearLiquid"] = [{"type": "GetThatNuclearWeapon", "GameComplete": "GameComplete"}]
    return lv


def level3(lv):
    """The bank file: switch the CCTV off, then the locker; or break the guard camera for the vault code."""
    lv.content.append(obj("Task", prefab="Level3Bank"))
    lv.hint = "Stand at the yellow arrow till the CCTV goes off"
    # PUNCH breaks the guard camera.
    lv.scene_fields["Task"] = [ATTACKS]
    lv.scene_fields["Task/FileLocker"] = [{"type": "ReplaceFile", "GameComplete": "GameComplete"}]
    return lv


def level6(lv):
    """Passengers: drive to the bus stop, wait for the passenger to board, drop them off."""
    lv.content.append(obj("Task", prefab="Level6Passengers"))
    lv.scene_fields["Task"] = [DRIVER_ONLY]
    return lv


def level4(lv):
    """The bomb taxi: drive the yellow cab to the safe point's bay before the countdown runs out."""
    lv.content.append(obj("Task", prefab="Level4Taxi"))
    lv.scene_fields.update({
        "Task": [DRIVER_ONLY],
        "Task/SafePoint": [{"type": "ParkingController", "GameComplete": "GameComplete"}],
        "Task/Armed/TimeUpZone": [{"type": "CollisionAndTriggerHandler",
                                   "triggerCallBack": [action("GameManager", "GameManager", "levelFailedBecause",
                                                                  "Time's up: the bomb went off before the cab reached the safe point.")]}],
    })
    return lv
