"""The nine mission levels, one prefab each ("MissionLevel0" ... "MissionLevel8").

A level's root holds its start and camera markers, its intro (the MissionStartAnimation with its
own canvas and camera rigs) and its content. Levels 0 (meet agent Charlie) and 5 (the hero's
flight over the roofs) are built here; the others hold their markers, intro and objective until
their content arrives. Fill a level by editing its function only: `scene_fields` carries the
references a level's components need to objects of the scene outside the prefab (the completion
chat, the controller's score line), applied as overrides of the instance.
"""

from gameplay.shapes import obj, box, cone, disc, camera, invisible_wall, look_rotation, rect, text, particles

from . import city, fights, security, tutorial
from .ui import hint_canvas, intro_canvas

COUNT = 9


class Level:
    def __init__(self, n, start, yaw, intro_lines, shots, timings, duration):
        self.n = n
        self.root = f"MissionLevel{n}"
        self.start = start        # hero start position
        self.yaw = yaw            # hero start heading (degrees)
        self.intro_lines = intro_lines
        self.shots = shots        # [(position, look_at)] of the intro cameras
        self.timings = timings    # seconds each shot lasts before the next cut
        self.duration = duration  # seconds of intro
        self.content = []
        self.hint = None          # the standing line of what to do, for a level without its own
        self.scene_fields = {}    # path inside the prefab -> [components with scene references]

    def path(self, *parts):
        return "/".join((self.root,) + parts)

    def camera_marker(self):
        import math
        back, up = 5.0, 2.8
        yaw = math.radians(self.yaw)
        x, y, z = self.start
        pos = (x - math.sin(yaw) * back, y + up, z - math.cos(yaw) * back)
        look = (x + math.sin(yaw) * 3, y + 1.2, z + math.cos(yaw) * 3)
        return obj("CameraStart", pos, look_rotation(pos, look))

    def intro(self):
        rigs = []
        for i, (pos, look) in enumerate(self.shots):
            cam = camera("Camera", (0, 0, 0), (0, 0, 1), fov=55, depth=1)
            cam["rotation"] = [0, 0, 0]
            rigs.append(obj(f"Shot{i}", pos, look_rotation(pos, look), active=False, children=[cam]))
        p = self.path("Intro")
        animation = {
            "type": "MissionStartAnimation",
            "ObjectsToEnable": [f"{p}/IntroCanvas"] + [f"{p}/IntroCameras/Shot{i}" for i in range(len(rigs))],
            "AnimDuration": self.duration,
            "MissionStartObjectiveTexts": self.intro_lines,
            "HelpLabel": f"{p}/IntroCanvas/HelpLabel",
            "NextHelpTextDelay": 2.5,
            "MissionStartCameras": [f"{p}/IntroCameras/Shot{i}/Camera" for i in range(len(rigs))],
            "skipAnimBtn": f"{p}/IntroCanvas/SkipButton",
            "MissionStartCamerasSwitchTimings": self.timings,
        }
        return obj("Intro", comps=[animation], children=[intro_canvas(self.root),
                                                          obj("IntroCameras", children=rigs)])

    def build(self):
        kids = [obj("PlayerStart", self.start, (0, self.yaw, 0)), self.camera_marker(), self.intro()]
        if self.hint:
            kids.append(hint_canvas(self.hint))
        return obj(self.root, children=kids + self.content)

    def instance(self):
        overrides = {self.path(*k.split("/")) if k else self.root: {"components": v}
                     for k, v in self.scene_fields.items()}
        o = obj(self.root, prefab=self.root, active=False)
        if overrides:
            o["overrides"] = overrides
        return o


def beacon(name, pos, colour, emission, height=2.5):
    """A glowing ring on the ground and an arrow over a goal's head, seen from down the street."""
    x, y, z = pos
    return obj(name, (x, y, z), children=[
        disc("Ring", (0, 0.03, 0), 1.6, colour, emission=emission),
        cone("Arrow", (0, height + 0.7, 0), 0.3, 0.6, colour, emission=emission, shadows=False, rot=(180, 0, 0)),
        particles("Sparkle", (0, 0.3, 0), colour, rate=14, speed=0.8, size=0.16, lifetime=1.4, looping=True,
                  active=True, additive=True, shape_="Cone", angle=12),
    ])


def level0():
    """Meet agent Charlie: walk from the south street into the park to Charlie by the fountain."""
    lv = Level(0, (0, 0, -13.5), 0,
               ["Agent X, welcome back to the city.",
                "Agent Charlie waits for you in the park. Walk to him for the crime news."],
               [((-38, 34, -46), (0, 0, 0)), ((-3.5, 2.0, -8.5), (1.3, 1.3, -2.2)), ((0, 3.2, -19.5), (0, 1.2, -8))],
               [3.5, 3.5], 10)
    charlie_colours = {
        "TorsoShape": "#23272f", "HipsShape": "#1b1e24", "LeftUpperArmShape": "#23272f",
        "RightUpperArmShape": "#23272f", "LeftUpperLegShape": "#1b1e24", "RightUpperLegShape": "#1b1e24",
        "LeftLowerLegShape": "#1b1e24", "RightLowerLegShape": "#1b1e24", "Hair": "#d8d8d8",
    }
    paths = {
        "TorsoShape": "Hips/Torso/TorsoShape", "HipsShape": "Hips/HipsShape",
        "LeftUpperArmShape": "Hips/Torso/LeftUpperArm/LeftUpperArmShape",
        "RightUpperArmShape": "Hips/Torso/RightUpperArm/RightUpperArmShape",
        "LeftUpperLegShape": "Hips/LeftUpperLeg/LeftUpperLegShape",
        "RightUpperLegShape": "Hips/RightUpperLeg/RightUpperLegShape",
        "LeftLowerLegShape": "Hips/LeftUpperLeg/LeftLowerLeg/LeftLowerLegShape",
        "RightLowerLegShape": "Hips/RightUpperLeg/RightLowerLeg/RightLowerLegShape",
        "Hair": "Hips/Torso/Head/Hair",
    }
    look = obj("Body", prefab="Humanoid", overrides={
        f"Humanoid/{paths[k]}": {"components": [{"type": "MeshRenderer", "color": c}]}
        for k, c in charlie_colours.items()})
    glasses = box("Glasses", (0, 1.85, 0.16), (0.3, 0.06, 0.04), "#0a0a0a", shadows=False)
    lv.content = [
        # Beside the path, turned to the hero coming up it, so both show while they talk.
        obj("Charlie", (1.3, 0, -2.2), (0, 205, 0), layer="Trigger", comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [3.6, 2.4, 3.6], "center": [0, 1.2, 0]},
            {"type": "agentMeetingScript"},
        ], children=[
            look, glasses, beacon("Beacon", (0, 0, 0), "#38d1ff", "#0e4a66"),
            # His body: the hero stops in front of him instead of walking through.
            obj("Solid", comps=[{"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}]),
        ]),
    ]
    lv.scene_fields = {"Charlie": [{"type": "agentMeetingScript", "GameComplete": "GameComplete"}]}
    # The first mission teaches the hero's moves once per installation.
    teach, teach_fields = tutorial.mission_tutorial(lv.root)
    lv.content.append(teach)
    lv.scene_fields.update(teach_fields)
    return lv


# The seven cubes of the flight level: one over each roof but the start roof, and two over the bank
# and the lab.
CUBE_ROOFS = [(-30, -30), (30, -30), (-30, 0), (0, 30), (30, 30)]


def level5():
    """The hero's flight: seven cubes over the roofs; the street under the city fails the level."""
    start_roof = city.roof_top(0, -30, 9)
    lv = Level(5, (0, start_roof, -30), 0,
               ["Agent X, seven data cubes are hidden over the roofs.",
                "Take off, fly to each cube and land between the roofs. Do not fall to the street!"],
               [((-50, 40, -60), (0, 8, 0)), ((8, start_roof + 6, -42), (0, start_roof + 1, -30)),
                ((0, start_roof + 3, -36), (0, start_roof + 1, -24))],
               [3.5, 3.5], 10)
    cubes = []
    spots = [(x, city.roof_top(x, z, {c: h for c, h, _ in city.TOWERS}[(x, z)]) + 1.6, z)
             for (x, z) in CUBE_ROOFS]
    spots.append((city.BANK[0], 7.3 + 1.6, city.BANK[1]))
    spots.append((city.LAB[0], 6.3 + 1.6, city.LAB[1]))
    for i, (x, y, z) in enumerate(spots):
        cubes.append(obj(f"Cube{i}", (x, y, z), (0, 45, 0), layer="Trigger", comps=[
            {"type": "BoxCollider", "isTrigger": True, "size": [3, 3, 3]},
            {"type": "CubeHandler"},
        ], children=[
            # Big and bright enough to spot from the next roof.
            box("Model", (0, 0, 0), (1.5, 1.5, 1.5), "#ffb21f", emission="#b06a00"),
            particles("Glow", (0, 0, 0), "#ffd36a", rate=16, speed=0.8, size=0.4, lifetime=1.4, looping=True,
                      active=True, additive=True),
        ]))
    score = obj("ScoreCanvas", layer="UI", comps=[
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortingOrder": 1}],
        children=[
            obj("ScorePanel", comps=[rect((0, 1), (150, -60), (240, 80)),
                                     {"type": "Image", "color": "#0e1626ee", "sprite": "RoundedRect",
                                      "imageType": "Sliced", "raycastTarget": False}], children=[
                text("ScoreIcon", rect((0, 0.5), (40, 0), (50, 50)), "\u25a0", 40, "#ffb21f", bold=True),
                text("ScoreText", rect((0.5, 0.5), (22, 0), (160, 60)), "0 / 7", 38, "#ffffff", bold=True),
            ])])
    # The street under the city: one slab over the whole floor, under the roofs.
    destroyer = obj("StreetDestroyer", (0, 0.15, 0), scale=(2 * city.EDGE, 0.3, 2 * city.EDGE), comps=[
        {"type": "BoxCollider"}, {"type": "Destroyer"}])
    # Invisible walls round the city up to well over the roofs: the flight stays over the streets.
    e, top = city.EDGE + 1, 60
    fence = obj("SkyFence", children=[
        invisible_wall("North", -e, 0, e, e, top, e + 1), invisible_wall("South", -e, 0, -e - 1, e, top, -e),
        invisible_wall("West", -e - 1, 0, -e, -e, top, e), invisible_wall("East", e, 0, -e, e + 1, top, e)])
    lv.content = cubes + [score, destroyer, fence]
    lv.hint = "TAKE OFF and fly to the glowing cubes over the roofs"
    return lv


def placeholder(n, start, yaw, lines):
    """A level whose content comes later: markers, intro and the objective only."""
    return Level(n, start, yaw, lines,
                 [((-40, 30, -40), (0, 0, 0)), ((start[0] - 6, 3, start[2] - 6), start)], [4], 6)


def all_levels():
    return [
        level0(),
        fights.level1(placeholder(1, (0, 0, 14), 180, ["Agent X, two people will hand over a black briefcase.",
                                                       "Steal it without letting them know."])),
        security.level2(placeholder(2, (-30, 0, 17), 0, ["The nuclear liquid is in the lab.",
                                                         "Do not touch the laser lights."])),
        security.level3(placeholder(3, (17, 0, 0), 90, ["The secret file is in the bank.",
                                                        "Turn off the CCTV camera first."])),
        security.level4(placeholder(4, (-14, 0, -30), 90, ["There is a bomb in the yellow cab.",
                                                           "Drive it to the safe point under the green beam."])),
        level5(),
        security.level6(placeholder(6, (17, 0, -17), 0, ["Agent X, a passenger waits at the blue bus stop.",
                                                         "Pick them up and drive them to the yellow ring."])),
        fights.level7(placeholder(7, (-17, 0, 17), 180, ["Agent X, three gangsters rule this street.",
                                                         "Beat them, then drive their car to the green beam."])),
        fights.level8(placeholder(8, (17, 0, 17), 180, ["Agent X, a car that turns into a robot waits for you.",
                                                        "Get in, try the ROBOT button and reach the green ring."])),
    ]
