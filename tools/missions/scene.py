"""Assembles the mission scene "Missions" and the mission level selection "MissionSelection"."""

import json
import os

from gameplay.shapes import obj, rect, stretch, image, text, button, action
from gameplay.theme import apply, themed_screen

from . import city, levels
from .ui import canvas

HERO_PREFAB = "Hero"  # the hero's own prefab, once it is in the tree


def hero(has_hero_prefab):
    if has_hero_prefab:
        # The hero's buttons switch walking and flight, and its flight buttons live on its controls.
        return obj("Hero", (0, 0, -13.5), tag="MyPlayer", prefab=HERO_PREFAB, comps=[
            {"type": "ThirdPersonCharacter", "sppedbtn": "HeroControls/FlightControls",
             "speedbtnHandler": "HeroControls/SpeedUp", "SpeedDownHandler": "HeroControls/SpeedDown",
             "hittingControls": "HeroControls/WalkControls", "speedupanimation": "HeroControls/SpeedHint"}])
    # Stand-in until the hero arrives: the prank player, tagged as the mission hero.
    return obj("Hero", (0, 0, -13.5), tag="MyPlayer", prefab="PrankPlayer", comps=[
        {"type": "ThirdPersonController", "JoyStick": "Canvas/Joystick", "TouchPad": "Canvas/Touchpad"}])


def hero_controls():
    def calls(method):
        return {"components": [{"type": "Button", "onClick": [action("Hero", "ThirdPersonCharacter", method)]}]}
    # The attack buttons sit with the walking ones, so they go while the hero flies; the levels that
    # fight show them (fights.ATTACKS).
    return obj("HeroControls", prefab="HeroControls", overrides={
        "HeroControls/WalkControls/TakeOff": calls("flying"),
        "HeroControls/FlightControls/Land": calls("flying"),
        "HeroControls/WalkControls/Attacks/Punch": calls("Punching"),
        "HeroControls/WalkControls/Attacks/Kick": calls("Kicking"),
        "HeroControls/WalkControls/Attacks/Combo": calls("ComboAction")})


def follow_camera(has_hero_prefab, assets):
    if has_hero_prefab:
        # Whatever follows the hero in its camera prefab is pointed at this scene's hero.
        with open(os.path.join(assets, "prefabs", "HeroCamera.json")) as f:
            rig = json.load(f)["object"]
        follow = [c["type"] for c in rig.get("components", []) if c["type"] not in ("Camera", "AudioListener")]
        comps = [{"type": t, "target": "Hero"} for t in follow[:1]]
        if follow[:1] == ["ChaseCamera"]:
            # Aim just over the hero's head: the obstacle probe then starts clear of his own body,
            # which costs the physics a deep-penetration test every frame (three quarters of a
            # flying frame) when it starts inside it.
            comps[0]["lookHeight"] = 1.9
        return obj("MainCamera", (0, 3, -19), prefab="HeroCamera", comps=comps)
    from gameplay.prefabs import NOT_PLAYER_OR_TRIGGER
    return obj("MainCamera", (0, 3, -19), tag="MainCamera", comps=[
        {"type": "Camera", "fieldOfView": 58, "farClipPlane": 300, "nearClipPlane": 0.1,
         "clearFlags": "SolidColor", "backgroundColor": "#9cc8ec"},
        {"type": "ThirdPersonCamera", "target": "Hero#CapsuleCollider", "camera": "MainCamera",
         "JoyStick": "Canvas/Joystick", "TouchPad": "Canvas/Touchpad",
         "obstacleLayers": NOT_PLAYER_OR_TRIGGER, "groundLayers": NOT_PLAYER_OR_TRIGGER}])


def missions_scene(has_hero_prefab, assets):
    lvls = levels.all_levels()
    manager = obj("GameManager", comps=[
        {"type": "GameManager", "ScoreText": "MissionLevel5/ScoreCanvas/ScorePanel/ScoreText",
         "pauseMenu": "Canvas/PauseMenu", "levelFailedMenu": "Canvas/LevelFailedMenu",
         "levelFailedReason": "Canvas/LevelFailedMenu/Panel/Line",
         "levelCompleteMenu": "Canvas/LevelCompleteMenu", "levelCompleteSound": "level_passed",
         "levelFailSound": "level_failed"},
        {"type": "PlayerPositionManager",
         "playerPositions": [lv.path("PlayerStart") for lv in lvls],
         "CameraPos": [lv.path("CameraStart") for lv in lvls],
         "levelItems": [lv.root for lv in lvls],
         "MainCam": "MainCamera", "playerHolder": "Hero",
         "thirdpersonCh": "Hero" if has_hero_prefab else None},
        {"type": "ObjectiveManager", "objectiveMenu": "Canvas/ObjectivePanel",
         "objectiveTEXT": "Canvas/ObjectivePanel/ObjectiveText"},
    ])
    complete = obj("GameComplete", comps=[
        {"type": "GameCompleteScript", "BlackOutHandler": "Canvas/BlackOut", "gm": "GameManager",
         "chatMenu": "Canvas/ChatMenu", "chatText": "Canvas/ChatMenu/ChatText",
         "nextButton": "Canvas/ChatMenu/NextButton",
         # Hidden as the black-out lifts: the controls, so only the menu is left to press.
         "inactiveObjects": ["HeroControls"] if has_hero_prefab else ["Canvas/Joystick", "Canvas/JumpButton"]}])
    sun = obj("Sun", None, (48, -30, 0), comps=[
        {"type": "Light", "lightType": "Directional", "color": "#fff1dc", "intensity": 1.05, "shadows": "Soft",
         "shadowStrength": 0.75}])
    music = obj("Music", comps=[{"type": "AudioSource", "clip": "mission_music", "loop": True,
                                 "playOnAwake": True, "volume": 0.3, "outputGroup": "Music"}])
    back_key = obj("BackKey", comps=[
        {"type": "GamePlaySceneBackHandler", "ExitDialogue": "prefab:GameplayExitDialogue"}])
    # The controller comes first: it sets the time scale and picks the level before anything reads it.
    objects = [manager, complete, canvas(not has_hero_prefab), hero(has_hero_prefab)]
    if has_hero_prefab:
        objects.append(hero_controls())
    objects += [follow_camera(has_hero_prefab, assets), sun, music, back_key, city.city()]
    objects += [lv.instance() for lv in lvls]
    return {"objects": objects}, lvls


# ---------------------------------------------------------------------------------------------
# Mission level selection

TITLES = ["Meet Agent Charlie", "The Briefcase", "Nuclear Liquid", "The Bank File", "The Bomb Taxi",
          "Over the Roofs", "Passengers", "Street Fight", "Robot Car"]
COLOURS = ["#38d1ff", "#f2a31b", "#3ad17a", "#c9a24a", "#ffd21f", "#ff7a45", "#8b7bff", "#ff5e8a", "#5ee0c8"]
CARD_W, CARD_H, GAP = 250, 330, 30
S = "Canvas/Cards"


def card(i):
    """A mission's card: a button with the lock overlay as its second child (removed once open).
    The card is a secondary button in the theme's colours with its name in the theme's text colour;
    the badge, the PLAY line and the lock keep their own."""
    n = i + 1
    return obj(f"Mission{n}", comps=[
        rect((0, 0.5), (0, 0), (CARD_W, CARD_H), pivot=(0, 0.5)),
        {"type": "Image", "color": "#ffffff", "sprite": "RoundedRect", "imageType": "Sliced"},
        {"type": "Button", "onClick": [action("Selection", "LevelLockManager", "startLevel", n)]},
        apply("Secondary"),
    ], children=[
        obj("Face", comps=[stretch()], children=[
            image("Badge", rect((0.5, 1), (0, -90), (130, 130)), COLOURS[i], "Circle", raycast=False, children=[
                text("Number", stretch(), str(n), 64, "#0e1626", bold=True)]),
            text("Title", rect((0.5, 0), (0, 110), (230, 70)), TITLES[i], 26, "#ffffff", bold=True,
                 extra=[apply("Secondary")]),
            text("Play", rect((0.5, 0), (0, 44), (200, 44)), "PLAY", 26, COLOURS[i], bold=True)]),
        # Child 1: the lock overlay, over the face.
        image("Lock", stretch(), "#05080fe0", "RoundedRect", raycast=False, children=[
            image("Icon", rect((0.5, 0.5), (0, 50), (90, 90)), "#ffffff", "Lock", raycast=False),
            text("Label", rect((0.5, 0.5), (0, -18), (220, 40)), "LOCKED", 26, "#c8d0dc", bold=True)])
        if i > 0 else obj("Open", comps=[stretch()]),
    ])


def selection_scene():
    count = len(TITLES)
    content_w = count * CARD_W + (count - 1) * GAP + 2 * GAP
    cards = obj("Cards", comps=[
        rect((0.5, 0.5), (0, -10), (1080, CARD_H + 20)),
        {"type": "Image", "color": "#00000000"},
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": f"{S}/Content", "viewport": S, "horizontal": True, "vertical": False,
         "horizontalScrollbar": "Canvas/Scrollbar"},
    ], children=[
        obj("Content", comps=[
            rect((0, 0.5), (0, 0), (content_w, CARD_H), pivot=(0, 0.5)),
            {"type": "HorizontalLayoutGroup", "spacing": GAP, "childAlignment": "MiddleLeft",
             "padding": {"left": GAP, "right": GAP, "top": 0, "bottom": 0}},
        ], children=[card(i) for i in range(count)]),
    ])
    scrollbar = image("Scrollbar", rect((0.5, 0), (0, 70), (900, 18)), "#ffffff26", "RoundedRect", extra=[
        {"type": "Scrollbar", "handleRect": "Canvas/Scrollbar/Handle", "size": 0.45}],
        children=[image("Handle", stretch(), "#ffd21f", "RoundedRect")])
    sel = "Selection"
    # moveLeft slides the cards to the left (shows later missions), moveRight back.
    arrows = [
        button("LeftArrow", rect((0, 0.5), (60, -10), (84, 120)), "<", [action(sel, "LevelLockManager", "moveRight")],
               color="#ffffff30", label_size=48),
        button("RightArrow", rect((1, 0.5), (-60, -10), (84, 120)), ">", [action(sel, "LevelLockManager", "moveLeft")],
               color="#ffffff30", label_size=48),
    ]
    canvas_ = themed_screen(obj("Canvas", layer="UI", comps=[
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}], children=[
        image("Background", stretch(), "#101a2c", raycast=False, children=[
            image("GlowA", rect((0, 1), (160, -120), (520, 520)), "#38d1ff10", "Circle", raycast=False),
            image("GlowB", rect((1, 0), (-120, 120), (560, 560)), "#ffd21f0c", "Circle", raycast=False)]),
        text("Title", rect((0.5, 1), (0, -58), (900, 70)), "SECRET MISSIONS", 50, "#ffd21f", bold=True),
        text("Subtitle", rect((0.5, 1), (0, -112), (900, 40)), "Finish a mission to open the next one", 26,
             "#c8d0dc"),
        cards, scrollbar] + arrows + [
        button("BackButton", rect((0, 1), (110, -58), (170, 70)), "BACK", [action(sel, "LevelLockManager", "backToMain")],
               color="#6b7280", label_size=26),
    ]), keep=("Background", "Cards", "LeftArrow", "RightArrow"))
    manager = obj(sel, comps=[{"type": "LevelLockManager", "viewSlider": "Canvas/Scrollbar", "slideValue": 0.25,
                               "buttons": [f"{S}/Content/Mission{n}" for n in range(2, 10)],
                               "missionSceneName": "Missions"}])
    cam = obj("Main Camera", tag="MainCamera", comps=[
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#101a2c"}])
    back_key = obj("BackKey", comps=[{"type": "SelectionScreenBackHandler", "MainMenuSceneName": "startMenu"}])
    return {"objects": [cam, manager, canvas_, back_key]}
