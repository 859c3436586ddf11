#!/usr/bin/env python3
"""Writes the swimming levels, the vehicle selection and the checkpoint course.

    tools/make_swimcourse.py [--assets DIR]

Output (all committed; rerun after changing this file):
  assets/scenes/Gameplay.json        the fish in the bay: one of three levels by "SelectedLevel",
                                     HUD, swim controls, pause / gift / complete / failed screens
  assets/scenes/FishSelection.json   the three swimming levels behind their unlock count
  assets/scenes/StartMenu.json       the vehicle selection (three helicopters)
  assets/scenes/levels.json          the checkpoint course flown with the chosen helicopter
  assets/prefabs/SwimLevel<N>.json   each swimming level's root
  assets/prefabs/Prey.json, CourseGate.json, CourseHelicopter.json, ScreenMenu.json

Standard library only.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gameplay.output import write_json  # noqa: E402
from gameplay.shapes import obj, box, sphere, cyl, rect, stretch, image, text, action, button  # noqa: E402
from gameplay.theme import apply, themed_menu, themed_screen  # noqa: E402

PANEL = "#18233af5"
DIM = "#000000b0"
ACCENT = "#ffd21f"
WATER_TOP = 0.0     # the sea surface
SEA_BED = -14.0
BAY = 60.0          # half the bay's width
CLICK = {"type": "ButtonClickSound", "Clip": "button_click", "Mixer": "UI"}


def sfx(clip):
    return {"type": "AudioSource", "clip": clip, "playOnAwake": False, "outputGroup": "Effects"}


def ui_canvas(name, children, order=5):
    return obj(name, layer="UI", comps=[
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": order}],
        children=children)


def menu_panel(name, title, colour, line, buttons, active=False, sound=None, main=()):
    """A full-screen menu from the ScreenMenu prefab: dim backdrop, panel, title, one line, buttons
    (`main` names the main ones); `sound` plays when it first shows. A result's title keeps its
    `colour`; without one the title takes the theme like the rest of the panel."""
    comps = [{"type": "AudioSource", "clip": sound, "playOnAwake": True, "outputGroup": "Effects"}] if sound else None
    title_comps = [{"type": "Text", "text": title, "color": colour}] if colour else [{"type": "Text", "text": title},
                                                                                     apply("Secondary")]
    return obj(name, prefab="ScreenMenu", active=active, comps=comps, overrides={
        "ScreenMenu/Panel/Title": {"components": title_comps},
        "ScreenMenu/Panel/Line": {"components": [{"type": "Text", "text": line}]},
    }, children=[themed_menu(obj("Buttons", comps=[stretch()], children=buttons), main_buttons=main, on_panel=True)])


def screen_menu_prefab():
    # The title keeps the colour each menu gives it (a result's green or red).
    return {"object": themed_menu(image("ScreenMenu", stretch(), DIM, children=[
        image("Panel", rect((0.5, 0.5), (0, 0), (860, 420)), PANEL, "RoundedRect", children=[
            text("Title", rect((0.5, 1), (0, -56), (780, 70)), "TITLE", 48, ACCENT, bold=True),
            text("Line", rect((0.5, 0.5), (0, 36), (760, 110)), "", 27, "#e8eef8")])]), keep=("Title",))}


def row(buttons, y=-140):
    """Buttons side by side near the panel's bottom, in screen coordinates of the panel centre."""
    n = len(buttons)
    step = min(260, 800 // n)  # all of them inside the 860-wide panel
    out = []
    for i, (name, label, click, colour) in enumerate(buttons):
        x = (i - (n - 1) / 2) * step
        out.append(button(name, rect((0.5, 0.5), (x, y), (step - 20, 84)), label, click, color=colour,
                          label_size=28 if step >= 240 else 24))
    return out


# ---------------------------------------------------------------- the swimming levels

def prey_prefab():
    body = {"type": "MeshRenderer", "mesh": "Sphere", "color": "#ffe066", "emission": "#403000"}
    return {"object": obj("Prey", comps=[
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.8},
        {"type": "FishPrey", "Radius": 3, "Speed": 1.5}], children=[
        obj("Body", scale=(1.0, 0.45, 0.35), comps=[body]),
        obj("Tail", pos=(-0.6, 0, 0), rot=(0, 0, 90), scale=(0.35, 0.3, 0.08),
            comps=[{"type": "MeshRenderer", "mesh": "Cone", "color": "#ffb84d"}])])}


def prey(name, pos, radius=3.0, speed=1.5, phase=0):
    return obj(name, prefab="Prey", pos=pos, comps=[
        {"type": "FishPrey", "Radius": radius, "Speed": speed, "Phase": phase}])


def rock(name, pos, size, colour="#5b5148"):
    return sphere(name, pos, size, colour, collide=True)


def weed(name, x, z, h):
    return cyl(name, (x, SEA_BED + h / 2, z), 0.15, h, "#2f8f4e")


def swim_level(n):
    """Each level's root: prey, rocks and weed; level 3 adds the reef gap to escape through."""
    kids = []
    if n == 1:
        kids += [prey(f"Prey{i}", p, 3, 1.2, i * 90) for i, p in enumerate(
            [(14, -4, 6), (-10, -6, 14), (8, -9, -12), (-16, -3, -8)])]
        kids += [rock("RockA", (18, SEA_BED + 1, 12), 5), rock("RockB", (-20, SEA_BED + 1.5, -10), 6)]
        kids += [weed(f"Weed{i}", x, z, h) for i, (x, z, h) in enumerate([(6, 4, 5), (-4, 10, 4), (12, -8, 6)])]
    elif n == 2:
        kids += [prey(f"Prey{i}", p, 4, 2.2, i * 60) for i, p in enumerate(
            [(20, -5, 10), (-18, -8, 18), (12, -10, -20), (-24, -4, -14), (28, -7, -4), (-6, -11, 26),
             (2, -6, -30), (-30, -9, 4)])]
        kids += [rock(f"Rock{i}", p, s) for i, (p, s) in enumerate(
            [((24, SEA_BED + 2, 22), 8), ((-26, SEA_BED + 1, -24), 6), ((0, SEA_BED + 1, 0), 4)])]
        kids += [weed(f"Weed{i}", x, z, h) for i, (x, z, h) in enumerate(
            [(10, 14, 6), (-12, -6, 5), (16, -16, 7), (-22, 20, 4)])]
    else:
        # The reef wall across the bay with one gap; the open sea behind it is the goal.
        wall = []
        for i, z in enumerate(range(-56, 57, 8)):
            if abs(z) <= 4:
                continue
            wall.append(box(f"Reef{i}", (34, SEA_BED / 2, z), (4, -SEA_BED + 2, 8), "#8a6f5a", collide=True))
        kids += wall
        kids += [obj("Goal", pos=(44, -6, 0), children=[
            cyl("Ring", (0, 0, 0), 2.5, 0.3, "#ffd21f", rot=(0, 0, 90), emission="#4a3a00")])]
        kids += [prey(f"Prey{i}", p, 3, 1.5, i * 120) for i, p in enumerate([(10, -5, 10), (-8, -7, -12), (22, -6, -18)])]
        kids += [rock("Rock", (12, SEA_BED + 1, 22), 6)]
    return {"object": obj(f"SwimLevel{n}", active=False, children=kids)}


LEVELS = [
    {"Objective": "Eat 3 small fish before you starve", "PreyToEat": 3, "StarvingSpeed": 2.5},
    {"Objective": "Eat 6 small fish, they are quick", "PreyToEat": 6, "StarvingSpeed": 2.5},
    {"Objective": "Escape the bay through the gap in the reef", "PreyToEat": 0, "StarvingSpeed": 3,
     "Goal": "Levels/SwimLevel3/Goal"},
]


def bay():
    water = "#1f6fa3"
    return obj("Bay", children=[
        box("SeaBed", (0, SEA_BED - 0.5, 0), (2 * BAY, 1, 2 * BAY), "#c8b27a", collide=True),
        box("WaterSurface", (0, WATER_TOP - 0.02, 0), (2 * BAY, 0.04, 2 * BAY), "#3fa0d8a0", shadows=False),
        # The two volumes the fish reads: the surface layer, and the air just above it (a fish
        # that leaves the surface layer while touching it is at the surface, not diving).
        obj("WaterTop", pos=(0, WATER_TOP - 0.75, 0), comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2 * BAY, 2.5, 2 * BAY]},
            {"type": "FishWaterVolume", "Kind": "Top"}]),
        obj("WaterUp", pos=(0, WATER_TOP + 1.5, 0), comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2 * BAY, 2.0, 2 * BAY]},
            {"type": "FishWaterVolume", "Kind": "Up"}]),
        obj("Walls", children=[
            obj(f"Wall{i}", pos=p, comps=[{"type": "BoxCollider", "size": s}])
            for i, (p, s) in enumerate([
                ((BAY, -5, 0), [1, 30, 2 * BAY]), ((-BAY, -5, 0), [1, 30, 2 * BAY]),
                ((0, -5, BAY), [2 * BAY, 30, 1]), ((0, -5, -BAY), [2 * BAY, 30, 1]),
                ((0, 3, 0), [2 * BAY, 1, 2 * BAY])])]),
        obj("Sun", rot=(50, -30, 0), comps=[{"type": "Light", "intensity": 1.1}]),
    ])


def fish():
    levels = []
    for i, lv in enumerate(LEVELS):
        rec = {"Root": f"Levels/SwimLevel{i + 1}", "Start": [0, -1, 0], "StartYaw": 0,
               "PreyToEat": lv["PreyToEat"], "StarvingSpeed": lv["StarvingSpeed"], "Objective": lv["Objective"]}
        if "Goal" in lv:
            rec["Goal"] = lv["Goal"]
        levels.append(rec)
    return obj("Fish", prefab="Fish", tag="Player", layer="Player", pos=(0, -1, 0), comps=[
        # Heavy: the swimming push (a fixed force while forward is held) only nudges it.
        {"type": "Rigidbody", "mass": 2000, "drag": 0.5, "angularDrag": 4, "constraints": "FreezeRotation"},
        {"type": "SphereCollider", "radius": 0.55},
        sfx("splash"),
        {"type": "FishSimulator", "MouthJoint": "Fish/Jaw", "ManualAttackButton": "Canvas/Controls/Attack"},
        {"type": "FishLevel", "Levels": levels, "ObjectiveText": "Canvas/Hud/Objective",
         "ProgressText": "Canvas/Hud/Progress", "HealthBar": "Canvas/Hud/Health/Fill", "EatSound": "Fish",
         "OnComplete": [action("Screens", "GameplayScreensHandler", "LevelDidCompletedNonStatic")],
         "OnFailed": [action("Screens", "GameplayScreensHandler", "LevelDidFailedNonStatic")]},
    ], children=[
        # Behind and above the fish, looking along its swimming (right) axis.
        obj("FishCamera", pos=(-4.5, 0.7, 0), rot=(6, 90, 0), tag="MainCamera", comps=[
            {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#0d4b73", "fieldOfView": 60},
            {"type": "AudioListener"}]),
    ])


def swim_controls():
    fs = "Fish"
    hold = {"type": "EventTrigger",
            "onPointerDown": [action(fs, "FishSimulator", "ForwardButtonDown")],
            "onPointerUp": [action(fs, "FishSimulator", "ForwardButtonUp")]}
    def steer(name, pos, label, method):
        held = {"type": "EventTrigger",
                "onPointerDown": [action(fs, "FishSimulator", method + "ButtonDown")],
                "onPointerUp": [action(fs, "FishSimulator", method + "ButtonUp")]}
        return image(name, rect((0, 0), pos, (96, 96)), "#ffffff50", "RoundedRect", extra=[held], children=[
            text("Label", stretch(), label, 40, "#ffffff", bold=True)])

    return obj("Controls", comps=[stretch()], children=[
        # Steering held on screen, as W / S / A / D.
        steer("NoseUp", (200, 300), "^", "NoseUp"),
        steer("NoseDown", (200, 100), "v", "NoseDown"),
        steer("TurnLeft", (95, 200), "<", "TurnLeft"),
        steer("TurnRight", (305, 200), ">", "TurnRight"),
        image("Forward", rect((1, 0), (-150, 120), (180, 180)), "#2fb36ad0", "Circle", extra=[hold], children=[
            text("Label", stretch(), "SWIM", 34, "#ffffff", bold=True)]),
        button("Boost", rect((1, 0), (-350, 90), (130, 130)), "BOOST", [action(fs, "FishSimulator", "ToggleBoost")],
               color="#f59e0bd0", sprite="Circle", label_size=24),
        button("Attack", rect((1, 0), (-200, 310), (140, 140)), "BITE",
               [action(fs, "FishSimulator", "ManualAttackButtonPressed")], color="#ef4444d0", sprite="Circle",
               label_size=30),
        text("Keys", rect((0.5, 0), (0, 26), (900, 30)),
             "Up arrow: swim   W / S: nose up / down   A / D: turn   Space: boost", 20, "#ffffffa0"),
    ])


def hud():
    return obj("Hud", comps=[stretch()], children=[
        image("ObjectiveCard", rect((0.5, 1), (0, -20), (760, 64), pivot=(0.5, 1)), "#0e1626c0", "RoundedRect",
              raycast=False),
        text("Objective", rect((0.5, 1), (0, -52), (740, 40)), "", 28, "#ffffff", bold=True),
        text("Progress", rect((0, 1), (150, -120), (260, 40)), "", 28, ACCENT, bold=True),
        image("Health", rect((0, 1), (170, -70), (300, 30)), "#0e1626c0", "RoundedRect", raycast=False, children=[
            image("Fill", rect((0, 0.5), (4, 0), (292, 22), pivot=(0, 0.5)), "#4cd964", raycast=False),
            text("Label", stretch(), "HEALTH", 18, "#ffffff", bold=True)]),
    ])


def gameplay_screens(home_scene, pause_extra=None):
    s = "Screens"
    h = lambda m: [action(s, "GameplayScreensHandler", m)]  # noqa: E731
    home = [action(s, "GameplayScreensHandler", "ResumeButtonPressed"),
            action(s, "SceneButtons", "LoadWithLoadingScreen", home_scene)]
    settings = [action("SettingsPanel/Logic", "SocailManager", "SettingsClick")]
    pause = menu_panel("PauseScreen", "PAUSED", None, "Take a breath.", row([
        ("Resume", "RESUME", h("ResumeButtonPressed"), "#2fb36a"),
        ("Restart", "RESTART", h("RestartButtonPressed"), "#3b82f6"),
        ("Settings", "SETTINGS", settings, "#6b7280"),
        ("Home", "LEVELS", home, "#6b7280")]), main=("Resume",))
    complete = menu_panel("GameCompleteScreen", "LEVEL COMPLETE", "#4be08a", "Well swum! The next level is open.", sound="level_passed", buttons=row([
        ("Next", "NEXT", h("NextLevelButtonPressed"), "#2fb36a"),
        ("Restart", "REPLAY", h("RestartButtonPressed"), "#3b82f6"),
        ("Home", "LEVELS", home, "#6b7280")]), main=("Next",))
    failed = menu_panel("GameFailScreen", "LEVEL FAILED", "#ff6b5e", "Your fish starved. Eat to stay alive.", sound="level_failed", buttons=row([
        ("Restart", "RETRY", h("RestartButtonPressed"), "#3b82f6"),
        ("Home", "LEVELS", home, "#6b7280")]), main=("Restart",))
    return [pause, complete, failed]


def gameplay_scene():
    canvas = ui_canvas("Canvas", [
        hud(), swim_controls(),
        button("PauseButton", rect((1, 1), (-60, -60), (84, 84)), "II",
               [action("Screens", "GameplayScreensHandler", "PauseButtonPressed")], color="#ffffff40",
               sprite="Circle", label_size=30),
    ] + gameplay_screens("FishSelection") + [
        # The gift comes before the complete screen: its DONE hands back to the screens handler.
        obj("GiftCardScreen", prefab="GiftCardScreen", active=False, comps=[
            {"type": "RandomCardGiftGenerator", "ObjectToRecieveMessageAfterGiftRecieve": "Screens"}])])
    logic = obj("Screens", comps=[
        {"type": "GameplayScreensHandler", "PauseScreen": "Canvas/PauseScreen", "GCScreen": "Canvas/GameCompleteScreen",
         "GFScreen": "Canvas/GameFailScreen", "RandomCardScreen": "Canvas/GiftCardScreen",
         "GiveCardOnLevelComplete": True, "UnlockKey": "FishUnlockedLevels"},
        {"type": "GamePlaySceneBackHandler", "ExitDialogue": "prefab:GameplayExitDialogue"},
        {"type": "SceneButtons"},
        {"type": "TimeScaleOnStart", "TimeScale": 1}])
    levels = obj("Levels", children=[obj(f"SwimLevel{i + 1}", prefab=f"SwimLevel{i + 1}") for i in range(3)])
    return {"objects": [logic, bay(), levels, fish(), canvas, obj("SettingsPanel", prefab="SettingsPanel")]}


# ---------------------------------------------------------------- fish level selection

def fish_selection_scene():
    cards = []
    colours = ["#38d1ff", "#4be08a", "#ffd21f"]
    names = ["Hungry", "Quick Prey", "Escape"]
    for i in range(3):
        lock = image("Lock", stretch(), "#05080fe0", "RoundedRect", raycast=False, children=[
            text("Label", rect((0.5, 0.5), (0, 0), (220, 40)), "LOCKED", 26, "#c8d0dc", bold=True)])
        # A card is a secondary button: the theme's colours, its name in the theme's text colour; the
        # badge, the PLAY line and the lock keep their own.
        cards.append(obj(f"Level{i + 1}", comps=[
            rect((0.5, 0.5), ((i - 1) * 300, -10), (260, 300)),
            {"type": "Image", "color": "#ffffff", "sprite": "RoundedRect", "imageType": "Sliced"},
            {"type": "Button", "onClick": [action("Selection", "FishLevelSelection", "PlayLevel", i)]},
            {"type": "LevelSelectionButton", "Lock": f"Canvas/Cards/Level{i + 1}/Lock"}, apply("Secondary"), CLICK,
        ], children=[
            image("Badge", rect((0.5, 1), (0, -90), (120, 120)), colours[i], "Circle", raycast=False, children=[
                text("Number", stretch(), str(i + 1), 60, "#0e1626", bold=True)]),
            text("Title", rect((0.5, 0), (0, 90), (240, 50)), names[i], 28, "#ffffff", bold=True,
                 extra=[apply("Secondary")]),
            text("Play", rect((0.5, 0), (0, 40), (200, 40)), "PLAY", 26, colours[i], bold=True),
            lock]))
    canvas = themed_screen(ui_canvas("Canvas", [
        image("Background", stretch(), "#0d3550", raycast=False),
        text("Title", rect((0.5, 1), (0, -70), (900, 70)), "FISH BAY", 54, ACCENT, bold=True),
        text("Subtitle", rect((0.5, 1), (0, -124), (900, 40)), "Finish a level to open the next one", 26,
             "#c8d0dc"),
        obj("Cards", comps=[stretch()], children=cards),
        button("BackButton", rect((0, 1), (110, -58), (170, 70)), "BACK",
               [action("Selection", "SceneButtons", "LoadDirectly", "startMenu")], color="#6b7280", label_size=26),
    ], order=0), keep=("Background", "Cards"))
    sel = obj("Selection", comps=[
        {"type": "FishLevelSelection", "LevelButtons": [f"Canvas/Cards/Level{i + 1}" for i in range(3)]},
        {"type": "SceneButtons"},
        {"type": "SelectionScreenBackHandler", "MainMenuSceneName": "startMenu"}])
    cam = obj("Main Camera", tag="MainCamera", comps=[
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#0d3550"}])
    return {"objects": [cam, sel, canvas]}


# ---------------------------------------------------------------- vehicles and the course

VEHICLES = [
    {"name": "Scout", "colour": "#ef4444", "line": "Light and quick to turn. Easy to fly.",
     "tuning": {"TurnForce": 3.5, "ForwardForce": 12, "ForwardTiltForce": 20}},
    {"name": "Ranger", "colour": "#3b82f6", "line": "Balanced speed and turning.",
     "tuning": {"TurnForce": 3, "ForwardForce": 14, "ForwardTiltForce": 22}},
    {"name": "Falcon", "colour": "#10b981", "line": "Fastest forward, wide turns. For experts.",
     "tuning": {"TurnForce": 2.2, "ForwardForce": 18, "ForwardTiltForce": 26}},
]


def helicopter_prefab():
    """A course helicopter: body, cabin, tail and two rotors on the flight model (enabled)."""
    return {"object": obj("CourseHelicopter", tag="Player", layer="Player", comps=[
        {"type": "Rigidbody", "mass": 100, "drag": 1, "angularDrag": 4},
        {"type": "BoxCollider", "size": [1.6, 1.4, 3.2], "center": [0, 0.7, 0]},
        {"type": "AudioSource", "clip": "helicopter_engine", "loop": True, "playOnAwake": True,
         "outputGroup": "Effects", "volume": 0.6},
        {"type": "HelicopterController", "HelicopterModel": "CourseHelicopter", "HelicopterSound": "CourseHelicopter",
         "MainRotorController": "CourseHelicopter/MainRotor", "SubRotorController": "CourseHelicopter/TailRotor"},
    ], children=[
        sphere("Cabin", (0, 0.8, 0.2), 1.6, "#ef4444"),
        box("Tail", (0, 0.9, -1.8), (0.3, 0.3, 2.4), "#374151"),
        box("SkidL", (-0.6, 0.05, 0), (0.1, 0.1, 2.2), "#111827"),
        box("SkidR", (0.6, 0.05, 0), (0.1, 0.1, 2.2), "#111827"),
        obj("MainRotor", pos=(0, 1.75, 0.2), comps=[{"type": "HeliRotorController"}], children=[
            box("BladeA", (0, 0, 0), (5, 0.05, 0.25), "#1f2937"),
            box("BladeB", (0, 0, 0), (0.25, 0.05, 5), "#1f2937")]),
        obj("TailRotor", pos=(0.2, 1, -3), comps=[{"type": "HeliRotorController", "RotateAxis": "X"}], children=[
            box("Blade", (0, 0, 0), (0.05, 1.2, 0.15), "#1f2937")]),
    ])}


def vehicle(i, v, pos, active=True):
    return obj(f"Vehicle{i}", prefab="CourseHelicopter", pos=pos, active=active,
               comps=[{"type": "HelicopterController", **v["tuning"]}],
               overrides={"CourseHelicopter/Cabin": {"components": [{"type": "MeshRenderer", "color": v["colour"]}]}})


def vehicle_selection_scene():
    """"StartMenu": the three helicopters on a turntable, left / right, choose."""
    sm = "Selection"
    show = obj("Showroom", children=[
        cyl("Turntable", (0, -0.1, 0), 4, 0.2, "#374151"),
        obj("Jets", children=[
            obj(f"Jet{i}", active=i == 0, children=[vehicle_look(i, v)]) for i, v in enumerate(VEHICLES)]),
        obj("Sun", rot=(45, -30, 0), comps=[{"type": "Light", "intensity": 1.1}])])
    descriptions = obj("Descriptions", comps=[stretch()], children=[
        obj(f"Description{i}", active=i == 0, comps=[stretch()], children=[
            text("Name", rect((0.5, 0), (0, 210), (800, 60)), v["name"].upper(), 48, v["colour"], bold=True),
            text("Line", rect((0.5, 0), (0, 160), (900, 40)), v["line"], 28, "#e8eef8"),
            # Each vehicle's own FLY button: choosing stores that vehicle.
            button("Choose", rect((0.5, 0), (0, 70), (320, 90)), "FLY",
                   [action(sm, "SelectionManager", "jetSelection", i)], color="#2fb36a", label_size=34)])
        for i, v in enumerate(VEHICLES)])
    canvas = themed_screen(ui_canvas("Canvas", [
        text("Title", rect((0.5, 1), (0, -56), (900, 70)), "CHOOSE YOUR HELICOPTER", 46, ACCENT, bold=True),
        descriptions,
        button("Left", rect((0, 0.5), (90, 0), (110, 140)), "<", [action(sm, "SelectionManager", "moveLeft")],
               color="#ffffff30", label_size=56),
        button("Right", rect((1, 0.5), (-90, 0), (110, 140)), ">", [action(sm, "SelectionManager", "moveRight")],
               color="#ffffff30", label_size=56),
        # Back leads to the start menu the player came from.
        button("BackButton", rect((0, 1), (110, -58), (170, 70)), "BACK",
               [action(sm, "SceneButtons", "LoadDirectly", "startMenu")], color="#6b7280", label_size=26),
    ], order=0), main_buttons=("Choose",), keep=("Left", "Right", "Name"))
    sel = obj(sm, comps=[
        {"type": "SelectionManager", "jets": [f"Showroom/Jets/Jet{i}" for i in range(3)],
         "descriptions": [f"Canvas/Descriptions/Description{i}" for i in range(3)]},
        {"type": "SceneButtons"},
        {"type": "SelectionScreenBackHandler", "MainMenuSceneName": "startMenu"}])
    cam = obj("Main Camera", tag="MainCamera", pos=(0, 3.2, 9), rot=(14, 180, 0), comps=[
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#1b2a44", "fieldOfView": 50}])
    return {"objects": [cam, show, canvas, sel]}


def vehicle_look(i, v):
    """The showroom model: the course helicopter's shape without its flight model."""
    return obj("Model", rot=(0, 30, 0), children=[
        sphere("Cabin", (0, 0.8, 0.2), 1.6, v["colour"]),
        box("Tail", (0, 0.9, -1.8), (0.3, 0.3, 2.4), "#374151"),
        box("SkidL", (-0.6, 0.05, 0), (0.1, 0.1, 2.2), "#111827"),
        box("SkidR", (0.6, 0.05, 0), (0.1, 0.1, 2.2), "#111827"),
        box("Rotor", (0, 1.75, 0.2), (5, 0.05, 0.25), "#1f2937")])


GATES = [(0, 8, 40), (30, 12, 80), (60, 16, 60), (70, 10, 20), (40, 8, -10), (0, 14, -20)]


def gate_prefab():
    ring = "#ffd21f"
    return {"object": obj("CourseGate", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [8, 8, 2]},
        {"type": "Checkpoint"}], children=[
        box("Top", (0, 4, 0), (8.4, 0.4, 0.4), ring, emission="#4a3a00"),
        box("Bottom", (0, -4, 0), (8.4, 0.4, 0.4), ring, emission="#4a3a00"),
        box("Left", (-4, 0, 0), (0.4, 8, 0.4), ring, emission="#4a3a00"),
        box("Right", (4, 0, 0), (0.4, 8, 0.4), ring, emission="#4a3a00")])}


def course_scene():
    import math
    gates = []
    prev = (0, 6, 0)
    for i, p in enumerate(GATES):
        yaw = math.degrees(math.atan2(p[0] - prev[0], p[2] - prev[2]))
        gates.append(obj(f"Gate{i}", prefab="CourseGate", pos=p, rot=(0, yaw, 0)))
        prev = p
    course = obj("Course", comps=[
        {"type": "CheckpointController", "CheckpointsList": [f"Gates/Gate{i}" for i in range(len(GATES))],
         "Arrow": "ArrowRig/Arrow"},
        {"type": "CourseRun", "Course": "Course", "Vehicles": [f"Vehicles/Vehicle{i}" for i in range(3)],
         "TimeLimit": 180, "ProgressText": "Canvas/Hud/Progress", "GateSound": "Course",
         "OnStart": [action("Canvas/Hud/Clock", "Timer", "StartTimer", 10800.0)],
         "Follow": "Main Camera", "Carried": "ArrowRig/Arrow",
         "OnFinished": [action("Canvas/Hud/Clock", "Timer", "StopTimer"),
                        action("Canvas/CompleteMenu", "SceneObject", "SetActive", True)],
         "OnTimeUp": [action("Canvas/FailMenu", "SceneObject", "SetActive", True)]},
        {"type": "SceneButtons"},
        {"type": "TimeScaleOnStart", "TimeScale": 1},
        {"type": "GamePlaySceneBackHandler", "ExitDialogue": "prefab:GameplayExitDialogue"},
        sfx("coin")])
    obstacles = obj("Obstacles", children=[
        obj(f"Crate{i}", pos=p, comps=[
            {"type": "MeshRenderer", "mesh": "Box", "color": "#a16207"},
            {"type": "BoxCollider"},
            # Drag keeps each crate circling near where it was put, off the line between gates.
            {"type": "Rigidbody", "mass": 5, "useGravity": False, "drag": 4},
            {"type": "ForceTest", "RotateValue": 45}], scale=(2, 2, 2))
        for i, p in enumerate([(15, 10, 60), (50, 14, 75), (55, 12, 35)])])
    ground = obj("World", children=[
        box("Ground", (0, -0.5, 30), (400, 1, 400), "#4d7c3a", collide=True),
        box("Pad", (0, 0.05, 0), (8, 0.1, 8), "#6b7280"),
        box("TowerA", (20, 10, 50), (6, 20, 6), "#9ca3af", collide=True),
        box("TowerB", (55, 7, 45), (5, 14, 5), "#9ca3af", collide=True),
        box("TowerC", (20, 6, 5), (6, 12, 6), "#9ca3af", collide=True),
        obj("Sun", rot=(50, -30, 0), comps=[{"type": "Light", "intensity": 1.1}])])
    vehicles = obj("Vehicles", children=[vehicle(i, v, (0, 0.2, 0), active=False) for i, v in enumerate(VEHICLES)])
    arrow = obj("ArrowRig", children=[
        obj("Arrow", pos=(0, 3.4, 0), comps=[{"type": "LookAtTargetController"}], children=[
            box("Shaft", (0, 0, 0), (0.25, 0.25, 1.6), ACCENT, emission="#4a3a00", shadows=False),
            {"name": "Head", "position": [0, 0, 1.0], "rotation": [90, 0, 0], "scale": [0.7, 0.7, 0.7],
             "components": [{"type": "MeshRenderer", "mesh": "Cone", "color": ACCENT, "emission": "#4a3a00"}]}])])
    menus = [
        menu_panel("CompleteMenu", "COURSE COMPLETE", "#4be08a", "Every checkpoint flown. Well done, pilot!", sound="level_passed", buttons=row([
            ("Again", "FLY AGAIN", [action("Course", "SceneButtons", "LoadWithLoadingScreen", "levels")], "#3b82f6"),
            ("Hangar", "HANGAR", [action("Course", "SceneButtons", "LoadDirectly", "StartMenu")], "#6b7280")]),
            main=("Again",)),
        menu_panel("FailMenu", "TIME IS UP", "#ff6b5e", "Fly through the gates faster.", sound="level_failed", buttons=row([
            ("Again", "RETRY", [action("Course", "SceneButtons", "LoadWithLoadingScreen", "levels")], "#3b82f6"),
            ("Hangar", "HANGAR", [action("Course", "SceneButtons", "LoadDirectly", "StartMenu")], "#6b7280")]),
            main=("Again",)),
    ]
    hud_ = obj("Hud", comps=[stretch()], children=[
        image("ClockCard", rect((0.5, 1), (0, -20), (260, 64), pivot=(0.5, 1)), "#0e1626c0", "RoundedRect",
              raycast=False),
        obj("Clock", comps=[rect((0.5, 1), (0, -52), (240, 50)),
                            {"type": "Text", "text": "03:00:00", "fontSize": 36, "color": "#ffffff",
                             "alignment": "MiddleCenter", "fontStyle": "Bold", "raycastTarget": False},
                            {"type": "Timer", "TimerText": "Canvas/Hud/Clock", "isCheckPointFormat": True,
                             "MaxTime": 10800}]),
        text("Progress", rect((0, 1), (170, -52), (300, 40)), "", 28, ACCENT, bold=True),
        text("Keys", rect((0.5, 0), (0, 26), (1000, 30)),
             "Stick / W A S D: fly   UP / DOWN buttons: engine   Fly through the yellow gates", 20, "#ffffffa0"),
    ])
    controls = obj("HeroControls", prefab="HeroControls", overrides={
        "HeroControls/WalkControls": {"active": False},
        "HeroControls/SpeedUp": {"active": True},
        "HeroControls/SpeedDown": {"active": True}})
    canvas = ui_canvas("Canvas", [hud_] + menus, order=10)
    cam = obj("Main Camera", tag="MainCamera", pos=(0, 6, -10), comps=[
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#8ec5ff", "fieldOfView": 60},
        {"type": "AudioListener"},
        {"type": "ChaseCamera", "distance": 12, "height": 4, "lookHeight": 1}])
    return {"objects": [course, ground, obj("Gates", children=gates), obstacles, vehicles, arrow, cam,
                        controls, canvas]}


def mode_card_prefab():
    """A start-menu card: icon, name, PLAY (the instance sets the colour, name and action)."""
    return {"object": obj("ModeCard", comps=[
        rect((0.5, 0.5), (0, 0), (280, 300)),
        {"type": "Image", "color": "#2a2f5a", "sprite": "RoundedRect", "imageType": "Sliced"},
        {"type": "UI_ColorApply", "Type": "Secondary"}], children=[
        image("Icon", rect((0.5, 1), (0, -70), (80, 80)), "#ffffff", "Star", raycast=False),
        text("Name", rect((0.5, 0.5), (0, 10), (270, 60)), "", 34, "#f4f4f8", bold=True,
             extra=[{"type": "UI_ColorApply", "Type": "Secondary"}]),
        obj("Play", comps=[rect((0.5, 0.5), (0, -90), (230, 84)),
                           {"type": "Image", "color": "#ffffff", "sprite": "RoundedRect", "imageType": "Sliced"},
                           {"type": "Button"}, {"type": "UI_ColorApply", "Type": "Main"}, CLICK], children=[
            text("Label", stretch(), "PLAY", 36, "#f4f4f8", bold=True,
                 extra=[{"type": "UI_ColorApply", "Type": "Main"}])])])}


def mode_card(name, x, label, colour, scene):
    return obj(name, prefab="ModeCard", comps=[rect((0.5, 0.5), (x, 0), (280, 300))], overrides={
        "ModeCard/Icon": {"components": [{"type": "Image", "color": colour}]},
        "ModeCard/Name": {"components": [{"type": "Text", "text": label}]},
        "ModeCard/Play": {"components": [{"type": "Button", "onClick": [
            action("Hub", "SceneButtons", "LoadWithLoadingScreen", scene)]}]}})


def add_start_menu_cards(path):
    """Four cards across the start menu: the two it has, the fish bay and the helicopter course."""
    with open(path) as f:
        data = json.load(f)
    modes = next(c for o in data["objects"] if o.get("name") == "Canvas" for c in o["children"] if c.get("name") == "Modes")
    modes["components"][0]["sizeDelta"] = [1200, 300]
    keep = [c for c in modes["children"] if c["name"] in ("PrankCard", "MissionCard")]
    for card, x in zip(keep, (-450, -150)):
        r = card["components"][0]
        r["anchoredPosition"], r["sizeDelta"] = [x, 0], [280, 300]
        for child in card["children"]:
            if child["name"] == "Name":
                child["components"][0]["sizeDelta"] = [270, 60]
                child["components"][1]["fontSize"] = 34
            if child["name"] == "Play":
                child["components"][0]["sizeDelta"] = [230, 84]
    modes["children"] = keep + [mode_card("FishCard", 150, "Fish Bay", "#4be08a", "FishSelection"),
                                mode_card("CourseCard", 450, "Sky Course", "#f59e0b", "StartMenu")]
    write_json(path, data)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    a = ap.parse_args()
    out = {
        "prefabs/ScreenMenu.json": screen_menu_prefab(),
        "prefabs/ModeCard.json": mode_card_prefab(),
        "prefabs/Prey.json": prey_prefab(),
        "prefabs/CourseGate.json": gate_prefab(),
        "prefabs/CourseHelicopter.json": helicopter_prefab(),
        "scenes/Gameplay.json": gameplay_scene(),
        "scenes/FishSelection.json": fish_selection_scene(),
        "scenes/StartMenu.json": vehicle_selection_scene(),
        "scenes/levels.json": course_scene(),
    }
    for n in (1, 2, 3):
        out[f"prefabs/SwimLevel{n}.json"] = swim_level(n)
    for rel, data in out.items():
        write_json(os.path.join(a.assets, rel), data)
        print("wrote", rel)
    add_start_menu_cards(os.path.join(a.assets, "scenes", "startMenu.json"))
    print("updated scenes/startMenu.json")


if __name__ == "__main__":
    main()
