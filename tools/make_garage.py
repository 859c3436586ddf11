#!/usr/bin/env python3
"""Writes the garage (a showroom for the car) and the small loading scenes around it.

    tools/make_garage.py [--assets DIR]

Output (all committed; rerun after changing this file):
  assets/scenes/Garage.json          the car on a turntable: orbit view, free look from the driver's seat
  assets/scenes/GarageLoading.json   main menu -> garage: a bar with the percentage
  assets/scenes/MenuLoading.json     garage -> main menu: the fading loading screen, fixed target
  assets/scenes/MissionLoading.json  garage -> mission selection: a bar held until the scene is ready
  assets/scenes/QuickLoading.json    prank pause menu -> level selection: a caption, no progress

Standard library only.
"""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gameplay.output import write_json  # noqa: E402
from gameplay.shapes import action, button as prefab_button, image, obj, rect, stretch, text  # noqa: E402
from gameplay.theme import themed_screen  # noqa: E402

BG = "#101a2c"
GOLD = "#ffd21f"
LIGHT = "#f4f4f8"
DIM_TEXT = "#c8d0dc"


def button(name, r, label, on_click, color="#2f6fd8", label_size=30, active=True):
    """The game's button prefab; taps on its see-through corners belong to what is behind."""
    b = prefab_button(name, r, label, on_click, color=color, label_size=label_size,
                      active=None if active else False)
    b["components"].append({"type": "ImageAlphaHitThreshold"})
    return b


def show(path, on=True):
    return action(path, "SceneObject", "SetActive", on)


def canvas(children):
    return obj("Canvas", comps=[{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
               children=children, layer="UI")


def ui_camera(color=BG):
    return obj("Main Camera", comps=[{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": color}],
               tag="MainCamera")


def bar(path, name="Bar", pos=(0, -40)):
    """A read-only progress bar (a slider nobody can drag)."""
    return obj(name, comps=[rect(pos=pos, size=(640, 26)),
                            {"type": "Image", "color": "#ffffff22", "sprite": "RoundedRect", "imageType": "Sliced"},
                            {"type": "Slider", "interactable": False, "value": 0, "fillRect": f"{path}/{name}/Fill"}],
               children=[obj("Fill", comps=[stretch(),
                                            {"type": "Image", "color": GOLD, "sprite": "RoundedRect",
                                             "imageType": "Sliced", "raycastTarget": False}])])


def loading_card(title, children):
    return canvas([obj("Background", comps=[stretch(), {"type": "Image", "color": BG, "raycastTarget": False}]),
                   text("Title", rect(pos=(0, 60), size=(900, 80)), title, 48, GOLD, bold=True)] + children)


# ---------------------------------------------------------------------------------------------

def garage_loading():
    # The bar follows the load scaled so 90% reads as full, the label its whole percent.
    c = loading_card("OPENING THE GARAGE", [
        bar("Canvas"), text("Percent", rect(pos=(0, -90), size=(300, 50)), "0%", 30, LIGHT)])
    loader = obj("Loader", comps=[{"type": "LoadingBarScript", "LoadingSceneName": "Garage",
                                   "loadingText": "Canvas/Percent", "sliderBar": "Canvas/Bar"}])
    return {"objects": [ui_camera(), c, loader]}


def mission_loading():
    # The mission selection is held back until the load passes 80%; the bar shows the raw progress.
    hint = text("Hint", rect(pos=(0, -100), size=(900, 50)), "Agent X is on the way", 26, DIM_TEXT)
    hint["components"] += [{"type": "CanvasGroup"}, {"type": "FadeInOut", "TimeScale": 1.2}]  # blinks while waiting
    c = loading_card("TO THE MISSIONS", [bar("Canvas"), hint])
    loader = obj("Loader", comps=[{"type": "LoadingManager", "LevelName": "MissionSelection",
                                   "loadingSlider": "Canvas/Bar"}])
    return {"objects": [ui_camera(), c, loader]}


def quick_loading():
    # Straight on to the scene the menus stored; a caption covers the one frame it takes.
    c = loading_card("LOADING...", [])
    return {"objects": [ui_camera(), c, obj("Loader", comps=[{"type": "VAROInGameLoading"}])]}


def menu_loading(assets):
    # The shared fading loading screen, with the main menu as its fixed target.
    with open(os.path.join(assets, "scenes", "loading.json")) as f:
        data = json.load(f)

    def swap(o):
        for i, c in enumerate(o.get("components", [])):
            if c["type"] == "LoadCustomSceneOnStart":
                o["components"][i] = {"type": "LoadCustomSceneOnStartWithSceneName", "SceneName": "MainMenu",
                                      "Loader": c.get("Loader")}
                return True
        return any(swap(k) for k in o.get("children", []))

    if not any(swap(o) for o in data["objects"]):
        raise SystemExit("loading.json has no LoadCustomSceneOnStart to base the menu loading on")
    return data


# The three vehicles on the turntable: name, the line shown under it, and how it is built.
VEHICLES = [
    ("Car", "CITY CAR - quick off the mark, easy to park", None),
    ("Van", "PRANK VAN - room for every balloon in town", None),
    ("Jet", "JET - over the roofs in no time", None),
]


def part(name, mesh, pos, scale, color, rot=None):
    return obj(name, pos=pos, rot=rot, scale=scale, comps=[{"type": "MeshRenderer", "mesh": mesh, "color": color}])


def vehicles():
    # What the driver's seat looks at: a dashboard and a wheel (the cabin's box is seen from outside only).
    car = {"prefab": "PropCar", "name": "Car", "position": [0, 0.3, 0], "children": [
        part("Dashboard", "Box", (0, 1.15, 0.55), (1.5, 0.22, 0.35), "#23262d"),
        part("Wheel", "Cylinder", (-0.4, 1.3, 0.3), (0.38, 0.02, 0.38), "#111318", rot=(-60, 0, 0)),
        part("Gauge", "Sphere", (-0.4, 1.27, 0.5), (0.16, 0.12, 0.02), "#ffd21f")]}
    van = obj("Van", pos=(0, 0.3, 0), active=False, children=[
        part("Body", "Box", (0, 1.25, 0), (2.0, 1.7, 4.6), "#e85d3a"),
        part("Windscreen", "Box", (0, 1.55, 2.31), (1.7, 0.7, 0.04), "#a9d6f5"),
        part("Stripe", "Box", (0, 1.1, 0), (2.02, 0.25, 3.6), "#ffd21f"),
    ] + [part(f"Wheel{i}", "Cylinder", (x, 0.42, z), (0.8, 0.3, 0.8), "#1c1c1c", rot=(0, 0, 90))
         for i, (x, z) in enumerate([(-1, 1.5), (1, 1.5), (-1, -1.5), (1, -1.5)])])
    jet = obj("Jet", pos=(0, 0.3, 0), active=False, children=[
        part("Fuselage", "Capsule", (0, 1.3, 0), (1.1, 2.6, 1.1), "#d8dde6", rot=(90, 0, 0)),
        part("Canopy", "Sphere", (0, 1.85, 0.9), (0.8, 0.6, 1.4), "#38d1ff"),
        part("Wings", "Box", (0, 1.2, -0.2), (6.0, 0.12, 1.6), "#9aa3b2"),
        part("Tail", "Box", (0, 2.0, -2.1), (0.12, 1.2, 0.9), "#9aa3b2"),
        part("Nose", "Cone", (0, 1.3, 2.9), (0.8, 0.8, 0.8), "#e23b3b", rot=(90, 0, 0)),
    ])
    return [car, van, jet]


def garage():
    look = obj("Look", comps=[{"type": "RenderSettings",
                         "skybox": {"topColor": "#1c2740", "horizonColor": "#3a4660", "groundColor": "#15171c"},
                         "ambientLight": "#5a6070"}])
    sun = obj("Sun", rot=(50, -35, 0), comps=[{"type": "Light", "lightType": "Directional", "color": "#fff1dc",
                                               "intensity": 1.1, "shadows": "Soft", "shadowStrength": 0.7}])
    spot = obj("ShowLight", pos=(0, 5, 0), comps=[{"type": "Light", "lightType": "Point", "color": "#ffe7b0",
                                                   "intensity": 1.6, "range": 12}])
    floor = obj("Floor", scale=(4, 1, 4), comps=[{"type": "MeshRenderer", "mesh": "Plane", "color": "#2a2f3a"}])
    walls = [obj(f"Wall{i}", pos=p, scale=sz, comps=[{"type": "MeshRenderer", "mesh": "Box", "color": "#39414f"}])
             for i, (p, sz) in enumerate([
                     ([0, 3, 14], [28, 6, 0.4]), ([-14, 3, 0], [0.4, 6, 28]), ([14, 3, 0], [0.4, 6, 28])])]
    # The driver's eye: a second camera in the cabin, shown only from the driver's seat. It belongs to
    # the showroom, not a vehicle, so it stays put while the vehicles change.
    seat_cam = obj("DriverSeat", pos=(-0.4, 1.65, -0.25), tag="MainCamera", active=False, comps=[
        {"type": "Camera", "fieldOfView": 70, "clearFlags": "Skybox", "nearClipPlane": 0.05},
        {"type": "MouseLook2", "sensitivityX": 3, "sensitivityY": 2, "minimumY": -40, "maximumY": 40}])
    turntable = obj("Showroom", children=[
        obj("Turntable", pos=(0, 0.15, 0), scale=(6, 0.15, 6),
            comps=[{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#c9a24a"}]),
        obj("Focus", pos=(0, 0.3, 0)),
        seat_cam] + vehicles())
    orbit = obj("Main Camera", pos=(4, 3, 6), rot=(18, 215, 0), tag="MainCamera", comps=[
        {"type": "Camera", "fieldOfView": 55, "clearFlags": "Skybox", "farClipPlane": 200},
        {"type": "CameraOrbit", "target": "Showroom/Focus", "targetHeight": 0.9, "distance": 7, "minDistance": 4,
         "maxDistance": 12, "yMinLimit": 2, "yMaxLimit": 70}])
    # The orbit starts from the view above: the car's front three-quarters, a little from above.
    seat, sel = "Showroom/DriverSeat", "Selection"
    inside = [show("Canvas/SeatHint"), show("Canvas/Hint", False), show(seat), show("Main Camera", False), show("Canvas/Inside", False), show("Canvas/Outside"),
              show("Canvas/Arrows", False)]
    outside = [show("Canvas/SeatHint", False), show("Canvas/Hint"), show(seat, False), show("Main Camera"), show("Canvas/Outside", False), show("Canvas/Inside"),
               show("Canvas/Arrows")]
    ui = themed_screen(canvas([
        text("Title", rect((0.5, 1), (0, -50), (900, 70)), "GARAGE", 50, GOLD, bold=True),
        text("Hint", rect((0.5, 1), (0, -100), (900, 40)), "Drag to walk around the car, scroll to zoom", 24,
             DIM_TEXT),
        dict(text("SeatHint", rect((0.5, 1), (0, -100), (900, 40)), "Drag to look around the cabin", 24, DIM_TEXT),
             active=False),
        button("BackButton", rect((0, 1), (110, -58), (170, 70)), "BACK",
               [action("Links", "SceneButtons", "LoadDirectly", "MenuLoading")], color="#6b7280", label_size=26),
        button("Inside", rect((0.5, 0), (-170, 70), (300, 80)), "DRIVER'S SEAT", inside),
        button("Outside", rect((0.5, 0), (-170, 70), (300, 80)), "STEP OUT", outside, active=False),
        button("Missions", rect((0.5, 0), (170, 70), (300, 80)), "MISSIONS",
               [action("Links", "SceneButtons", "LoadDirectly", "MissionLoading")], color="#3ad17a"),
        obj("Arrows", comps=[stretch()], children=[
            button("Left", rect((0, 0.5), (70, 0), (90, 130)), "<", [action(sel, "SelectionManager", "moveLeft")],
                   color="#ffffff30", label_size=48),
            button("Right", rect((1, 0.5), (-70, 0), (90, 130)), ">", [action(sel, "SelectionManager", "moveRight")],
                   color="#ffffff30", label_size=48)]),
    # Each vehicle's line on a dim strip: it stands over the bright turntable.
    ] + [image(f"About{i}", rect((0.5, 0), (0, 160), (760, 50)), "#000000a0", "RoundedRect", raycast=False,
               active=None if i == 0 else False,
               children=[text("Label", stretch(), about, 26, LIGHT)]) for i, (_, about, _) in enumerate(VEHICLES)]),
        main_buttons=("Missions",), keep=("Arrows",))
    selection = obj(sel, comps=[{"type": "SelectionManager", "jets": [f"Showroom/{v}" for v, _, _ in VEHICLES],
                           "descriptions": [f"Canvas/About{i}" for i in range(len(VEHICLES))]}])
    links = obj("Links", comps=[{"type": "SceneButtons"}])
    return {"objects": [look, orbit, sun, spot, floor] + walls + [turntable, ui, links, selection]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    assets = os.path.normpath(parser.parse_args().assets)
    scenes = {"Garage": garage(), "GarageLoading": garage_loading(), "MenuLoading": menu_loading(assets),
              "MissionLoading": mission_loading(), "QuickLoading": quick_loading()}
    for name, data in scenes.items():
        write_json(os.path.join(assets, "scenes", name + ".json"), data)
    print("wrote " + ", ".join(scenes))


if __name__ == "__main__":
    main()
