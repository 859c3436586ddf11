"""Assembles the scene "GamePlay": the hub, the UI, the player, the prank controller, the shared
stage effects and the ten level roots."""

import math

from .shapes import obj, box, block, disc, sphere, shape, particles, point_light
from .canvas import canvas
from .levels import all_levels, STAGE

# Meter types (needle units, -112..112): "hard" is a narrow centre, "slight" the wider bands
# around it, and both ends miss.
METERS = [
    ("MeterEasy", [-80, -26, 26, 80]),
    ("MeterNormal", [-70, -17, 17, 70]),
    ("MeterHard", [-58, -11, 11, 58]),
]

HELP = [
    "You are on floor ",                                   # 0  (then the start floor)
    ". Bongo is on floor ",                                # 1  (then his floor and a blank)
    "- get to him and be ready to strike.",                # 2
    "When the clock starts ticking, press PRANK with the needle in the green.",  # 3
    "Stay hidden. When Bongo walks up and the clock ticks, jump out with PRANK!",  # 4
    "Hold still. When the clock ticks, press PRANK with the needle in the green.",  # 5
    "Bongo is about to cross. When the clock ticks, press PRANK to send the car rolling.",  # 6
    "Bongo is right below you. Press PRANK while the clock ticks to drop the dummy on him!",  # 7
    "", "", "", "",                                        # 8-11: not used by any level kind
    "Bongo will walk past the concrete pipes. Get ready to blow your pipe at him.",  # 12
    "When the clock ticks, press PRANK with the needle in the green.",  # 13
]

LEVEL0_HELP = [
    "Your first prank! Bongo is strolling up to the pond. ",
    "When the clock starts ticking, press PRANK with the needle in the green to pop the balloon behind him.",
]

PRANK_FAILED = [
    "Wrong floor! The doors were not open on Bongo's floor. Wait for the lift to stop there.",
    "Bongo just laughed it off. Press when the needle is nearer the green.",
    "Too late! The clock ran out before you pranked.",
    "Too early! Wait for the clock to start ticking before you press.",
]

PRANK_PASSED = [
    "Gotcha! Bongo felt that one. Hit the green for a legendary prank.",
    "Legendary! Perfect timing, Bongo never saw it coming.",
]


def sound_manager(actions):
    return {"type": "SoundManager",
            "actionSounds": actions,
            "reactionSounds": ["angry_shout", "laugh", "hurt_2", "scream", "laugh"],
            "liftDoorSound": ["lift_door_open", "lift_door_close", "lift_ding", "door_creak"],
            "timerSound": "timer_tick"}


def elevator_cabin():
    """The lift cabin behind the lift doors of the lift lobbies (z 5.7 to 8.45)."""
    steel, mirror = "#b9c0c8", "#cfd9e2"
    return obj("Elevator", active=False, children=[
        block("Floor", -1.35, -0.3, 5.6, 1.35, 0.0, 8.45, "#4a4c52", collide=True),
        block("Back", -1.35, 0, 5.55, 1.35, 2.8, 5.7, mirror, collide=True),
        block("SideW", -1.45, 0, 5.6, -1.3, 2.8, 8.45, steel, collide=True),
        block("SideE", 1.3, 0, 5.6, 1.45, 2.8, 8.45, steel, collide=True),
        block("Roof", -1.45, 2.8, 5.55, 1.45, 2.9, 8.45, steel, shadows=False),
        box("RoofLight", (0, 2.78, 7.0), (1.6, 0.03, 1.2), "#fffbea", emission="#c8c0a0", shadows=False),
        block("RailW", -1.28, 0.95, 5.9, -1.22, 1.0, 8.2, "#e0e4e8"),
        block("RailE", 1.22, 0.95, 5.9, 1.28, 1.0, 8.2, "#e0e4e8"),
        block("Panel", 1.26, 1.0, 7.7, 1.29, 1.6, 8.1, "#2f3337", children=[
            sphere(f"B{i}", (-0.8, -0.35 + i * 0.18, 0), (0.5, 0.1, 0.25), "#ffcf56", emission="#5a4a10")
            for i in range(5)]),
        point_light("Light", (0, 2.4, 7.0), "#fff4dc", 1.0, 6),
    ])


def stage():
    """Effects shared by every level, placed where the prank plays."""
    x, y, z = STAGE
    stars = obj("ImpactStars", (x, y + 2.1, z), active=False, children=[
        sphere(f"Star{i}", (0.45 * math.cos(i * 1.2566), 0.05 * (i % 2),
                            0.45 * math.sin(i * 1.2566)), 0.14, "#ffe14d", emission="#b89a00",
               shadows=False) for i in range(5)
    ] + [particles("Twinkle", (0, 0, 0), "#fff6a0", rate=20, speed=0.3, size=0.12, lifetime=0.7, looping=True,
                   active=True, additive=True)])
    blood = [
        # Under the head and chest of an opponent knocked down on his back from the spot, facing
        # the player (the hips land 0.6 m behind the feet, the head 1.3 m).
        obj("BloodPool", (x, y, z + 0.95), active=False, children=[
            disc("Pool", (0, 0.005, 0), 0.55, "#8a0f12", thickness=0.01),
            disc("Splash", (0.45, 0.006, 0.3), 0.22, "#a3161a", thickness=0.01)]),
        particles("BloodSpray", (x, y + 1.4, z), "#b3141a", count=60, speed=2.6, size=0.1, lifetime=0.8,
                  gravity=1.0),
        obj("BloodDrops", (x, y, z), active=False, children=[
            disc(f"Drop{i}", ((-0.6, 0.7, -0.3, 0.9, 0.2)[i], 0.004, (0.5, -0.4, -0.8, 0.6, 0.9)[i]), 0.09,
                 "#8a0f12", thickness=0.008) for i in range(5)]),
    ]
    crash = [
        obj("CrashDust", (x, y + 0.4, z), active=False, children=[
            particles("Dust", (0, 0, 0), "#b9a58ae0", count=50, speed=3.5, size=0.6, end_size=1.6, lifetime=1.4,
                      active=True),
            particles("Debris", (0, 0.3, 0), "#3f4347", count=25, speed=4.5, size=0.12, lifetime=1.0, gravity=1.2,
                      active=True)]),
        particles("CrashSparks", (x, y + 0.6, z), "#ffb347", count=30, speed=3.0, size=0.1, lifetime=0.5,
                  additive=True),
    ]
    pipe = [
        obj("PipeBurst", (x + 0.8, y + 1.2, z + 0.4), active=False, children=[
            particles("Red", (0, 0, 0), "#ff3b6b", count=40, speed=4.0, size=0.1, lifetime=1.2, gravity=0.5,
                      active=True),
            particles("Yellow", (0, 0, 0), "#ffd21f", count=40, speed=4.0, size=0.1, lifetime=1.2, gravity=0.5,
                      active=True),
            particles("Blue", (0, 0, 0), "#3ec1ff", count=40, speed=4.0, size=0.1, lifetime=1.2, gravity=0.5,
                      active=True),
            particles("Smoke", (0, -0.4, 0), "#f4f4f4c0", count=20, speed=1.5, size=0.5, end_size=1.4,
                      lifetime=1.5, active=True)]),
        particles("PipePuff", (x + 0.8, y + 1.0, z + 0.4), "#f4f4f4c0", count=14, speed=1.0, size=0.35,
                  end_size=0.9, lifetime=1.2),
    ]
    # The inflatable look-alike that the pipe pops up next to Bongo.
    dummy = obj("InflatableDummy", (x + 1.3, y, z + 0.7), (0, -120, 0), active=False, children=[
        shape("Body", "Capsule", (0, 0.8, 0), (0.8, 0.75, 0.7), "#e0532f"),
        sphere("Head", (0, 1.9, 0), 0.62, "#e8b98a"),
        sphere("Cap", (0, 2.15, 0), (0.64, 0.3, 0.64), "#1f6fd1"),
        shape("ArmL", "Capsule", (-0.55, 1.1, 0), (0.25, 0.5, 0.25), "#e0532f", rot=(0, 0, 40)),
        shape("ArmR", "Capsule", (0.55, 1.1, 0), (0.25, 0.5, 0.25), "#e0532f", rot=(0, 0, -40)),
        box("Grin", (0, 1.8, 0.3), (0.3, 0.06, 0.02), "#1b1b1f")])
    return obj("Stage", children=[elevator_cabin(), stars] + blood + crash + pipe + [
        dummy, obj("OpponentSpot", STAGE, (0, 180, 0))])


def prank_controller(levels):
    C = "Canvas"
    return obj("Prank", active=False, comps=[
        sound_manager(["footsteps", "whoosh", "smack", "hit"]),
        {"type": "ClownPrankManager",
         "sliderTypeArray": [{"sliderThresholds": t, "sliderOuterSprite": name} for name, t in METERS],
         "levelInfo": [lv.info for lv in levels],
         "objectiveHelpStrings": HELP,
         "liftFloorCounterText": f"{C}/LiftPanel/FloorText",
         # 0.9 units per 5 ms tick: the needle crosses the meter in about 1.25 s.
         "scalingFactor": 0.9,
         "scalingNeedle": f"{C}/Meter/Needle",
         "outerSliderImage": f"{C}/Meter",
         "Blood": ["Stage/BloodPool", "Stage/BloodSpray", "Stage/BloodDrops"],
         "elevator": "Stage/Elevator",
         "prankStartButton": f"{C}/PrankButton",
         "liftDirectionImage": f"{C}/LiftPanel/LiftArrow",
         "opponentTransform": "Stage/OpponentSpot",
         "body": "Stage/ImpactStars",
         "ObjectiveMenu": f"{C}/ObjectiveMenu",
         "objectiveText": f"{C}/ObjectiveMenu/Panel/ObjectiveText",
         "dummyBody": "Level4/ThrowRig/DummyBody",
         "dummyPlayer": "Stage/InflatableDummy",
         "afterHitParticles": ["Stage/CrashDust", "Stage/CrashSparks"],
         "pipeParticles": ["Stage/PipeBurst", "Stage/PipePuff"],
         "hammer": "Level4/HammerRig/Hammer",
         "objectiveStringForlevel0": LEVEL0_HELP},
    ])


def build():
    levels = all_levels()
    hub = obj("Hub", comps=[
        sound_manager(["footsteps", "pickup", "smack", "hit"]),
        {"type": "GameController", "ui": "Canvas", "levelHandler": [f"Level{lv.n}/StartZone" for lv in levels],
         "player": "Player", "levelsObjects": [f"Level{lv.n}" for lv in levels],
         "joyStickObject": "Canvas/Joystick"},
    ])
    player = obj("Player", (0, 0, -5), prefab="PrankPlayer", comps=[
        {"type": "ThirdPersonController", "JoyStick": "Canvas/Joystick", "TouchPad": "Canvas/Touchpad"}])
    sun = obj("Sun", None, (50, -35, 0), comps=[
        {"type": "Light", "lightType": "Directional", "color": "#fff1dc", "intensity": 1.05, "shadows": "Soft",
         "shadowStrength": 0.8}])
    music = obj("Music", comps=[{"type": "AudioSource", "clip": "gameplay_music", "loop": True, "playOnAwake": True,
                                 "volume": 0.35, "outputGroup": "Music"}])
    # The phone's back key opens the framework's exit dialog over the prank.
    back_key = obj("BackKey", comps=[
        {"type": "GamePlaySceneBackHandler", "ExitDialogue": "prefab:GameplayExitDialogue"}])
    # F takes a screenshot, P pauses, I/O record frames (windowed game only; see README).
    capture = obj("ScreenshotTool", comps=[{"type": "ScreenShotScript"}])
    # The shared settings panel, opened from the pause menu.
    settings = obj("SettingsPanel", prefab="SettingsPanel")
    # The hub comes first: its start picks the level before the player and the UI read it.
    objects = [hub, canvas(PRANK_FAILED, PRANK_PASSED), player, sun, music, back_key, capture, prank_controller(levels),
               stage(), settings]
    objects += [lv.build() for lv in levels]
    return {"objects": objects}, levels
