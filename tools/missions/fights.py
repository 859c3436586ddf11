"""The fight, drama and car content of mission levels 1, 7 and 8.

Each level instances its hand-kept prefab (assets/prefabs/Level1Drama.json, Level7Fight.json,
Level8Car.json: edit those, not this) as the child "Fight" of the level root, and points the
prefab's references to the scene's hero, its controls and camera, which a prefab cannot name.
"""

from gameplay.shapes import obj, action

HERO, CONTROLS, CAMERA = "Hero", "HeroControls", "MainCamera"

# What a level that fights adds to its content's root: the hero's PUNCH, KICK and COMBO, which sit
# with his walking buttons (so they go while he flies).
ATTACKS = {"type": "EnableOnEnable", "ToEnable": [CONTROLS + "/WalkControls/Attacks"]}


def _hero_refs():
    return {"type": "PlayerHandler", "player1": HERO, "MyPlayerAnim": HERO, "tpc": HERO}


def level7(lv):
    """Street fight: three gangsters, then the getaway car to the green ring."""
    lv.content.append(obj("Fight", prefab="Level7Fight"))
    f = lv.path("Fight")
    lv.scene_fields.update({f"Fight/Gangster{i}": [_hero_refs()] for i in range(3)})
    lv.scene_fields.update({
        "Fight": [ATTACKS],
        # The last gangster's swap: the walking hero out, the car in.
        "Fight/CarConverter": [{"type": "CarConverter",
                                "inactiveObjects": [HERO, CONTROLS, CAMERA, f"{f}/FightCanvas"],
                                "activeObjects": [f"{f}/Car", f"{f}/CarCamera", f"{f}/CarControls",
                                                  f"{f}/Destination"]}],
    })
    return lv


def level1(lv):
    """The briefcase: the drama button sets the two at the meeting on the hero; then the case is free."""
    lv.content.append(obj("Fight", prefab="Level1Drama"))
    lv.scene_fields.update({f"Fight/Person{i}": [{"type": "NavMeshController", "myPlayer": HERO}] for i in (1, 2)})
    lv.scene_fields["Fight/Briefcase"] = [{"type": "SaveTheBriefcase", "GameComplete": "GameComplete"}]
    return lv


def level8(lv):
    """The transforming car: walk to it, get in, drive, turn robot and back, to the green ring."""
    lv.content.append(obj("Fight", prefab="Level8Car"))
    f = lv.path("Fight")
    lv.scene_fields.update({
        # Getting in: the walking hero, his controls and camera out; the car, its controls and camera in.
        "Fight/EnterConverter": [{"type": "CarConverter",
                                  "inactiveObjects": [HERO, CONTROLS, CAMERA, f"{f}/ParkedCar", f"{f}/EnterCanvas"],
                                  "activeObjects": [f"{f}/CarSystem", f"{f}/CarCamera", f"{f}/CarControls",
                                                    f"{f}/Destination", f"{f}/StartHonk"]}],
        "Fight/Switcher": [{"type": "SwitchingManager", "playerSystem": HERO, "joyStick": CONTROLS},
                           {"type": "StepOutOfCar", "Driver": HERO}],
        # Getting out: the car stays where it was left (its parked look and the ENTER CAR trigger
        # are put there), the hero stands beside it, the car's controls and camera go, the hero's
        # camera comes back, and the way in again.
        "Fight/CarControls/Exit": [{"type": "Button", "onClick": [
            action(f"{f}/Switcher", "SwitchingManager", "exitCar"),
            action(f"{f}/ParkedCar", "SceneObject", "SetActive", True),
            action(f"{f}/Switcher", "StepOutOfCar", "StepOut"),
            action(f"{f}/CarControls", "SceneObject", "SetActive", False),
            action(f"{f}/CarCamera", "SceneObject", "SetActive", False),
            action(CAMERA, "SceneObject", "SetActive", True),
            action(f"{f}/EnterCanvas", "SceneObject", "SetActive", True)]}],
    })
    return lv
