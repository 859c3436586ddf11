"""The prefabs of the prank scene: player, opponent, items, start zone, doors, props and UI pieces.

The player is built from assets/prefabs/Humanoid.json (copied, recoloured, with the prank props in
its hands). Everything else instances the shared prefabs where it can.
"""

import copy
import json
import os

from .resources import ASSETS, all_but, colour
from .shapes import obj, shape, box, cyl, disc, sphere, cone, particles, rect, text, stretch

# What the player's ground probe and the follow camera's obstacle probe may hit: everything but the
# player's own layer (and the camera also sees through triggers).
NOT_PLAYER = all_but("Player")
NOT_PLAYER_OR_TRIGGER = all_but("Player", "Trigger")

# The player's hand-held props, in the slot order of PickUpItem.playerPrankItems.
PROP_SLOTS = ["HammerProp", "BatProp", "PipeProp", "BalloonProp", "BalloonBurst", "BalloonShreds", "Phone"]
AXE_SLOT = "AxeProp"  # slot 1 of axe items (bats and axes share the slot)

HAND = "Body/Hips/Torso/RightUpperArm/RightLowerArm/RightHand"
LEFT_HAND = "Body/Hips/Torso/LeftUpperArm/LeftLowerArm/LeftHand"


def _find(node, path):
    for part in path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == part)
    return node


def _recolour(node, colours):
    if node["name"] in colours:
        for c in node.get("components", []):
            if c["type"] == "MeshRenderer":
                c["color"] = colours[node["name"]]
    for c in node.get("children", []):
        _recolour(c, colours)


PLAYER_COLOURS = {
    "TorsoShape": "#e0532f", "HipsShape": "#2c3e63",
    "LeftUpperArmShape": "#e0532f", "RightUpperArmShape": "#e0532f",
    "LeftLowerArmShape": "#e8b98a", "RightLowerArmShape": "#e8b98a",
    "LeftUpperLegShape": "#34497a", "RightUpperLegShape": "#34497a",
    "LeftLowerLegShape": "#34497a", "RightLowerLegShape": "#34497a",
    "LeftFoot": "#f4f4f4", "RightFoot": "#f4f4f4", "Hair": "#2a1c12",
}

CLOWN_COLOURS = {
    "TorsoShape": "#f4c430", "HipsShape": "#7b3fb8",
    "LeftUpperArmShape": "#7b3fb8", "RightUpperArmShape": "#f4c430",
    "LeftLowerArmShape": "#f4f4f4", "RightLowerArmShape": "#f4f4f4",
    "LeftUpperLegShape": "#f4c430", "RightUpperLegShape": "#7b3fb8",
    "LeftLowerLegShape": "#f4c430", "RightLowerLegShape": "#7b3fb8",
    "LeftFoot": "#d92121", "RightFoot": "#d92121", "Hair": "#ff6a1a", "HeadShape": "#f6ead8",
    "Nose": "#e01b1b",
}


# The rig's hand is a small sphere (scale 0.11): props under it undo that scale, or they would be
# drawn at a ninth of their size and a picked item would never show in the hand.
HAND_SCALE = 0.11
PROP_SCALE = (1 / HAND_SCALE,) * 3


def hand_props():
    """Children of the right hand: one object per prop slot (all but the phone hidden)."""
    wood, steel = "#b9833f", "#9aa3ad"
    props = [
        obj("HammerProp", (0, -0.04, 0.02), (60, 0, 0), active=False, children=[
            shape("Handle", "Cylinder", (0, 0.18, 0), (0.05, 0.2, 0.05), wood),
            box("Head", (0, 0.4, 0), (0.24, 0.1, 0.1), "#5d6670")]),
        obj("BatProp", (0, -0.04, 0.02), (60, 0, 0), active=False, children=[
            shape("Grip", "Cylinder", (0, 0.12, 0), (0.05, 0.14, 0.05), "#222222"),
            shape("Barrel", "Cylinder", (0, 0.5, 0), (0.09, 0.28, 0.09), wood),
            sphere("Tip", (0, 0.78, 0), 0.09, wood)]),
        obj("PipeProp", (0, -0.04, 0.02), (75, 0, 0), active=False, children=[
            shape("Tube", "Cylinder", (0, 0.45, 0), (0.08, 0.55, 0.08), steel),
            shape("Joint", "Cylinder", (0, 0.98, 0), (0.11, 0.04, 0.11), "#6d7780")]),
        obj("BalloonProp", (0, 0, 0), None, active=False, children=[
            shape("String", "Cylinder", (0.12, 0.5, 0.1), (0.01, 0.5, 0.01), "#f4f4f4",
                  rot=(0, 0, -12)),
            sphere("Balloon", (0.24, 1.25, 0.14), (0.46, 0.56, 0.46), "#e8262b", emission="#3a0508"),
            cone("Knot", (0.24, 0.93, 0.14), 0.04, 0.07, "#c81e22")]),
        particles("BalloonBurst", (0.24, 1.25, 0.14), "#ff3b30", count=36, speed=3.2, size=0.12,
                  lifetime=0.7, gravity=0.4),
        obj("BalloonShreds", (0, 0, 0), active=False, children=[
            shape("String", "Cylinder", (0.12, 0.5, 0.1), (0.01, 0.5, 0.01), "#f4f4f4",
                  rot=(0, 0, -12)),
            box("ShredA", (0.22, 1.0, 0.12), (0.08, 0.12, 0.02), "#e8262b", rot=(0, 0, 30)),
            box("ShredB", (0.19, 1.02, 0.16), (0.06, 0.1, 0.02), "#c81e22", rot=(0, 40, -25))]),
        obj("AxeProp", (0, -0.04, 0.02), (60, 0, 0), active=False, children=[
            shape("Handle", "Cylinder", (0, 0.32, 0), (0.05, 0.36, 0.05), wood),
            box("Blade", (0, 0.62, 0.1), (0.03, 0.22, 0.26), "#c9d1d9"),
            box("Edge", (0, 0.62, 0.23), (0.035, 0.24, 0.03), "#eef3f7")]),
    ]
    for prop in props:
        if prop["name"] == "BalloonBurst":
            # A particle emitter keeps its size; only its place (where the balloon floats) is scaled.
            prop["position"] = [round(v / HAND_SCALE, 4) for v in prop["position"]]
        else:
            prop["scale"] = list(PROP_SCALE)
    return props


def player_prefab(humanoid):
    body = copy.deepcopy(humanoid["object"])
    body["name"] = "Body"
    body["tag"] = "MyPlayer"
    body["layer"] = "Player"
    for c in body["components"]:
        if c["type"] == "Animator":
            c["controller"] = "Player"
    # Beside the animator, whose clips call HitReact on it at the moment of impact. The glide of a
    # walking prank moves this body (the physics body stays where the prank started), quickly
    # rather than creeping: well under a second to the opponent.
    body["components"].append({"type": "AnimationEvent", "speed": 1.1})
    _recolour(body, PLAYER_COLOURS)
    # A cap, so the player reads apart from the opponent at a glance.
    head = _find(body, "Hips/Torso/Head")
    head["children"].append(shape("Cap", "Sphere", (0, 0.29, 0.0), (0.33, 0.14, 0.33), "#1f6fd1"))
    head["children"].append(box("CapPeak", (0, 0.27, 0.16), (0.26, 0.03, 0.16), "#1f6fd1"))
    # A camera pulled in close (by a wall behind the player) sees through the head: it fades instead.
    _find(body, "Hips/Torso/Head/HeadShape").setdefault("components", []).append({"type": "CloseCameraFade"})
    hand = _find(body, "Hips/Torso/RightUpperArm/RightLowerArm/RightHand")
    hand.setdefault("children", []).extend(hand_props())
    left = _find(body, "Hips/Torso/LeftUpperArm/LeftLowerArm/LeftHand")
    left.setdefault("children", []).append(
        obj("Phone", (0, -0.05, 0.05), (70, 0, 0), PROP_SCALE, children=[
            box("Case", (0, 0, 0), (0.07, 0.14, 0.012), "#1b1b1f"),
            box("Screen", (0, 0, 0.007), (0.06, 0.12, 0.002), "#5fb4ff", emission="#2b5f8f")]))

    # Lies on the ground a step ahead of the player, pointing at the start zone (the level turns it).
    arrow = obj("GuideArrow", (0, 0.12, 0), children=[
        box("Shaft", (0, 0, 1.95), (0.22, 0.04, 0.7), "#ffd21f", emission="#7a5a00", shadows=False),
        shape("Head", "Cone", (0, 0, 2.5), (0.62, 0.45, 0.08), "#ffd21f", rot=(90, 0, 0),
              emission="#7a5a00", shadows=False)])

    root = obj("Player", tag="Player", layer="Player", comps=[
        {"type": "Rigidbody", "mass": 70, "angularDrag": 0.05, "constraints": "FreezeRotation"},
        {"type": "CapsuleCollider", "radius": 0.32, "height": 1.85, "center": [0, 0.925, 0]},
        {"type": "AudioSource", "clip": "footsteps", "loop": True, "playOnAwake": True, "volume": 0.5,
         "enabled": False, "outputGroup": "Effects"},
        {"type": "ThirdPersonController", "speed": 0.42, "turnSpeed": 2.6, "jumpSpeed": 4,
         # The body's origin is at its feet: the probe starts 0.3 above them and reaches 0.2 below.
         "groundedCheckOffset": -0.3, "groundLayers": NOT_PLAYER},
        {"type": "AnimationController", "target": "Player/Body#Animator",
         "AttackRandomClips": ["attack_1", "attack_2", "attack_3"],
         "DieRandomClips": ["die_1", "die_2"], "BloodSplashRandomClips": ["blood_splash", "splash"]},
        {"type": "DetectObjects"},
        {"type": "AudioListener"},
    ], children=[body, arrow])
    return {"object": root}


def opponent_prefab():
    overrides = {}
    for name, colour in CLOWN_COLOURS.items():
        path = {
            "TorsoShape": "Hips/Torso/TorsoShape", "HipsShape": "Hips/HipsShape",
            "LeftUpperArmShape": "Hips/Torso/LeftUpperArm/LeftUpperArmShape",
            "RightUpperArmShape": "Hips/Torso/RightUpperArm/RightUpperArmShape",
            "LeftLowerArmShape": "Hips/Torso/LeftUpperArm/LeftLowerArm/LeftLowerArmShape",
            "RightLowerArmShape": "Hips/Torso/RightUpperArm/RightLowerArm/RightLowerArmShape",
            "LeftUpperLegShape": "Hips/LeftUpperLeg/LeftUpperLegShape",
            "RightUpperLegShape": "Hips/RightUpperLeg/RightUpperLegShape",
            "LeftLowerLegShape": "Hips/LeftUpperLeg/LeftLowerLeg/LeftLowerLegShape",
            "RightLowerLegShape": "Hips/RightUpperLeg/RightLowerLeg/RightLowerLegShape",
            "LeftFoot": "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
            "RightFoot": "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
            "Hair": "Hips/Torso/Head/Hair", "HeadShape": "Hips/Torso/Head/HeadShape",
            "Nose": "Hips/Torso/Head/Nose",
        }[name]
        overrides["Humanoid/" + path] = {"components": [{"type": "MeshRenderer", "color": colour}]}
    overrides["Humanoid/Hips/Torso/Head/Nose"]["scale"] = [0.1, 0.1, 0.1]
    overrides["Humanoid/Hips/Torso/Head/Nose"]["components"][0]["mesh"] = "Sphere"
    overrides["Humanoid/Hips/Torso/Head/Hair"]["scale"] = [0.42, 0.2, 0.36]
    root = obj("Opponent", prefab="Humanoid", tag="Enemy", layer="Enemy", comps=[
        {"type": "Animator", "controller": "Opponent"},
        {"type": "Rigidbody", "mass": 70, "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.85, "center": [0, 0.925, 0]},
    ], overrides=overrides, children=[
        # Buttons down the front of the costume.
        sphere("ButtonTop", (0, 1.42, 0.13), 0.06, "#d92121"),
        sphere("ButtonLow", (0, 1.24, 0.13), 0.06, "#2f6fe0"),
        shape("Ruff", "Cylinder", (0, 1.64, 0), (0.44, 0.03, 0.36), "#f4f4f4"),
    ])
    return {"object": root}


ITEM_LOOKS = {
    # name: (model children, colour of the glow)
    "Bat": lambda: [
        shape("Barrel", "Cylinder", (0.12, 0.6, 0), (0.1, 0.3, 0.1), "#b9833f", rot=(0, 0, 90)),
        shape("Grip", "Cylinder", (-0.32, 0.6, 0), (0.055, 0.15, 0.055), "#222222", rot=(0, 0, 90))],
    "Axe": lambda: [
        shape("Handle", "Cylinder", (0, 0.58, 0), (0.06, 0.38, 0.06), "#b9833f", rot=(0, 0, 90)),
        box("Blade", (0.32, 0.58, 0.12), (0.26, 0.04, 0.26), "#c9d1d9"),
        box("Edge", (0.32, 0.58, 0.25), (0.28, 0.045, 0.03), "#eef3f7")],
    "Hammer": lambda: [
        shape("Handle", "Cylinder", (0, 0.58, 0), (0.06, 0.26, 0.06), "#b9833f", rot=(0, 0, 90)),
        box("Head", (0.28, 0.6, 0), (0.12, 0.12, 0.3), "#5d6670")],
    "Pipe": lambda: [
        shape("Tube", "Cylinder", (0, 0.6, 0), (0.12, 0.6, 0.12), "#9aa3ad", rot=(0, 0, 90)),
        shape("JointA", "Cylinder", (0.6, 0.6, 0), (0.16, 0.05, 0.16), "#6d7780", rot=(0, 0, 90)),
        shape("JointB", "Cylinder", (-0.6, 0.6, 0), (0.16, 0.05, 0.16), "#6d7780", rot=(0, 0, 90))],
    "Balloon": lambda: [
        shape("String", "Cylinder", (0, 0.9, 0), (0.012, 0.4, 0.012), "#f4f4f4"),
        sphere("Balloon", (0, 1.55, 0), (0.5, 0.62, 0.5), "#e8262b", emission="#3a0508"),
        cone("Knot", (0, 1.2, 0), 0.04, 0.07, "#c81e22")],
    "Vehicle": lambda: [
        box("Fob", (0, 0.58, 0), (0.16, 0.05, 0.28), "#1b1b1f"),
        box("FobButton", (0, 0.61, 0.05), (0.08, 0.02, 0.08), "#d92121", emission="#400000"),
        shape("Ring", "Cylinder", (0, 0.58, -0.2), (0.14, 0.01, 0.14), "#c9d1d9"),
        box("Key", (0, 0.58, -0.34), (0.05, 0.02, 0.18), "#c9d1d9")],
}


MARKER_BOB = 1.6  # the item marker's lowest height above the item; it bobs one unit above that


def item_prefab(item_name, prefab_name):
    """An item on a little stand: its model (turning) and glow ring and its marker (bobbing) hide
    at pick-up; the stand stays."""
    glow = "#ffd21f"
    model = obj("Model", comps=[{"type": "RotateLoop", "Speed": 90, "RotateY": True}],
                children=ITEM_LOOKS[item_name]())
    ps = [
        model,
        disc("Glow", (0, 0.01, 0), 0.75, glow, emission="#806000"),
        cone("Marker", (0, 1.85, 0), 0.2, 0.35, glow, rot=(180, 0, 0), emission="#806000", shadows=False),
        box("Stand", (0, 0.25, 0), (0.9, 0.5, 0.6), "#8c6a46"),
        particles("Sparkle", (0, 0.8, 0), "#fff3a0", count=40, speed=2.8, size=0.14, lifetime=0.6,
                  additive=True),
    ]
    root = obj(prefab_name, layer="Trigger", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2.2, 2.2], "center": [0, 1.1, 0]},
        {"type": "PickUpItem", "itemName": item_name,
         "objectsToDeactivate": [f"{prefab_name}/Model", f"{prefab_name}/Glow", f"{prefab_name}/Marker",
                                 f"{prefab_name}/Stand", None],
         "particlesToActivate": f"{prefab_name}/Sparkle"},
    ], children=ps)
    return {"object": root}


def start_zone_prefab():
    ring = "#31d07a"
    root = obj("StartZone", layer="Trigger", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 2.4], "center": [0, 1.2, 0]},
    ], children=[
        # The circle pulses so the player sees where to stand.
        obj("Pulse", comps=[{"type": "ScaleUpDown", "length": 0.12, "scalingSpeed": 0.16}], children=[
            disc("Ring", (0, 0.015, 0), 1.2, ring, emission="#0f5a30"),
            disc("Inner", (0, 0.02, 0), 0.95, "#1d6b43")]),
        # Lights up once an item is in hand: where to go next.
        cyl("Beacon", (0, 0, 0), 0.25, 6, "#7dffb7", emission="#2f9a62", shadows=False, active=False),
        # Comes down over the zone and keeps hovering about a unit above it.
        obj("HoverTarget", (0, 1.0, 0)),
        obj("HoverArrow", (0, 2.2, 0), comps=[{"type": "ArrowMovement", "targetPoint": "StartZone/HoverTarget",
                                              "point": "StartZone/HoverTarget"}], children=[
            shape("Head", "Cone", (0, 0, 0), (0.36, 0.3, 0.36), ring, rot=(180, 0, 0), emission="#0f5a30",
                  shadows=False)]),
        # Hovers behind the zone and always points at it (the second guidance arrow).
        obj("Marker", (0, 2.9, -1.0), children=[
            box("Shaft", (0, 0, -0.15), (0.16, 0.06, 0.5), ring, emission="#0f5a30", shadows=False),
            shape("Head", "Cone", (0, 0, 0.22), (0.42, 0.3, 0.12), ring, rot=(90, 0, 0),
                  emission="#0f5a30", shadows=False)]),
    ])
    return {"object": root}


def prank_door_prefab():
    """A room door (the SwingDoor shape) that the prank can open: tagged "Door"."""
    root = obj("PrankDoor", prefab="SwingDoor", tag="Door", comps=[
        {"type": "Animator", "controller": "PrankDoor"}])
    return {"object": root}


def prank_door_controller():
    return {
        "parameters": {"isDoorOpen": "bool", "isDoorClose": "bool", "openDoor": "bool"},
        "layers": [{
            "name": "Base Layer",
            "defaultState": "Closed",
            "states": {
                "Closed": {"motion": "doorShut", "transitions": [
                    {"to": "Open", "conditions": [["openDoor", "If"]], "duration": 0},
                    {"to": "Open", "conditions": [["isDoorOpen", "If"]], "duration": 0}]},
                "Open": {"motion": "doorOpenOut", "transitions": [
                    {"to": "Closing", "conditions": [["isDoorClose", "If"]], "duration": 0.1}]},
                "Closing": {"motion": "doorCloseFromOut", "transitions": [
                    {"to": "Closed", "exitTime": 1, "duration": 0}]},
            }}]}


def tree_prefab():
    return {"object": obj("PropTree", comps=[{"type": "CapsuleCollider", "radius": 0.3, "height": 4,
                                          "center": [0, 2, 0]}], children=[
        cyl("Trunk", (0, 0, 0), 0.18, 2.2, "#6b4a2f"),
        sphere("Crown", (0, 2.8, 0), (2.2, 2.0, 2.2), "#3f8f3a"),
        sphere("CrownTop", (0.2, 3.6, -0.1), (1.4, 1.3, 1.4), "#4da445")])}


def bush_prefab():
    return {"object": obj("PropBush", children=[
        sphere("A", (0, 0.45, 0), (1.3, 0.9, 1.1), "#3d8a3a"),
        sphere("B", (0.5, 0.35, 0.2), (0.8, 0.7, 0.8), "#4a9c43")])}


def bench_prefab():
    wood, iron = "#9c6b3f", "#2f3337"
    return {"object": obj("PropBench", comps=[{"type": "BoxCollider", "size": [2.0, 0.5, 0.7],
                                           "center": [0, 0.25, 0]}], children=[
        box("Seat", (0, 0.48, 0), (2.0, 0.08, 0.55), wood),
        box("Back", (0, 0.85, -0.3), (2.0, 0.45, 0.06), wood, rot=(-10, 0, 0)),
        box("LegL", (-0.85, 0.22, 0), (0.08, 0.44, 0.5), iron),
        box("LegR", (0.85, 0.22, 0), (0.08, 0.44, 0.5), iron)])}


def lamp_post_prefab():
    return {"object": obj("PropLampPost", comps=[{"type": "CapsuleCollider", "radius": 0.15, "height": 4,
                                              "center": [0, 2, 0]}], children=[
        cyl("Pole", (0, 0, 0), 0.07, 3.6, "#30353b"),
        box("Arm", (0, 3.6, 0.25), (0.08, 0.08, 0.6), "#30353b"),
        sphere("Lamp", (0, 3.5, 0.5), (0.35, 0.2, 0.35), "#fff4c2", emission="#b8a060")])}


def crate_prefab():
    return {"object": obj("PropCrate", comps=[{"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]}],
                          children=[
        box("Box", (0, 0.5, 0), (1, 1, 1), "#a87a4c"),
        box("BandA", (0, 0.5, 0), (1.02, 0.12, 1.02), "#7d5733"),
        box("BandB", (0, 0.5, 0), (0.12, 1.02, 1.02), "#7d5733")])}


def potted_plant_prefab():
    return {"object": obj("PropPottedPlant", comps=[{"type": "BoxCollider", "size": [0.6, 1.0, 0.6],
                                                 "center": [0, 0.5, 0]}], children=[
        cyl("Pot", (0, 0, 0), 0.28, 0.5, "#c46a3c"),
        sphere("Leaves", (0, 0.95, 0), (0.8, 0.9, 0.8), "#3f8f3a"),
        sphere("LeavesTop", (0.1, 1.35, 0), (0.5, 0.5, 0.5), "#4da445")])}


def traffic_cone_prefab():
    return {"object": obj("PropTrafficCone", children=[
        box("Base", (0, 0.03, 0), (0.45, 0.06, 0.45), "#e2621f"),
        cone("Cone", (0, 0.06, 0), 0.18, 0.62, "#f28c28"),
        shape("Stripe", "Cylinder", (0, 0.38, 0), (0.24, 0.04, 0.24), "#f4f4f4")])}


def car_prefab():
    """A small hatchback facing +z, wheels on the ground."""
    paint, glass, tyre = "#2f6fd8", "#9fc6e8", "#1c1c1c"
    wheels = []
    for n, (x, z) in {"WheelFL": (-0.82, 1.3), "WheelFR": (0.82, 1.3), "WheelRL": (-0.82, -1.3),
                      "WheelRR": (0.82, -1.3)}.items():
        wheels.append(shape(n, "Cylinder", (x, 0.34, z), (0.68, 0.12, 0.68), tyre, rot=(0, 0, 90)))
    return {"object": obj("PropCar", comps=[{"type": "BoxCollider", "size": [1.8, 1.5, 4.2], "center": [0, 0.85, 0]}],
                          children=[
        box("Body", (0, 0.7, 0), (1.8, 0.7, 4.2), paint),
        box("Cabin", (0, 1.3, -0.3), (1.6, 0.6, 2.2), paint),
        box("Windscreen", (0, 1.3, 0.82), (1.5, 0.5, 0.04), glass, rot=(-20, 0, 0)),
        box("WindowL", (-0.81, 1.3, -0.3), (0.02, 0.42, 1.9), glass),
        box("WindowR", (0.81, 1.3, -0.3), (0.02, 0.42, 1.9), glass),
        box("Bumper", (0, 0.45, 2.1), (1.82, 0.22, 0.12), "#c9ced6"),
        box("LightL", (-0.62, 0.8, 2.11), (0.3, 0.14, 0.04), "#fff7d6"),
        box("LightR", (0.62, 0.8, 2.11), (0.3, 0.14, 0.04), "#fff7d6"),
        box("TailL", (-0.62, 0.8, -2.11), (0.3, 0.14, 0.04), "#c81e22"),
        box("TailR", (0.62, 0.8, -2.11), (0.3, 0.14, 0.04), "#c81e22"),
    ] + wheels)}


def desk_prefab():
    return {"object": obj("PropDesk", comps=[{"type": "BoxCollider", "size": [1.8, 0.8, 0.9], "center": [0, 0.4, 0]}],
                          children=[
        box("Top", (0, 0.76, 0), (1.8, 0.05, 0.9), "#d8c8a8"),
        box("Side", (-0.85, 0.37, 0), (0.05, 0.74, 0.85), "#b9a888"),
        box("Drawers", (0.65, 0.37, 0), (0.45, 0.74, 0.85), "#b9a888"),
        box("Monitor", (0, 1.05, -0.2), (0.6, 0.38, 0.04), "#1b1b1f"),
        box("Screen", (0, 1.05, -0.176), (0.54, 0.32, 0.005), "#7ab8ea", emission="#24506f"),
        box("Stand", (0, 0.85, -0.22), (0.08, 0.16, 0.06), "#1b1b1f"),
        box("Keyboard", (0, 0.8, 0.12), (0.45, 0.02, 0.14), "#333338"),
        box("Chair", (0, 0.46, 0.75), (0.5, 0.08, 0.5), "#2d2d34"),
        box("ChairBack", (0, 0.8, 1.0), (0.5, 0.6, 0.06), "#2d2d34")])}


def sofa_prefab():
    c = "#6a8caf"
    return {"object": obj("PropSofa", comps=[{"type": "BoxCollider", "size": [2.2, 0.9, 0.95], "center": [0, 0.45, 0]}],
                          children=[
        box("Seat", (0, 0.3, 0.05), (2.2, 0.4, 0.85), c),
        box("Back", (0, 0.7, -0.38), (2.2, 0.6, 0.2), c),
        box("ArmL", (-1.05, 0.5, 0.05), (0.2, 0.5, 0.9), "#5a7a9c"),
        box("ArmR", (1.05, 0.5, 0.05), (0.2, 0.5, 0.9), "#5a7a9c"),
        box("Cushion", (-0.5, 0.56, 0.05), (0.9, 0.12, 0.75), "#7d9fc2"),
        box("Cushion2", (0.5, 0.56, 0.05), (0.9, 0.12, 0.75), "#7d9fc2")])}


def ui_button_prefab():
    """A rounded button with a centred label; instances set the picture, label and click actions."""
    root = obj("PrankUiButton", comps=[
        rect((0.5, 0.5), (0, 0), (200, 80)),
        {"type": "Image", "color": colour("HudBlue"), "sprite": "RoundedRect", "imageType": "Sliced"},
        {"type": "Button"},
        {"type": "ButtonClickSound", "Clip": "button_click", "Mixer": "UI"},
    ], children=[
        text("Label", stretch(6), "Button", 26, "#ffffff", bold=True),
    ])
    return {"object": root}


def all_prefabs():
    with open(os.path.join(ASSETS, "prefabs", "Humanoid.json")) as f:
        humanoid = json.load(f)
    out = {
        "PrankPlayer": player_prefab(humanoid),
        "Opponent": opponent_prefab(),
        "StartZone": start_zone_prefab(),
        "PrankDoor": prank_door_prefab(),
        "PropTree": tree_prefab(),
        "PropBush": bush_prefab(),
        "PropBench": bench_prefab(),
        "PropLampPost": lamp_post_prefab(),
        "PropCrate": crate_prefab(),
        "PropPottedPlant": potted_plant_prefab(),
        "PropTrafficCone": traffic_cone_prefab(),
        "PropCar": car_prefab(),
        "PropDesk": desk_prefab(),
        "PropSofa": sofa_prefab(),
        "PrankUiButton": ui_button_prefab(),
    }
    for item, name in ITEM_PREFABS.items():
        out[name] = item_prefab(item, name)
    return out


ITEM_PREFABS = {"Bat": "ItemBat", "Axe": "ItemAxe", "Hammer": "ItemHammer", "Pipe": "ItemPipe",
                "Balloon": "ItemBalloon", "Vehicle": "ItemCarKey"}
