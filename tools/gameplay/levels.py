"""The ten prank levels: each one's set, items, opponent, start zone, cameras, texts and record.

All levels stage their prank at the same world spot STAGE (the opponent's spot when the prank
plays), so the shared effect objects (impact stars, blood, particles, the lift cabin) sit there.
The player's walk toward the opponent glides along position vectors from the world origin, so
each walking prank's start and goal lie on (or close to) one line through the origin. Each level
is one function below; `Level.build` adds what every level has in the same layout.
"""

import math

from .shapes import (action, obj, box, block, cyl, disc, sphere, cone, shape, camera, particles, invisible_wall,
                     point_light)
from .sets import (ground, wall_x, wall_z, wall_z_with_gap, ceiling, window_row, window_column, building,
                   road_x, road_z, sidewalk, fence_x, fence_z, door_frame_z, flower_bed, rug, skyline)
from .prefabs import ITEM_PREFABS, PROP_SLOTS, AXE_SLOT, NOT_PLAYER_OR_TRIGGER, MARKER_BOB
from .tutorial import prank_tutorial

STAGE = (0.0, 0.0, 10.0)
HAND = "Player/Body/Hips/Torso/RightUpperArm/RightLowerArm/RightHand"
LEFT_HAND = "Player/Body/Hips/Torso/LeftUpperArm/LeftLowerArm/LeftHand"


def props_for(item):
    slots = [f"{HAND}/{s}" for s in PROP_SLOTS]
    slots[6] = f"{LEFT_HAND}/Phone"
    if item == "Axe":
        slots[1] = f"{HAND}/{AXE_SLOT}"
    return slots


def yaw_of(dx, dz):
    return math.degrees(math.atan2(dx, dz))


def look(name, sky_top, horizon, ground_colour, ambient, fog_colour, fog_start=30, fog_end=140):
    return obj(name, comps=[{"type": "RenderSettings",
                             "skybox": {"topColor": sky_top, "horizonColor": horizon, "groundColor": ground_colour},
                             "ambientLight": ambient, "fog": True, "fogColor": fog_colour,
                             "fogStart": fog_start, "fogEnd": fog_end},
                            {"type": "SkyboxRotation", "RotationSpeed": 2}])


OUTDOOR = dict(sky_top="#4f86d0", horizon="#cfe0ee", ground_colour="#8a8276", ambient="#6c7280",
               fog_colour="#cfdbe6")
INDOOR = dict(sky_top="#6d88a8", horizon="#d9e2ea", ground_colour="#8a8276", ambient="#7c808a",
              fog_colour="#dfe5ea", fog_start=60, fog_end=200)


class Level:
    """What one level is; `build` turns it into its root object and the start zone's fields."""

    def __init__(self, n, kind):
        self.n = n
        self.kind = kind
        self.info = {"currentLiftFloor": 0, "clownStandingFloor": 0, "sliderType": 0, "liftStayingTime": 0,
                     "environmentNumber": n}
        self.set = []           # environment objects
        self.items = []         # (item name, position, yaw)
        self.start = ((0, 0, 0), 0)
        self.zone = (0, 0, 0)
        self.prank = ((0, 0, 0), 0)
        self.dummy = STAGE
        self.opponent = {}      # position, yaw, controller, path, speed, hidden
        self.door = None        # ("prank" or "lift", position, yaw)
        self.walk_cam = None    # (position, look at)
        self.walk_cam_back = (4.4, 2.7)  # distance behind and height above the start (None: walk_cam as set)
        self.face_first_item = True
        self.prank_cam = None
        self.scene_view = None  # (position, look at, rect or None)
        self.on_start = []      # objects under LevelN/OnStart (shown when the level starts)
        self.extra = []         # objects referenced by the prank (throw rigs, the car)
        self.intro = []
        self.main_objective = ""
        self.look = None
        self.vehicle = None     # extra lists of the Vehicle item

    def path(self, *parts):
        return "/".join([f"Level{self.n}"] + list(parts))

    def build(self):
        root = f"Level{self.n}"
        # The player starts facing the first item; the guidance arrow then points off to the zone.
        if self.items and self.face_first_item:
            (sx, sy, sz), _ = self.start
            ix, _, iz = self.items[0][1]
            self.start = ((sx, sy, sz), round(yaw_of(ix - sx, iz - sz), 2))
        if self.walk_cam_back is not None:
            self.walk_cam = walk_camera_behind(*self.start, back=self.walk_cam_back[0], up=self.walk_cam_back[1])
        kids = [self.look or look("Look", **OUTDOOR), obj("Set", children=self.set)]

        item_paths = []
        item_objs = []
        for i, (name, pos, yaw) in enumerate(self.items):
            prefab = ITEM_PREFABS[name]
            item_obj = name if name not in [n for n, _, _ in self.items[:i]] else f"{name}{i}"
            path = self.path("Items", item_obj)
            fields = {"type": "PickUpItem",
                      "objectsToActivate": [self.path("StartZone", "Beacon"), "Canvas/PickUpButton"],
                      "playerPrankItems": props_for(name)}
            if name == "Vehicle":
                v = self.vehicle
                fields["objectsToActivate"] += v["activate"]
                fields["objectsToDeactivate"] = [f"{path}/Model", f"{path}/Glow", f"{path}/Marker",
                                                 f"{path}/Stand", None, v["deactivate"]]
            # The marker bobs between world heights, so its low point is set per item.
            bob = {f"{prefab}/Marker": {"components": [{"type": "PingPongMove", "yCenter": pos[1] + MARKER_BOB}]}}
            item_objs.append(obj(item_obj, pos, (0, yaw, 0), prefab=prefab, comps=[fields], overrides=bob))
            item_paths.append(path)
        kids.append(obj("Items", children=item_objs))

        zone_pos = self.zone
        kids.append(obj("StartPose", self.start[0], (0, self.start[1], 0)))
        kids.append(obj("PrankPose", self.prank[0], (0, self.prank[1], 0)))
        kids.append(obj("DummyPoint", self.dummy))

        # The opponent, its path and the level's door.
        op = self.opponent
        pts = [list(map(float, p)) for p in op["path"]]
        follower = {"type": "WaypointPathFollower", "enabled": False, "points": pts, "speed": op["speed"],
                    "turnSpeed": 360}
        opp = obj("Opponent", op["pos"], (0, op["yaw"], 0), prefab="Opponent", comps=[
            {"type": "Animator", "controller": op.get("controller", "Opponent")}, follower])
        if op.get("hidden"):
            self.on_start = [opp] + self.on_start
            opponent_path = self.path("OnStart", "Opponent")
        else:
            kids.append(opp)
            opponent_path = self.path("Opponent")
        # He stops walking where the path ends, not when the schedule's walk runs out.
        follower["onFinished"] = [action(opponent_path, "Animator", "clearBool", "walk")]
        if self.door:
            kind, pos, yaw = self.door
            if kind == "lift":
                kids.append(obj("LiftDoor", pos, (0, yaw, 0), prefab="ElevatorDoor"))
            else:
                kids.append(obj("PrankDoor", pos, (0, yaw, 0), prefab="PrankDoor"))
        kids.extend(self.extra)

        # Cameras: the follow camera of the walk, the prank camera, the overview camera.
        wpos, wlook = self.walk_cam
        walk = camera("WalkCamera", wpos, wlook, fov=58, extra=[
            {"type": "ThirdPersonCamera", "target": "Player#CapsuleCollider", "camera": self.path("WalkCamera"),
             "JoyStick": "Canvas/Joystick", "TouchPad": "Canvas/Touchpad",
             "obstacleLayers": NOT_PLAYER_OR_TRIGGER, "groundLayers": NOT_PLAYER_OR_TRIGGER}])
        walk["tag"] = "MainCamera"  # the main camera of the walk: the player's close-up fade follows it
        kids.append(walk)
        ppos, plook = self.prank_cam
        kids.append(camera("PrankCamera", ppos, plook, fov=58, active=False))
        scene_view = None
        if self.scene_view:
            spos, slook, srect = self.scene_view
            kids.append(camera("SceneViewCamera", spos, slook, fov=50, depth=2 if srect else 1, active=False,
                               rect=srect))
            scene_view = self.path("SceneViewCamera")
        kids.append(obj("OnStart", active=False, children=self.on_start))

        zone_fields = {
            "type": "LevelStartHandler",
            "levelObjToActivate": ["Prank", "Canvas/PrankBanner", self.path("OnStart"),
                                   "Canvas/LiftPanel" if self.kind == "lift" else "Canvas/MeterHint",
                                   "Canvas/StartButton"],
            "playerPositionNearLift": self.path("PrankPose"),
            "joystick": "Canvas/Joystick",
            "itemsToPickUpFirst": item_paths,
            "playerCam": self.path("WalkCamera"),
            "levelStartCamera": self.path("PrankCamera"),
            "playerLevelStartPosition": self.path("StartPose"),
            "levelMainObjectiveText": self.main_objective,
            "MissionStartObjectiveTexts": self.intro,
            "arrowObjTranform": "Player/GuideArrow",
            "carArrowObjTranform": self.path("StartZone", "Marker"),
            "dummyObj": self.path("DummyPoint"),
            "sceneViewCamera": scene_view,
            "opponentAnimController": opponent_path,
        }
        # The zone comes right after the look and the set: its start places the player before the
        # follow camera (later in the list) measures its distance to him.
        kids.insert(2, obj("StartZone", zone_pos, prefab="StartZone", comps=[zone_fields]))
        return obj(root, active=False, children=kids)


# ---------------------------------------------------------------------------------------------
# shared pieces

def walk_camera_behind(start, yaw, back=4.4, up=2.7):
    (x, y, z) = start
    r = math.radians(yaw)
    fx, fz = math.sin(r), math.cos(r)
    pos = (x - fx * back, y + up, z - fz * back)
    at = (x + fx * 2.0, y + 1.1, z + fz * 2.0)
    return pos, at


def stage_light(pos=(0, 3.2, 9.0), colour="#fff1d0", intensity=1.2, light_range=9):
    light = point_light("StageLight", pos, colour, intensity, light_range)
    light["components"].append({"type": "Glow"})  # swells from dim to bright as the prank begins
    return light


# ---------------------------------------------------------------------------------------------
# 0: balloon in the park

def park_gate(name, at):
    """A garden gate across the path: two leaves that swing open as the player walks up (each a
    ClipDoor with a Door in its own trigger) between two low hedges."""
    hedge = "#3f8f3a"

    def leaf(leaf_name, x, yaw):
        return obj(leaf_name, (x, 0, 0), (0, yaw, 0), prefab="ClipDoor", layer="Trigger", comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.2, 3.2], "center": [0.5, 1.1, 0]},
            {"type": "Door", "AnimSpeed": 1.4}])

    return obj(name, at, children=[
        leaf("LeftLeaf", -0.8, 0), leaf("RightLeaf", 0.8, 180),
        box("HedgeW", (-2.3, 0.45, 0), (2.0, 0.9, 0.6), hedge, collide=True),
        box("HedgeE", (2.3, 0.45, 0), (2.0, 0.9, 0.6), hedge, collide=True),
        cyl("PostW", (-1.35, 0, 0), 0.09, 1.4, "#7a5a3a"), cyl("PostE", (1.35, 0, 0), 0.09, 1.4, "#7a5a3a")])


def park_life(name):
    """What happens in the park as the player walks in: ducks come out on the pond a moment after
    the start, bunting over the path appears once the player is through the gate (scaring the
    pigeons off it), the fountain starts when both are out, a butterfly on the gate post follows the
    player who brushes past it, and the ice-cream man by the kiosk glances about."""
    p = f"Level0/Set/{name}"
    flag_colours = ["#e23b3b", "#ffd21f", "#3ad17a", "#38d1ff", "#9b5de5", "#ff7a45"]
    bunting = obj("Bunting", (0, 3.1, 1.5), active=False, comps=[
        {"type": "EnableOnEnable", "ToEnable": [f"{p}/BuntingPoles"]},
        {"type": "DisableOnEnable", "ToDisable": [f"{p}/Pigeons"]},
        {"type": "RotationToandFro", "Rotation": [0, 0, 3], "AnimationTime": 1.6}], children=[
        box("Line", (0, 0, 0), (3.0, 0.03, 0.03), "#f4f4f8", shadows=False)] + [
        box(f"Flag{i}", (-1.25 + i * 0.5, -0.2, 0), (0.3, 0.35, 0.02), c, shadows=False)
        for i, c in enumerate(flag_colours)])
    poles = obj("BuntingPoles", active=False, children=[
        cyl("PoleW", (-1.55, 0, 1.5), 0.05, 3.2, "#f4f4f8"), cyl("PoleE", (1.55, 0, 1.5), 0.05, 3.2, "#f4f4f8")])
    pigeons = obj("Pigeons", (0.3, 0, 1.2), children=[
        sphere(f"Pigeon{i}", (x, 0.12, z), (0.18, 0.2, 0.28), "#8a8f99") for i, (x, z) in
        enumerate([(-0.4, 0), (0.2, 0.5), (0.5, -0.3)])])
    through_gate = obj("ThroughGate", (0, 1, 0.6), layer="Trigger", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2, 0.8]},
        {"type": "setActiveOnTriggerEnter", "objectsToSet": [f"{p}/Bunting"], "active": True}])
    ducks = obj("Ducks", (3.5, 0.14, 18.5), comps=[
        # Left visible in the level data so they can be placed on the pond; hidden as the level starts.
        {"type": "setActiveOnAwake", "active": False},
        {"type": "RotationToandFro", "Rotation": [0, 40, 0], "AnimationTime": 2.5}], children=[
        obj(f"Duck{i}", (x, 0, z), children=[
            sphere("Body", (0, 0.1, 0), (0.34, 0.24, 0.44), "#ffd21f"),
            sphere("Head", (0, 0.28, 0.16), 0.18, "#ffd21f"),
            sphere("Beak", (0, 0.27, 0.27), (0.08, 0.05, 0.1), "#ff7a45")])
        for i, (x, z) in enumerate([(-1.8, 1.2), (-1.2, 1.9), (1.9, -1.0)])])
    spray = obj("FountainSpray", (3.5, 1.4, 18.5), active=False, children=[
        cyl("Jet", (0, 0, 0), 0.07, 1.2, "#bfe6ff", emission="#204060"),
        sphere("Splash", (0, 1.2, 0), (0.5, 0.25, 0.5), "#bfe6ff", emission="#204060")])
    wakers = obj("ParkWakesUp", comps=[
        {"type": "EnableAfterDelay", "Objects": [f"{p}/Ducks"], "Delay": 3},
        {"type": "EnableWhenAllEnable", "ToCheck": [f"{p}/Ducks", f"{p}/Bunting"], "ToEnable": [f"{p}/FountainSpray"],
         "SelfDestructAfter": True}])
    butterfly = obj("Butterfly", (1.35, 1.5, -2.6), comps=[
        {"type": "RotationToandFro", "Rotation": [0, 0, 35], "AnimationTime": 0.25}], children=[
        box("WingL", (-0.09, 0, 0), (0.16, 0.02, 0.12), "#ff5e8a", shadows=False),
        box("WingR", (0.09, 0, 0), (0.16, 0.02, 0.12), "#ff5e8a", shadows=False)])
    brush = obj("ButterflyHop", (0.9, 1, -2.6), layer="Trigger", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2, 1.2]},
        {"type": "setParentOnTriggerEnter", "parentObject": f"{p}/Butterfly", "parentTo": "Player"}])
    vendor = obj("IceCreamMan", (9.2, 0, 3.0), (0, 200, 0), prefab="Humanoid", comps=[
        {"type": "Animator", "controller": "LookLeft"},
        {"type": "SetState", "Anim": f"{p}/IceCreamMan", "Delay": 4, "Duration": 2.5}])
    return obj(name, children=[bunting, poles, pigeons, through_gate, ducks, spray, wakers, butterfly, brush, vendor])


def level0():
    lv = Level(0, "balloon")  # "The Balloon Surprise"
    lv.info.update(sliderType=0, isBalloonBurstLevel=True)
    grass, gravel = "#79b35a", "#d8c9a3"
    lv.set = [
        ground("Grass", -16, -10, 16, 26, grass),
        block("Path", -1.3, 0, -10, 1.3, 0.02, 20, gravel, shadows=False),
        block("PathCross", -14, 0, 11.6, 14, 0.02, 13.6, gravel, shadows=False),
        obj("Pond", (3.5, 0, 18.5), children=[
            disc("Rim", (0, 0, 0), 4.2, "#b9b1a0", thickness=0.12),
            disc("Water", (0, 0.02, 0), 3.8, "#4c9bd6", thickness=0.12, emission="#0b2a44"),
            invisible_wall("Stop", -3.6, 0, -3.6, 3.6, 2, 3.6)]),
        obj("Fountain", (3.5, 0, 18.5), children=[
            cyl("Column", (0, 0, 0), 0.3, 1.4, "#d0cabc"), cyl("Bowl", (0, 1.2, 0), 0.9, 0.2, "#d0cabc")]),
        fence_x("FenceW", -15.8, -10, 26), fence_x("FenceE", 15.8, -10, 26),
        fence_z("FenceS", -9.8, -16, 16), fence_z("FenceN", 25.8, -16, 16),
        obj("Tree1", (-6.5, 0, -4), prefab="PropTree"), obj("Tree2", (6.5, 0, -2), prefab="PropTree"),
        obj("Tree3", (-9, 0, 6), prefab="PropTree"), obj("Tree4", (9, 0, 7), prefab="PropTree"),
        obj("Tree5", (-11, 0, 18), prefab="PropTree"), obj("Tree6", (11.5, 0, 20), prefab="PropTree"),
        obj("Tree7", (-4, 0, 22), prefab="PropTree"), obj("Tree8", (12, 0, -7), prefab="PropTree"),
        obj("Bench1", (-3.2, 0, 16), (0, 90, 0), prefab="PropBench"),
        obj("Bench2", (6.8, 0, 12.6), (0, 180, 0), prefab="PropBench"),
        obj("Bench3", (2.6, 0, -1), (0, -90, 0), prefab="PropBench"),
        obj("Lamp1", (1.8, 0, -1.2), prefab="PropLampPost"), obj("Lamp2", (-1.8, 0, 14.5), (0, 180, 0), prefab="PropLampPost"),
        flower_bed("Flowers1", (-4.5, 0, 9.5)), flower_bed("Flowers2", (5.5, 0, 5.5)),
        obj("Bush1", (-7.5, 0, 12), prefab="PropBush"), obj("Bush2", (8, 0, 15.5), prefab="PropBush"),
        # The balloon seller's cart, where the balloon waits.
        obj("BalloonCart", (-6.6, 0, 0.5), (0, 90, 0), children=[
            box("Cart", (0, 0.7, 0), (1.6, 0.7, 0.9), "#f2f2f2", collide=True),
            box("Stripe", (0, 0.9, 0.46), (1.6, 0.2, 0.02), "#e8262b"),
            shape("WheelL", "Cylinder", (-0.6, 0.25, 0.5), (0.5, 0.05, 0.5), "#333333", rot=(90, 0, 0)),
            shape("WheelR", "Cylinder", (0.6, 0.25, 0.5), (0.5, 0.05, 0.5), "#333333", rot=(90, 0, 0)),
            shape("Pole", "Cylinder", (0, 1.6, 0), (0.05, 0.6, 0.05), "#777777"),
            sphere("B1", (-0.3, 2.5, 0.1), (0.5, 0.6, 0.5), "#ffcf56"),
            sphere("B2", (0.25, 2.6, -0.1), (0.5, 0.6, 0.5), "#4cc9f0"),
            sphere("B3", (0.0, 2.9, 0.15), (0.5, 0.6, 0.5), "#9b5de5"),
            sphere("B4", (0.4, 2.3, 0.25), (0.5, 0.6, 0.5), "#f15bb5")]),
        park_gate("ParkGate", (0, 0, -2.6)),
        park_life("ParkLife"),
        block("Kiosk", 9.65, 0, -1.2, 12.6, 2.9, 2.2, "#d7c7a8", collide=True),
        block("KioskRoof", 9.4, 2.9, -1.5, 12.9, 3.15, 2.5, "#b5533c"),
    ]
    lv.door = ("prank", (9.6, 0, 0.5), -90)
    lv.items = [("Balloon", (-4.6, 0, 0.6), 90)]
    lv.start = ((0, 0, -5.0), 0)
    lv.zone = (0, 0, 5.0)
    lv.prank = ((0, 0, 5.0), 0)
    lv.opponent = {"pos": (-7.5, 0, 14.5), "yaw": 120, "controller": "OpponentBalloon",
                   "path": [(-7.5, 0, 14.5), (-4.0, 0, 9.0), (0, 0, 8.2), (0, 0, 10.0)], "speed": 1.55}
    lv.walk_cam_back = (4.4, 2.7)
    # From behind the player's left: Bongo's walk from the far lawn past the flowers to the path
    # stays clear of the player and the balloon in the right hand (which hid him from the right),
    # and he stands beside the player, not behind, when the player walks up to him.
    lv.prank_cam = ((-4.6, 2.6, 1.2), (-0.8, 1.0, 9.2))
    lv.on_start = [stage_light()]
    lv.extra = [prank_tutorial()]
    lv.intro = ["Bongo the clown is out for a stroll in the park.",
                "Get a balloon from the cart, then wait on the green circle by the path."]
    lv.main_objective = "Get a balloon, then stand on the green circle."
    return lv


# ---------------------------------------------------------------------------------------------
# 1 and 7: lift lobbies. The lift doors sit in the back wall at z = 8.5; the cabin (shared) behind.

def lobby(lv, floor_colour, wall_colour, accent, decor):
    lv.set = [
        ground("Floor", -8.3, 8.4, 8.3, 24.3, floor_colour),
        wall_z_with_gap("BackWall", 8.55, -8.3, 8.3, -1.15, 1.15, 4.2, wall_colour),
        wall_x("WallW", -8.15, 8.4, 24.3, 4.2, wall_colour), wall_x("WallE", 8.15, 8.4, 24.3, 4.2, wall_colour),
        wall_z_with_gap("FrontWall", 24.15, -8.3, 8.3, -1.6, 1.6, 4.2, wall_colour, lintel=2.8),
        invisible_wall("EntranceStop", -1.6, 0, 24.0, 1.6, 3, 24.4),
        # Keeps the player out of the lift shaft while the doors are shut.
        invisible_wall("LiftStop", -1.2, 0, 8.2, 1.2, 3, 8.6),
        ceiling("Ceiling", -8.3, 8.4, 8.3, 24.3, 4.2, "#eeeeea", lights=[(-4, 12), (4, 12), (-4, 18), (4, 18), (0, 15)]),
        box("FloorSign", (0, 2.95, 8.74), (1.0, 0.36, 0.06), "#15171b", children=[
            box("Digits", (0, 0, 0.6), (0.7, 0.6, 0.4), accent, emission=accent)]),
        box("CallPanel", (1.55, 1.2, 8.74), (0.22, 0.4, 0.04), "#c9ced6", children=[
            sphere("Up", (0, 0.2, 0.8), (0.35, 0.2, 0.6), "#fff6d0", emission="#a08030"),
            sphere("Down", (0, -0.2, 0.8), (0.35, 0.2, 0.6), "#fff6d0", emission="#a08030")]),
        # A second lift beside the first, for the look of a lift bank.
        obj("SecondLift", (-3.6, 0, 8.76), prefab="ElevatorDoor", tag="Untagged"),
        box("SecondSign", (-3.6, 2.95, 8.74), (1.0, 0.36, 0.06), "#15171b"),
        obj("Plant1", (-7.3, 0, 9.4), prefab="PropPottedPlant"), obj("Plant2", (7.3, 0, 9.4), prefab="PropPottedPlant"),
        obj("Plant3", (-7.3, 0, 23.3), prefab="PropPottedPlant"), obj("Plant4", (7.3, 0, 23.3), prefab="PropPottedPlant"),
        point_light("LightBack", (0, 3.6, 11.5), "#fff6e4", 0.9, 12),
        point_light("LightFront", (0, 3.6, 19.5), "#fff6e4", 0.7, 12),
        window_row("Windows", 24.0, -7.6, -2.2, 0.8, 3.4, 2, "#d8d2c4", "#8fc3e8", -1),
        window_row("Windows2", 24.0, 2.2, 7.6, 0.8, 3.4, 2, "#d8d2c4", "#8fc3e8", -1),
    ] + decor
    lv.door = ("lift", (0, 0, 8.5), 0)
    lv.look = look("Look", **INDOOR)


def lift_level(n, start_floor, clown_floor):
    lv = Level(n, "lift")
    lv.info.update(currentLiftFloor=start_floor, clownStandingFloor=clown_floor, sliderType=0 if n == 1 else 1,
                   liftStayingTime=5, isLiftLevel=True)
    lv.zone = (0, 0, 9.8)
    lv.prank = ((0, 0, 7.6), 0)
    lv.start = ((0, 0, 20.5), 180)
    lv.walk_cam_back = (3.6, 2.7)
    lv.prank_cam = ((0.95, 2.25, 5.85), (-0.25, 1.05, 10.0))
    lv.opponent = {"pos": STAGE, "yaw": 180, "hidden": True, "path": [STAGE, (0, 0, 10.5)], "speed": 1.0}
    lv.on_start = [stage_light((0, 3.4, 11.0))]
    return lv


def level1():
    lv = lift_level(1, 1, 4)  # "Going Up"
    lobby(lv, "#a9a49b", "#dcd8cf", "#ff9a3c", [
        obj("Desk", (5.4, 0, 17.5), children=[
            block("Counter", -1.6, 0, -0.45, 1.6, 1.1, 0.45, "#5b6b7f", collide=True),
            block("Top", -1.7, 1.1, -0.55, 1.7, 1.16, 0.55, "#f0ece4"),
            block("Logo", -0.6, 0.45, -0.47, 0.6, 0.75, -0.45, "#ff9a3c", emission="#6a3a10")]),
        obj("Sofa1", (-6.9, 0, 16), (0, 90, 0), prefab="PropSofa"),
        box("Table", (-5.6, 0.25, 16), (0.8, 0.5, 1.4), "#3d3f45", collide=True),
        rug("Rug", (-5.8, 0, 16), (3.2, 4.6), "#3d5a80", "#293d57"),
    ])
    lv.items = [("Bat", (4.6, 0, 12.6), 0)]
    lv.intro = ["Bongo the clown works upstairs in this office tower.",
                "Grab the bat by the desk and take the lift to his floor."]
    lv.main_objective = "Grab the bat, then call the lift."
    return lv


def level7():
    lv = lift_level(7, 9, 6)  # "Going Down"
    lobby(lv, "#7a2531", "#e7d8bd", "#ffd166", [
        block("WainscotW", -8.0, 0, 8.7, -7.95, 1.1, 24.0, "#6b4a2f"),
        block("WainscotE", 7.95, 0, 8.7, 8.0, 1.1, 24.0, "#6b4a2f"),
        obj("Sofa1", (-6.9, 0, 14), (0, 90, 0), prefab="PropSofa", overrides={
            "PropSofa/Seat": {"components": [{"type": "MeshRenderer", "color": "#8c2f39"}]},
            "PropSofa/Back": {"components": [{"type": "MeshRenderer", "color": "#8c2f39"}]}}),
        obj("Sofa2", (6.9, 0, 19), (0, -90, 0), prefab="PropSofa", overrides={
            "PropSofa/Seat": {"components": [{"type": "MeshRenderer", "color": "#8c2f39"}]},
            "PropSofa/Back": {"components": [{"type": "MeshRenderer", "color": "#8c2f39"}]}}),
        obj("Chandelier", (0, 3.4, 16), children=[
            cyl("Chain", (0, 0.3, 0), 0.03, 0.5, "#c9a227"),
            sphere("Crown", (0, 0, 0), (1.2, 0.4, 1.2), "#f3e3a1", emission="#8c7a30"),
            point_light("Glow", (0, -0.3, 0), "#ffe6b0", 1.0, 10)]),
        box("Luggage", (6.8, 0.4, 11.0), (0.6, 0.8, 0.4), "#2a9d8f", collide=True),
        box("Luggage2", (6.2, 0.3, 11.2), (0.5, 0.6, 0.35), "#e9c46a", collide=True),
    ])
    lv.items = [("Hammer", (-4.6, 0, 13.2), 0), ("Axe", (4.4, 0, 15.2), 0)]
    lv.intro = ["This hotel's lift only goes down from the penthouse.",
                "Bongo is checking in a few floors below.",
                "Collect the hammer and the axe, then ride down to him."]
    lv.main_objective = "Collect both props, then call the lift."
    return lv


# ---------------------------------------------------------------------------------------------
# 2: hide yourself in the alley

def level2():
    lv = Level(2, "hide")  # "Hide and Boo"
    lv.info.update(sliderType=1, isHideYourselfLevel=True)
    brick, brick2 = "#9b4a3c", "#8a4034"
    lv.set = [
        ground("Asphalt", -4.2, -9.5, 4.2, 30, "#4a4c52"),
        block("Gutter", -0.2, 0, -9.5, 0.2, 0.01, 30, "#3a3b40", shadows=False),
        wall_x("WallW", -4.2, -9.5, 27, 7, brick), wall_x("WallE", 4.2, -9.5, 27, 7, brick2),
        wall_z("Fence", -9.4, -4.2, 4.2, 2.6, "#7d848c", thickness=0.1),
        window_column("WinW", -4.05, -6, 24, 3.6, 5.0, 6, "#5b5048", "#5c7388", 1),
        window_column("WinE", 4.05, -6, 24, 3.6, 5.0, 6, "#5b5048", "#5c7388", -1),
        box("FireEscape", (3.7, 3.4, 4.0), (0.8, 0.08, 3.0), "#2f3337"),
        box("FireEscape2", (3.7, 5.6, 4.0), (0.8, 0.08, 3.0), "#2f3337"),
        box("Ladder", (3.35, 4.5, 5.4), (0.05, 2.2, 0.5), "#2f3337"),
        obj("Dumpster", (3.1, 0, 4.2), children=[
            block("Bin", -0.6, 0, -1.0, 0.6, 1.3, 1.0, "#2f6b4f", collide=True),
            block("Lid", -0.65, 1.3, -1.05, 0.65, 1.4, 1.05, "#245a41")]),
        obj("Dumpster2", (-3.1, 0, 16.5), children=[
            block("Bin", -0.6, 0, -1.0, 0.6, 1.3, 1.0, "#2e5d8a", collide=True),
            block("Lid", -0.65, 1.3, -1.05, 0.65, 1.4, 1.05, "#274f75")]),
        # The hiding place: a stack of crates beside the spot where Bongo stops.
        obj("CrateA", (-2.2, 0, 9.7), prefab="PropCrate"),
        obj("CrateB", (-3.25, 0, 9.7), prefab="PropCrate"),
        obj("CrateC", (-2.7, 1.0, 9.7), (0, 15, 0), prefab="PropCrate"),
        obj("CrateD", (3.2, 0, 12.6), (0, 20, 0), prefab="PropCrate"),
        sphere("Bag1", (2.6, 0.35, 2.6), (0.8, 0.7, 0.7), "#1d1d22"),
        sphere("Bag2", (2.4, 0.3, 6.3), (0.7, 0.6, 0.7), "#1d1d22"),
        sphere("Bag3", (-3.4, 0.3, 14.8), (0.7, 0.6, 0.7), "#1d1d22"),
        shape("Pipe1", "Cylinder", (-3.95, 3.5, 3.0), (0.14, 3.5, 0.14), "#6d7780"),
        shape("Pipe2", "Cylinder", (3.95, 3.5, 19.0), (0.14, 3.5, 0.14), "#6d7780"),
        box("Graffiti1", (-4.03, 1.5, 5.5), (0.02, 1.4, 2.6), "#f15bb5", emission="#3a0f2a"),
        box("Graffiti2", (4.03, 1.7, 13.0), (0.02, 1.2, 2.0), "#00bbf9", emission="#0a2a3a"),
        obj("Lamp", (-3.8, 3.8, 8.0), children=[
            box("Arm", (0.3, 0, 0), (0.6, 0.06, 0.06), "#2f3337"),
            sphere("Bulb", (0.6, -0.1, 0), (0.3, 0.2, 0.3), "#fff4c2", emission="#b8a060"),
            point_light("Glow", (0.6, -0.4, 0), "#ffe0a0", 0.8, 8)]),
        # The street beyond the alley's end.
        block("Street", -20, -0.02, 27, 20, 0.0, 40, "#55585e"),
        building("Opposite", -12, 33, 12, 40, 14, "#b9a58a", "-z"),
    ]
    lv.door = ("prank", (-4.0, 0, 20.5), 90)
    lv.items = [("Axe", (2.6, 0, 0.8), 0)]
    lv.start = ((0, 0, -6.0), 0)
    lv.zone = (-1.9, 0, 8.0)
    lv.prank = ((-1.9, 0, 8.0), 45)
    # Close enough to be on his spot when the prank window opens, 2.5 s after the last OK.
    lv.opponent = {"pos": (0.4, 0, 14.3), "yaw": 180, "path": [(0.4, 0, 14.3), (0.3, 0, 13.0), (0, 0, 10.0)],
                   "speed": 1.95}
    lv.walk_cam_back = (3.2, 2.7)
    lv.prank_cam = ((-3.4, 2.2, 5.0), (-0.3, 1.1, 10.2))
    lv.on_start = [stage_light((0, 3.0, 8.5), "#ffe0a0")]
    lv.intro = ["Bongo takes this alley home every evening.",
                "Pick up the axe, then hide behind the crates near the lamp."]
    lv.main_objective = "Pick up the axe, then hide behind the crates."
    lv.look = look("Look", sky_top="#3f5f8a", horizon="#e0b48a", ground_colour="#6a6258", ambient="#6a6670",
                   fog_colour="#c8a98c", fog_start=25, fog_end=90)
    return lv


# ---------------------------------------------------------------------------------------------
# 3: still point at the bus stop, Bongo walks up

def level3():
    lv = Level(3, "still")  # "Bus Stop Bonk"
    lv.info.update(sliderType=1, isStillPointLevel=True)
    lv.set = [
        # The pavement is level with the stage; the road lies a kerb lower.
        sidewalk("Sidewalk", -4.0, -10, 2.6, 28, height=0.0),
        block("Curb", 2.5, -0.3, -10, 2.7, 0.01, 28, "#d8d4cc", collide=True),
        road_z("Road", 2.7, 13.0, -10, 28, lane_x=7.85, top=-0.15),
        building("Shops", -12, -10, -4.0, 28, 9, "#d9b38c", "+x"),
        obj("Awning", (-3.6, 2.9, 2.0), children=[
            box("Cloth", (0, 0, 0), (1.2, 0.08, 5.0), "#2a9d8f", rot=(0, 0, -14)),
            box("Cloth2", (0, 0, 10.0), (1.2, 0.08, 5.0), "#e76f51", rot=(0, 0, -14))]),
        obj("Shelter", (-2.2, 0, 5.5), children=[
            block("Back", -1.3, 0, -0.05, 1.3, 2.4, 0.05, "#a9d6e5", collide=True, rot=None),
            block("Roof", -1.4, 2.4, -0.8, 1.4, 2.5, 0.8, "#30353b"),
            block("PostL", -1.35, 0, 0.7, -1.25, 2.4, 0.8, "#30353b"),
            block("PostR", 1.25, 0, 0.7, 1.35, 2.4, 0.8, "#30353b"),
            block("Bench", -1.0, 0.4, 0.1, 1.0, 0.48, 0.5, "#9c6b3f"),
            block("Ad", 1.28, 0.6, -0.7, 1.32, 2.0, 0.7, "#ffcf56", emission="#5a4a10")]),
        obj("BusSign", (1.9, 0, 10.6), children=[
            cyl("Pole", (0, 0, 0), 0.05, 2.6, "#30353b"),
            box("Plate", (0, 2.6, 0), (0.06, 0.55, 0.55), "#1f6fd1", emission="#0a2a5a"),
            disc("Badge", (0.04, 2.6, 0), 0.2, "#ffffff", rot=(0, 0, 90))]),
        obj("Tree1", (1.8, 0, -4), prefab="PropTree"), obj("Tree2", (1.8, 0, 18), prefab="PropTree"),
        obj("Lamp1", (2.1, 0, 3.0), (0, -90, 0), prefab="PropLampPost"),
        obj("Lamp2", (2.1, 0, 15.0), (0, -90, 0), prefab="PropLampPost"),
        obj("Bin", (-3.3, 0, 12.4), children=[cyl("Can", (0, 0, 0), 0.3, 0.9, "#3f8f3a", collide=True)]),
        obj("Parked1", (4.4, -0.15, -3.0), prefab="PropCar"),
        obj("Parked2", (11.2, -0.15, 20.0), (0, 180, 0), prefab="PropCar", overrides={
            "PropCar/Body": {"components": [{"type": "MeshRenderer", "color": "#d64545"}]},
            "PropCar/Cabin": {"components": [{"type": "MeshRenderer", "color": "#d64545"}]}}),
        obj("Bus", (5.3, -0.15, 24.5), children=[
            block("Body", -1.3, 0.3, -5.5, 1.3, 3.2, 5.5, "#f2b134", collide=True),
            block("Windows", -1.32, 1.9, -5.0, 1.32, 2.8, 4.6, "#9fc6e8"),
            block("Stripe", -1.32, 1.1, -5.5, 1.32, 1.3, 5.5, "#d64545")]),
        invisible_wall("EndS", -4, 0, -10.2, 2.6, 3, -9.8), invisible_wall("EndN", -4, 0, 27.8, 2.6, 3, 28.2),
        invisible_wall("RoadStop", 2.55, 0, -10, 2.75, 3, 28),
    ]
    lv.door = ("prank", (-3.96, 0, 16.0), 90)
    lv.items = [("Hammer", (-1.2, 0, 0.4), 90)]
    lv.start = ((0.2, 0, -5.0), 0)
    lv.zone = (0.2, 0, 7.6)
    lv.prank = ((0.2, 0, 7.6), 0)
    # The last steps come straight at the shelter, so Bongo stops facing the player and a bonk
    # lays him down where every stage level does, on the blood pool.
    lv.opponent = {"pos": (-0.4, 0, 14.5), "yaw": 180,
                   "path": [(-0.4, 0, 14.5), (-0.4, 0, 13.0), (0, 0, 11.2), (0, 0, 10.0)], "speed": 2.0}
    lv.walk_cam_back = (4.4, 2.7)
    lv.prank_cam = ((-2.6, 2.2, 5.6), (0.5, 1.1, 10.0))
    lv.on_start = [stage_light((0.5, 3.0, 8.6))]
    lv.intro = ["Bongo catches the number 9 bus here every morning.",
                "Get the squeaky hammer and wait by the bus shelter. Don't move!"]
    lv.main_objective = "Get the hammer, then wait by the shelter."
    return lv


# ---------------------------------------------------------------------------------------------
# 4: throw from the building (the player on the roof, Bongo on a bench below)

ROOF = 9.0


def throw_rig(name, child, at, pitch, scale, clip, visual, active=True, extra=None):
    """A frame for a thrown object: the throw clip's path, turned down by `pitch` and stretched by
    `scale`, so that the slowed clip brings it down onto the bench. The visual is scaled back."""
    s = 1.0 / scale
    inner = obj(child, comps=[{"type": "Animation", "clip": clip, "playAutomatically": False}] + (extra or []),
                active=active, children=[obj("Visual", (0, 0, 0), (-pitch, 0, 0), (s, s, s), children=visual)])
    return obj(name, at, (pitch, 0, 0), (scale, scale, scale), children=[inner])


def mannequin():
    c, j = "#e9a13b", "#c47f22"
    return [
        box("Torso", (0, 0.55, 0), (0.42, 0.55, 0.24), c),
        sphere("Head", (0, 1.02, 0), 0.3, c),
        box("Face", (0, 1.04, 0.14), (0.16, 0.05, 0.02), "#1b1b1f"),
        box("LegL", (-0.11, 0.05, 0), (0.14, 0.6, 0.16), j),
        box("LegR", (0.11, 0.05, 0), (0.14, 0.6, 0.16), j),
        box("ArmL", (-0.3, 0.55, 0), (0.12, 0.5, 0.14), j, rot=(0, 0, 12)),
        box("ArmR", (0.3, 0.55, 0), (0.12, 0.5, 0.14), j, rot=(0, 0, -12)),
    ]


def level4():
    lv = Level(4, "throw")  # "Special Delivery"
    lv.info.update(sliderType=1, isThrowFromBuildingLevel=True)
    y = ROOF
    facade = "#c9b79c"
    lv.set = [
        ground("Plaza", -24, 4.2, 24, 36, "#9d998f"),
        road_x("Street", 16, 24, -24, 24, lanes_at=(20,)),
        # The building the player stands on.
        block("Building", -7.5, 0, -10, 7.5, y, 4.2, facade, collide=True),
        window_row("WinF0", 4.2, -7, 7, 1.0, 2.4, 6, "#e9e4da", "#7fa9c9"),
        window_row("WinF1", 4.2, -7, 7, 4.0, 5.4, 6, "#e9e4da", "#7fa9c9"),
        window_row("WinF2", 4.2, -7, 7, 6.8, 8.2, 6, "#e9e4da", "#7fa9c9"),
        block("RoofDeck", -7.5, y, -10, 7.5, y + 0.05, 4.2, "#6c6f75", collide=True),
        block("ParapetN", -7.5, y, 3.95, 7.5, y + 0.55, 4.25, "#b5a48a", collide=True),
        block("ParapetS", -7.5, y, -10.0, 7.5, y + 0.55, -9.7, "#b5a48a", collide=True),
        block("ParapetW", -7.5, y, -10, -7.2, y + 0.55, 4.2, "#b5a48a", collide=True),
        block("ParapetE", 7.2, y, -10, 7.5, y + 0.55, 4.2, "#b5a48a", collide=True),
        invisible_wall("EdgeStop", -7.5, y, 3.9, 7.5, y + 2.5, 4.3),
        obj("Stairs", (4.6, y, -7.4), children=[
            block("Hut", -1.6, 0, -1.4, 1.6, 2.7, 1.4, "#a99a84", collide=True),
            block("Cap", -1.7, 2.7, -1.5, 1.7, 2.85, 1.5, "#6c6f75")]),
        obj("Tank", (-4.8, y, -7.2), children=[
            cyl("Barrel", (0, 1.0, 0), 1.0, 1.8, "#8d6e52", collide=True),
            cone("Lid", (0, 2.8, 0), 1.05, 0.5, "#6b4a2f"),
            block("Legs", -0.8, 0, -0.8, 0.8, 1.0, 0.8, "#3f4347")]),
        block("AC1", 3.2, y, -2.5, 4.6, y + 1.0, -1.2, "#c9ced6", collide=True),
        block("AC2", 5.2, y, 0.2, 6.6, y + 1.0, 1.5, "#c9ced6", collide=True),
        cyl("Fan1", (3.9, y + 1.0, -1.85), 0.45, 0.05, "#6d7780"),
        cyl("Antenna", (-6.3, y, 2.8), 0.05, 3.5, "#6d7780"),
        box("Skylight", (-2.5, y + 0.2, -4.5), (2.0, 0.4, 1.4), "#9fc6e8"),
        # Down on the plaza: Bongo's bench, lamps, trees, the street and the buildings across it.
        obj("Bench", (0, 0, 10.15), (0, 180, 0), prefab="PropBench"),
        obj("Lamp1", (-4.5, 0, 11.5), (0, 180, 0), prefab="PropLampPost"),
        obj("Lamp2", (4.5, 0, 11.5), (0, 180, 0), prefab="PropLampPost"),
        obj("Tree1", (-9.5, 0, 10), prefab="PropTree"), obj("Tree2", (9.5, 0, 10), prefab="PropTree"),
        flower_bed("Flowers", (-4.5, 0, 7.5)), flower_bed("Flowers2", (4.5, 0, 7.5)),
        obj("Parked1", (-9, 0, 18), (0, 90, 0), prefab="PropCar"),
        obj("Parked2", (8, 0, 22), (0, -90, 0), prefab="PropCar", overrides={
            "PropCar/Body": {"components": [{"type": "MeshRenderer", "color": "#3f8f3a"}]},
            "PropCar/Cabin": {"components": [{"type": "MeshRenderer", "color": "#3f8f3a"}]}}),
        building("Across1", -24, 25, -6, 32, 15, "#a6b0bc", "-z"),
        building("Across2", -5, 25, 8, 32, 21, "#c2b8a3", "-z"),
        building("Across3", 9, 25, 24, 32, 12, "#b9a58a", "-z"),
        building("SideW", -24, -10, -9, 4, 12, "#b5a48a", "+x"),
        building("SideE", 9, -10, 24, 4, 14, "#a6b0bc", "-x"),
    ]
    top = y + 0.05  # the roof deck's surface
    lv.door = ("prank", (4.6, top, -5.97), 0)
    lv.items = [("Hammer", (-3.6, top, -2.4), 0)]
    lv.start = ((0, top, -7.0), 0)
    lv.zone = (0, top, 3.0)
    lv.prank = ((0, top, 3.0), 0)
    lv.opponent = {"pos": STAGE, "yaw": 180, "path": [STAGE, (0, 0, 10.4)], "speed": 1.0}
    lv.walk_cam_back = (2.6, 2.7)
    # Over the player's shoulder and down past the parapet to the bench.
    lv.prank_cam = ((2.6, y + 4.3, 1.4), (-0.3, 1.2, 10.2))
    lv.scene_view = ((6.8, 1.9, 18.0), (0, 4.6, 6.0), None)
    # The dummy stands on the parapet beside the player; the hammer lies next to it.
    dummy_at = (0.0, y + 1.3, 4.1)
    hammer_at = (0.8, y + 1.1, 4.1)
    # Where the slowed throw clip is 3 s in: (0, 0.4, 3.1) of its own path, for the dummy.
    pitch, scale = 63.7, 3.46
    lv.extra = [
        throw_rig("ThrowRig", "DummyBody", dummy_at, pitch, scale, "throwBody",
                  [obj("Mannequin", (0, -0.5, 0), children=mannequin())],
                  extra=[{"type": "DisappearDummyBody"}]),
        throw_rig("HammerRig", "Hammer", hammer_at, 40, 3.3, "throwHam", [
            shape("Handle", "Cylinder", (0, 0, 0), (0.08, 0.3, 0.08), "#b9833f", rot=(0, 0, 90)),
            box("Head", (0.32, 0, 0), (0.16, 0.16, 0.36), "#5d6670")], active=False),
    ]
    lv.on_start = [stage_light((0, 3.5, 9.0))]
    lv.intro = ["Bongo eats his lunch on the bench below this roof every day.",
                "Take the hammer to the edge. The crash-test dummy is already up there."]
    lv.main_objective = "Take the hammer to the edge of the roof."
    return lv


# ---------------------------------------------------------------------------------------------
# 5: car crushing at the crossing

def level5():
    lv = Level(5, "car")  # "Crossing Guard"
    lv.info.update(sliderType=1, isCarCrushingLevel=True)
    lv.set = [
        sidewalk("NearWalk", -30, 2.6, 24, 7.0),
        block("NearCurb", -30, -0.3, 6.9, 24, 0.16, 7.1, "#d8d4cc", collide=True),
        road_x("Road", 7.0, 13.0, -30, 24, lanes_at=(10.0,), crossing_at=0.0),
        sidewalk("FarWalk", -30, 13.0, 24, 18.5),
        block("FarCurb", -30, -0.3, 12.9, 24, 0.16, 13.1, "#d8d4cc", collide=True),
        building("NearShops", -30, -4, 24, 2.6, 10, "#d9b38c", "+z"),
        building("FarShops", -30, 18.5, 24, 26, 13, "#a6b0bc", "-z"),
        obj("Light1", (-1.9, 0, 6.7), children=[
            cyl("Pole", (0, 0, 0), 0.07, 3.0, "#30353b"),
            box("Head", (0, 3.2, 0), (0.3, 0.8, 0.3), "#1b1b1f"),
            sphere("Red", (0, 3.45, 0.16), 0.16, "#ff3b30", emission="#801a15"),
            sphere("Green", (0, 2.95, 0.16), 0.16, "#284d2f")]),
        obj("Light2", (1.9, 0, 13.3), (0, 180, 0), children=[
            cyl("Pole", (0, 0, 0), 0.07, 3.0, "#30353b"),
            box("Head", (0, 3.2, 0), (0.3, 0.8, 0.3), "#1b1b1f"),
            sphere("Red", (0, 3.45, 0.16), 0.16, "#ff3b30", emission="#801a15"),
            sphere("Green", (0, 2.95, 0.16), 0.16, "#284d2f")]),
        obj("Lamp1", (-10, 0, 6.6), (0, 0, 0), prefab="PropLampPost"),
        obj("Lamp2", (10, 0, 6.6), (0, 0, 0), prefab="PropLampPost"),
        obj("Tree1", (-17, 0, 4.8), prefab="PropTree"), obj("Tree2", (6, 0, 15.8), prefab="PropTree"),
        obj("Tree3", (-8, 0, 15.8), prefab="PropTree"),
        obj("Bench", (-8.0, 0, 3.6), prefab="PropBench"),
        obj("Cone1", (-12.5, 0, 7.7), prefab="PropTrafficCone"),
        obj("Parked", (14, 0, 8.4), (0, -90, 0), prefab="PropCar", overrides={
            "PropCar/Body": {"components": [{"type": "MeshRenderer", "color": "#f2b134"}]},
            "PropCar/Cabin": {"components": [{"type": "MeshRenderer", "color": "#f2b134"}]}}),
        invisible_wall("EndW", -30.2, 0, 2.6, -29.8, 3, 7), invisible_wall("EndE", 23.8, 0, 2.6, 24.2, 3, 7),
        invisible_wall("CurbStop", -30, 0, 6.95, 24, 3, 7.15),
    ]
    lv.door = ("prank", (10.0, 0, 2.64), 0)
    # The car: parked in the lane, front to the crossing. Its drive (2.1 s of 6 m/s) ends with its
    # bumper at the stage.
    car_at = (-14.5, 0, 10.0)
    lv.extra = [obj("Car", car_at, (0, 90, 0), prefab="PropCar", tag="car", comps=[
        {"type": "Animator", "controller": "Car", "applyRootMotion": True}], overrides={
            "PropCar/Body": {"components": [{"type": "MeshRenderer", "color": "#d64545"}]},
            "PropCar/Cabin": {"components": [{"type": "MeshRenderer", "color": "#d64545"}]}}, children=[
        obj("Headlights", active=False, children=[
            box("L", (-0.62, 0.8, 2.16), (0.34, 0.18, 0.06), "#fffbe0", emission="#fff2b0", shadows=False),
            box("R", (0.62, 0.8, 2.16), (0.34, 0.18, 0.06), "#fffbe0", emission="#fff2b0", shadows=False),
            obj("Beam", (0, 0.8, 3.2), comps=[{"type": "Light", "lightType": "Spot", "color": "#fff4d0",
                                                "intensity": 1.5, "range": 12, "spotAngle": 50}])]),
        particles("Exhaust", (0.5, 0.35, -2.2), "#9aa0a6c0", rate=14, speed=0.6, size=0.35, end_size=0.9,
                  lifetime=1.6, looping=True, shape_="Cone", angle=15, rot=(0, 180, 0)),
        obj("EngineSound", active=False, comps=[{"type": "AudioSource", "clip": "car_engine", "loop": True,
                                                  "playOnAwake": True, "volume": 0.4, "outputGroup": "Effects"}]),
        obj("WheelClamp", (0, 0, 0), children=[
            box("Clamp", (-0.95, 0.34, 1.3), (0.12, 0.5, 0.5), "#ffd21f"),
            box("Bar", (-0.95, 0.34, 1.3), (0.1, 0.1, 0.9), "#ffd21f")]),
    ])]
    lv.vehicle = {"activate": [lv.path("Car", "Headlights"), lv.path("Car", "Exhaust"), lv.path("Car", "EngineSound")],
                  "deactivate": lv.path("Car", "WheelClamp")}
    kerb = 0.15  # the near pavement's surface; the road (and the stage) are at 0
    lv.items = [("Vehicle", (-8.0, kerb, 5.3), 0)]
    lv.start = ((6.0, kerb, 4.8), -90)
    lv.zone = (-4.6, kerb, 5.6)
    lv.prank = ((-4.6, kerb, 5.6), 20)
    lv.opponent = {"pos": (1.2, 0, 15.6), "yaw": 200,
                   "path": [(1.2, 0, 15.6), (0.3, 0, 13.4), (0, 0, 10.0)], "speed": 1.4}
    lv.walk_cam_back = (4.4, 2.7)
    lv.prank_cam = ((-7.6, 2.3, 3.4), (-1.5, 1.0, 10.0))
    lv.scene_view = ((4.0, 8.0, 5.2), (-5.0, 0.0, 10.0), (0.02, 0.58, 0.3, 0.34))
    lv.on_start = [stage_light((0, 3.5, 8.5))]
    lv.intro = ["Bongo crosses here on his way to the circus.",
                "That red car has a remote key. Find it on the bench and wait by the curb."]
    lv.main_objective = "Find the car key, then wait at the curb."
    return lv


# ---------------------------------------------------------------------------------------------
# 6: the pipe prank at the building site

def level6():
    lv = Level(6, "pipe")  # "Pipe Dream"
    lv.info.update(sliderType=2, isPipePrankLevel=True)
    dirt = "#b99a6b"

    def concrete_pipe(name, pos, yaw=0, length=3.0, radius=0.75):
        return obj(name, pos, (0, yaw, 0), children=[
            shape("Ring", "Cylinder", (0, radius, 0), (radius * 2, length / 2, radius * 2), "#9d978d",
                  rot=(0, 0, 90), collide=True),
            shape("Hole", "Cylinder", (0, radius, 0), (radius * 1.4, length / 2 + 0.01, radius * 1.4), "#5a5650",
                  rot=(0, 0, 90))])

    barrier = lambda name, pos, yaw=0: obj(name, pos, (0, yaw, 0), children=[
        block("Board", -1.0, 0.6, -0.05, 1.0, 0.9, 0.05, "#f4f4f4"),
        block("Stripe", -0.6, 0.6, -0.06, -0.2, 0.9, 0.06, "#d64545"),
        block("Stripe2", 0.2, 0.6, -0.06, 0.6, 0.9, 0.06, "#d64545"),
        block("LegL", -0.9, 0, -0.05, -0.8, 0.6, 0.05, "#30353b"),
        block("LegR", 0.8, 0, -0.05, 0.9, 0.6, 0.05, "#30353b")])
    lv.set = [
        ground("Dirt", -13, -9, 13, 24, dirt),
        block("Gravel", -2, 0, -9, 2, 0.015, 24, "#a78c62", shadows=False),
        fence_x("FenceW", -12.8, -9, 24, "#d8c39a", 1.8), fence_x("FenceE", 12.8, -9, 24, "#d8c39a", 1.8),
        fence_z("FenceS", -8.8, -13, 13, "#d8c39a", 1.8), fence_z("FenceN", 23.8, -13, 13, "#d8c39a", 1.8),
        # The stack Bongo walks past: the player crouches behind it.
        concrete_pipe("PipeA", (-2.6, 0, 8.6), 0),
        concrete_pipe("PipeB", (-4.2, 0, 8.6), 0),
        concrete_pipe("PipeC", (-3.4, 1.3, 8.6), 0),
        concrete_pipe("PipeD", (6.5, 0, 3.5), 90),
        # A half-built block: floor slabs on columns.
        obj("Frame", (7.5, 0, 16), children=[
            block("Slab1", -3.5, 3.0, -4, 3.5, 3.3, 4, "#c9c4b8"),
            block("Slab2", -3.5, 6.3, -4, 3.5, 6.6, 4, "#c9c4b8"),
            block("C1", -3.4, 0, -3.9, -3.0, 6.3, -3.5, "#b8b3aa", collide=True),
            block("C2", 3.0, 0, -3.9, 3.4, 6.3, -3.5, "#b8b3aa", collide=True),
            block("C3", -3.4, 0, 3.5, -3.0, 6.3, 3.9, "#b8b3aa", collide=True),
            block("C4", 3.0, 0, 3.5, 3.4, 6.3, 3.9, "#b8b3aa", collide=True)]),
        obj("Crane", (-8.5, 0, 18), children=[
            block("Mast", -0.4, 0, -0.4, 0.4, 14, 0.4, "#f2b134", collide=True),
            block("Jib", -2.0, 13.6, -0.3, 12.0, 14.2, 0.3, "#f2b134"),
            block("Counter", -3.0, 13.0, -0.6, -1.6, 14.0, 0.6, "#6d7780"),
            block("Cab", 0.4, 12.4, -0.6, 1.6, 13.6, 0.6, "#3f4347")]),
        cone("Sand1", (-8, 0, 2), 2.0, 1.6, "#e3c98f"), cone("Sand2", (8.5, 0, -4.5), 1.6, 1.2, "#e3c98f"),
        obj("Mixer", (9, 0, 7.5), children=[
            shape("Drum", "Cylinder", (0, 1.1, 0), (1.2, 0.7, 1.2), "#e76f51", rot=(0, 0, 60), collide=True),
            block("Stand", -0.6, 0, -0.5, 0.6, 0.6, 0.5, "#3f4347")]),
        barrier("Barrier1", (3.8, 0, -3.0), 20), barrier("Barrier2", (-6.0, 0, 12.5), 80),
        obj("Cone1", (2.2, 0, 6.6), prefab="PropTrafficCone"), obj("Cone2", (2.6, 0, 13.5), prefab="PropTrafficCone"),
        obj("Cone3", (-1.8, 0, -2.0), prefab="PropTrafficCone"),
        obj("Pallet", (-7.5, 0, -5), children=[block("Boards", -0.6, 0, -0.5, 0.6, 0.15, 0.5, "#a87a4c"),
                                               block("Bricks", -0.5, 0.15, -0.4, 0.5, 0.75, 0.4, "#b5533c",
                                                     collide=True)]),
        # The site toilet: its door is the level's door.
        block("Toilet", -11.6, 0, -2.2, -10.0, 2.5, -0.6, "#2e6fb8", collide=True),
        block("ToiletRoof", -11.7, 2.5, -2.3, -9.9, 2.6, -0.5, "#ffffff"),
    ]
    lv.door = ("prank", (-9.96, 0, -1.4), 90)
    lv.items = [("Pipe", (4.0, 0, 0.6), 0)]
    lv.start = ((0, 0, -6.0), 0)
    lv.zone = (-2.4, 0, 6.4)
    lv.prank = ((-2.4, 0, 6.4), 30)
    lv.opponent = {"pos": (5.6, 0, 15.4), "yaw": 210,
                   "path": [(5.6, 0, 15.4), (4.0, 0, 12.6), (0, 0, 11.2), (0, 0, 10.0)], "speed": 2.3}
    lv.walk_cam_back = (3.0, 2.7)
    lv.prank_cam = ((1.9, 2.3, 4.0), (-0.9, 1.1, 10.0))
    lv.on_start = [stage_light((0, 3.4, 8.8))]
    lv.intro = ["Bongo has a summer job on this building site.",
                "Take a pipe and crouch behind the concrete pipes by the gravel path."]
    lv.main_objective = "Take a pipe, then crouch behind the concrete pipes."
    return lv


# ---------------------------------------------------------------------------------------------
# 8: still point at the bedroom door (through the flat's front door first)

def level8():
    lv = Level(8, "door")  # "Knock Knock"
    lv.info.update(sliderType=2, isStillPointLevel=True)
    wall, corridor_wall = "#efe4d0", "#c9d6df"
    lv.set = [
        # Corridor outside the flat.
        ground("CorridorFloor", -2.2, -10, 2.2, -2.0, "#8a8f96"),
        wall_x("CorW", -2.15, -10, -2.0, 3.0, corridor_wall), wall_x("CorE", 2.15, -10, -2.0, 3.0, corridor_wall),
        wall_z("CorEnd", -9.85, -2.2, 2.2, 3.0, corridor_wall),
        box("NeighbourDoor", (-2.0, 1.05, -6.5), (0.06, 2.1, 1.0), "#6b4a2f"),
        box("NeighbourDoor2", (2.0, 1.05, -5.0), (0.06, 2.1, 1.0), "#6b4a2f"),
        ceiling("CorCeiling", -2.2, -10, 2.2, -2.0, 3.0, "#f2f2f2", lights=[(0, -7.5), (0, -4.0)]),
        # The front wall with the flat's door (the door button opens it).
        wall_z_with_gap("FrontWall", -2.0, -5.2, 5.2, -0.55, 0.55, 3.0, wall, lintel=2.15),
        door_frame_z("FrontFrame", 0, -2.0),
        # Living room.
        ground("Floor", -5.2, -2.0, 5.2, 8.8, "#b5835a"),
        wall_x("WallW", -5.15, -2.0, 13.2, 3.0, wall), wall_x("WallE", 5.15, -2.0, 13.2, 3.0, wall),
        wall_z_with_gap("BedroomWall", 8.8, -5.2, 5.2, -0.55, 0.55, 3.0, wall, lintel=2.15),
        door_frame_z("BedroomFrame", 0, 8.8),
        ceiling("Ceiling", -5.2, -2.0, 5.2, 13.2, 3.0, "#fbf8f2", lights=[(-2.5, 2.0), (2.5, 5.5)]),
        rug("Rug", (-1.6, 0, 3.2), (3.4, 2.6), "#c25b4a", "#8c3a2e"),
        obj("Sofa", (-3.6, 0, 3.2), (0, 90, 0), prefab="PropSofa"),
        box("CoffeeTable", (-1.6, 0.22, 3.2), (0.9, 0.44, 1.4), "#6b4a2f", collide=True),
        obj("TV", (1.0, 0, 3.2), children=[
            block("Stand", -0.3, 0, -0.9, 0.3, 0.5, 0.9, "#3d3f45", collide=True),
            block("Screen", -0.05, 0.6, -0.8, 0.05, 1.5, 0.8, "#15171b"),
            block("Picture", -0.07, 0.65, -0.72, -0.06, 1.45, 0.72, "#4c9bd6", emission="#163a5a")]),
        obj("Shelf", (4.85, 0, 0.5), children=[
            block("Case", -0.3, 0, -1.0, 0.3, 2.2, 1.0, "#8c6a46", collide=True),
            block("Books1", -0.32, 1.6, -0.9, -0.2, 1.95, 0.9, "#2a9d8f"),
            block("Books2", -0.32, 0.9, -0.9, -0.2, 1.25, 0.4, "#e76f51")]),
        obj("Plant", (-4.5, 0, -1.3), prefab="PropPottedPlant"),
        obj("Lamp", (-4.6, 0, 7.8), children=[
            cyl("Pole", (0, 0, 0), 0.04, 1.6, "#30353b"), cone("Shade", (0, 1.5, 0), 0.3, 0.4, "#f3e3a1",
                                                              emission="#6a5a20")]),
        box("Window", (-5.0, 1.7, 3.0), (0.06, 1.2, 2.2), "#a9d6e5", emission="#24506f"),
        box("Picture1", (5.0, 1.8, 5.5), (0.04, 0.7, 1.0), "#ffcf56"),
        box("Picture2", (-1.5, 1.8, 8.64), (1.2, 0.8, 0.04), "#9b5de5"),
        # Bongo's bedroom behind the door.
        ground("BedroomFloor", -5.2, 8.8, 5.2, 13.2, "#9c7654"),
        wall_z("BedroomBack", 13.15, -5.2, 5.2, 3.0, wall),
        obj("Bed", (2.6, 0, 11.6), children=[
            block("Frame", -1.0, 0, -1.4, 1.0, 0.5, 1.4, "#6b4a2f", collide=True),
            block("Mattress", -0.95, 0.5, -1.35, 0.95, 0.7, 1.35, "#f4f4f4"),
            block("Blanket", -0.97, 0.55, -0.5, 0.97, 0.74, 1.37, "#f4c430")]),
        obj("Juggling", (-3.0, 0, 11.8), children=[
            sphere("Ball1", (0, 0.2, 0), 0.35, "#d92121"), sphere("Ball2", (0.4, 0.18, 0.2), 0.3, "#2f6fe0"),
            sphere("Ball3", (-0.3, 0.18, 0.35), 0.3, "#f4c430")]),
    ]
    lv.door = ("prank", (0, 0, 8.8), 0)
    front_door = obj("FrontDoor", (0, 0, -2.0), prefab="SwingDoor", overrides={
        "SwingDoor/Hinge/Panel": {"components": [{"type": "BoxCollider"}]}})
    door_trigger = obj("FrontDoorTrigger", (0, 0, -2.0), layer="Trigger", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.4, 3.4], "center": [0, 1.2, 0]},
        {"type": "OpenCloseDoor", "anim": lv.path("FrontDoor") + "#Animator"}])
    outside = obj("OutsideMarker", (0, 0, -3.3), tag="OpenOutSide", layer="Trigger", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.0, 2.4, 0.8], "center": [0, 1.2, 0]}])
    inside = obj("InsideMarker", (0, 0, -0.7), tag="OpenInside", layer="Trigger", comps=[
        {"type": "BoxCollider", "isTrigger": True, "size": [2.0, 2.4, 0.8], "center": [0, 1.2, 0]}])
    lv.extra = [front_door, door_trigger, outside, inside]
    lv.items = [("Bat", (3.6, 0, 2.6), -90)]
    lv.start = ((0, 0, -7.0), 0)
    lv.face_first_item = False  # the front door comes first
    lv.zone = (1.3, 0, 7.3)
    lv.prank = ((1.3, 0, 7.4), -25)
    lv.opponent = {"pos": STAGE, "yaw": 180, "path": [STAGE, (0, 0, 10.3)], "speed": 1.0}
    lv.walk_cam_back = (2.6, 2.2)
    lv.prank_cam = ((-2.3, 2.2, 4.2), (0.4, 1.1, 9.6))
    lv.on_start = [point_light("BedroomLight", (0, 2.6, 11.0), "#ffe6b0", 1.0, 7)]
    lv.intro = ["Bongo is taking a nap in his flat.",
                "Open the front door, find his pillow bat and wait by the bedroom door."]
    lv.main_objective = "Find the bat, then wait by the bedroom door."
    lv.look = look("Look", **INDOOR)
    return lv


# ---------------------------------------------------------------------------------------------
# 9: balloon in the office (same floor: walk instead of the lift)

def level9():
    lv = Level(9, "balloon")  # "Office Party"
    lv.info.update(currentLiftFloor=6, clownStandingFloor=6, sliderType=2, isBalloonBurstLevel=True)
    wall = "#e6e8ea"
    lv.set = [
        ground("Carpet", -9.5, -7, 9.5, 14.2, "#5e6a78"),
        wall_x("WallW", -9.45, -7, 14.2, 3.4, wall), wall_x("WallE", 9.45, -7, 14.2, 3.4, wall),
        wall_z("WallS", -6.95, -9.5, 9.5, 3.4, wall),
        # The window wall and the city beyond it.
        block("Sill", -9.5, 0, 13.9, 9.5, 0.8, 14.2, "#cfd3d8", collide=True),
        block("Glass", -9.5, 0.8, 14.0, 9.5, 3.4, 14.1, "#bcdcf2", emission="#2a4a66", collide=True),
        skyline("City", 30, -40, 40, base=-18),
        ceiling("Ceiling", -9.5, -7, 9.5, 14.2, 3.4, "#f4f4f2", lights=[(-5, -2), (0, -2), (5, -2), (-5, 5), (0, 5),
                                                                        (5, 5), (-5, 11), (5, 11)]),
        obj("DeskW1", (-7.6, 0, -3.5), (0, 90, 0), prefab="PropDesk"),
        obj("DeskW2", (-7.6, 0, 0.5), (0, 90, 0), prefab="PropDesk"),
        obj("DeskW3", (-7.6, 0, 8.5), (0, 90, 0), prefab="PropDesk"),
        obj("DeskE1", (6.0, 0, -3.5), (0, -90, 0), prefab="PropDesk"),
        obj("DeskE2", (6.0, 0, 0.5), (0, -90, 0), prefab="PropDesk"),
        obj("DeskE3", (6.0, 0, 4.5), (0, -90, 0), prefab="PropDesk"),
        block("Divider", -6.7, 0, -5.5, -6.6, 1.3, 10.0, "#9aa6b5", collide=True),
        obj("Cooler", (8.7, 0, 9.0), children=[
            block("Base", -0.25, 0, -0.25, 0.25, 1.0, 0.25, "#f4f4f4", collide=True),
            cyl("Bottle", (0, 1.0, 0), 0.18, 0.45, "#7fc8f8")]),
        obj("Coffee", (8.8, 0, 12.0), children=[
            block("Counter", -0.6, 0, -1.2, 0.5, 0.95, 1.2, "#6b4a2f", collide=True),
            block("Machine", -0.35, 0.95, -0.3, 0.25, 1.55, 0.3, "#1b1b1f"),
            block("Light", -0.37, 1.3, -0.1, -0.36, 1.4, 0.1, "#ff3b30", emission="#801a15")]),
        obj("Plant1", (-8.8, 0, 13.2), prefab="PropPottedPlant"), obj("Plant2", (3.0, 0, 13.2), prefab="PropPottedPlant"),
        obj("Printer", (-3.5, 0, -6.3), children=[block("Body", -0.5, 0, -0.35, 0.5, 1.0, 0.35, "#c9ced6",
                                                         collide=True)]),
        # The lift is out of order today (tape across its doors).
        obj("Lift", (3.5, 0, -6.78), (0, 180, 0), prefab="ElevatorDoor", tag="Untagged"),
        box("Tape1", (3.5, 1.2, -6.66), (2.2, 0.12, 0.02), "#ffd21f", rot=(0, 0, 20)),
        box("Tape2", (3.5, 1.2, -6.66), (2.2, 0.12, 0.02), "#ffd21f", rot=(0, 0, -20)),
        # Party decorations: streamers along the ceiling, a cake on a desk.
        box("Streamer1", (0, 3.1, 3.0), (12, 0.05, 0.1), "#f15bb5", emission="#3a0f2a", shadows=False),
        box("Streamer2", (0, 3.1, 7.0), (12, 0.05, 0.1), "#00bbf9", emission="#0a2a3a", shadows=False),
        obj("Cake", (6.0, 0.8, 4.5), children=[cyl("Sponge", (0, 0, 0), 0.3, 0.25, "#f7d6e0"),
                                                cyl("Candle", (0, 0.25, 0), 0.02, 0.15, "#ffffff")]),
    ]
    lv.door = ("prank", (-9.27, 0, 4.5), 90)
    lv.items = [("Balloon", (-5.2, 0, 2.6), 90)]
    lv.start = ((-2.6, 0, -2.6), 20)
    lv.zone = (0, 0, 5.4)
    lv.prank = ((0, 0, 5.4), 0)
    lv.opponent = {"pos": (7.4, 0, 11.5), "yaw": 250, "controller": "OpponentBalloon",
                   "path": [(7.4, 0, 11.5), (2.6, 0, 8.2), (0, 0, 8.6), (0, 0, 10.0)], "speed": 1.25}
    lv.walk_cam_back = (3.6, 2.7)
    lv.prank_cam = ((2.9, 2.3, 3.0), (-0.3, 1.1, 9.2))
    lv.on_start = [stage_light((0, 3.0, 9.0))]
    lv.intro = ["It is Bongo's birthday party on the sixth floor.",
                "The lift is out of order, so grab a party balloon and walk over to him."]
    lv.main_objective = "Grab a party balloon, then stand on the green circle."
    lv.look = look("Look", **INDOOR)
    return lv


def all_levels():
    return [level0(), level1(), level2(), level3(), level4(), level5(), level6(), level7(), level8(), level9()]
