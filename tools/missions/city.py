"""The city every mission plays in: a 3x3 grid of blocks between four streets.

Blocks are 20 x 20 centred on x, z in (-30, 0, 30); streets run between them (10 wide) and round
the edge. The centre block is the park where Agent Charlie waits, the east block the bank (open
inside), the north-west block the lab; the others are towers with flat roofs the hero can land on.
"""

from gameplay.shapes import obj, box, block, cyl, disc, sphere, point_light

ASPHALT = "#3a3d44"
PAVEMENT = "#9a9a94"
LINE = "#f2f2ea"
GRASS = "#5f9e4a"
EDGE = 45  # half size of the street grid

# Towers: block centre, height, wall colour.
TOWERS = [
    ((-30, -30), 12, "#c9b79c"),
    ((0, -30), 9, "#b7c3cf"),
    ((30, -30), 15, "#a9b4a0"),
    ((-30, 0), 18, "#d8d2c4"),
    ((0, 30), 21, "#9fb2c8"),
    ((30, 30), 11, "#d6b3a0"),
]
TOWER_HALF = 8  # towers stand 16 x 16 inside their block's pavement

BANK = (30, 0)
LAB = (-30, 30)
PARK = (0, 0)


def roof_top(cx, cz, height):
    """Top of a tower's roof slab: where a hero lands."""
    return height + 0.3


def streets():
    kids = [block("Asphalt", -EDGE, -0.3, -EDGE, EDGE, 0, EDGE, ASPHALT, collide=True)]
    # Centre dashes of the four inner streets and the crossings where they meet.
    n = 0
    for c in (-15, 15):
        for s in range(-42, 43, 6):
            if any(abs(s - k) < 6 for k in (-15, 15)):
                continue
            kids.append(box(f"Dash{n}", (c, 0.01, s), (0.25, 0.02, 2.6), LINE, shadows=False))
            kids.append(box(f"Dash{n + 1}", (s, 0.01, c), (2.6, 0.02, 0.25), LINE, shadows=False))
            n += 2
    for i, (x, z) in enumerate([(-15, -15), (15, -15), (-15, 15), (15, 15)]):
        for k in range(5):
            kids.append(box(f"Zebra{i}_{k}", (x - 3 + k * 1.5, 0.012, z - 6.5), (0.7, 0.02, 2.2), LINE, shadows=False))
    # Pavements round every block (drawn only: the street stays one flat floor underfoot).
    for bx in (-30, 0, 30):
        for bz in (-30, 0, 30):
            kids.append(box(f"Pavement{bx}_{bz}", (bx, 0.02, bz), (20.5, 0.04, 20.5), PAVEMENT, shadows=False))
    # A low wall round the city keeps walkers in.
    for i, (x0, z0, x1, z1) in enumerate([(-EDGE, -EDGE, EDGE, -EDGE + 0.6), (-EDGE, EDGE - 0.6, EDGE, EDGE),
                                          (-EDGE, -EDGE, -EDGE + 0.6, EDGE), (EDGE - 0.6, -EDGE, EDGE, EDGE)]):
        kids.append(block(f"Wall{i}", x0, 0, z0, x1, 1.2, z1, "#6d6f75", collide=True))
    # The city's crossings are plain four-way ones; the flags say so for scenes that ask.
    return obj("Streets", comps=[{"type": "LightManager", "standardCrossroad": True}], children=kids)


def windows(name, cx, cz, half, height, colour="#223a55"):
    kids = []
    floors = max(1, int((height - 1.5) // 3))
    for f in range(floors):
        y = 2.2 + f * 3
        for side, (dx, dz, sx, sz) in enumerate([(0, -1, 1, 0), (0, 1, 1, 0), (-1, 0, 0, 1), (1, 0, 0, 1)]):
            size = (half * 1.7 if sx else 0.06, 1.3, half * 1.7 if sz else 0.06)
            kids.append(box(f"F{f}S{side}", (cx + dx * (half + 0.03), y, cz + dz * (half + 0.03)), size, colour,
                            emission="#16283c", shadows=False))
    return obj(name, children=kids)


def tower(i, centre, height, colour):
    cx, cz = centre
    h = TOWER_HALF
    kids = [
        block("Body", cx - h, 0, cz - h, cx + h, height, cz + h, colour, collide=True),
        block("Roof", cx - h - 0.2, height, cz - h - 0.2, cx + h + 0.2, height + 0.3, cz + h + 0.2, "#5b5e66",
              collide=True),
        windows("Windows", cx, cz, h, height),
        # Rooftop kit: an air-conditioning box, a water tank and a low parapet on two sides.
        box("AirCon", (cx + 4, height + 0.9, cz + 4), (2.2, 1.2, 1.6), "#c8ccd2", collide=True),
        cyl("WaterTank", (cx - 4.5, height + 0.3, cz + 4.5), 1.1, 2.2, "#8a6a4a", collide=True),
        block("ParapetN", cx - h - 0.2, height + 0.3, cz + h, cx + h + 0.2, height + 0.9, cz + h + 0.2, "#70737b"),
        block("ParapetW", cx - h - 0.2, height + 0.3, cz - h - 0.2, cx - h, height + 0.9, cz + h + 0.2, "#70737b"),
        box("Door", (cx, 1.3, cz - h - 0.05), (2.2, 2.6, 0.1), "#3b2d22", shadows=False),
    ]
    return obj(f"Tower{i}", children=kids)


def park():
    cx, cz = PARK
    kids = [box("Grass", (cx, 0.04, cz), (18, 0.04, 18), GRASS, shadows=False)]
    # A path from the south street to the fountain, where Charlie waits.
    kids.append(box("Path", (cx, 0.05, cz - 5), (2.6, 0.03, 10), "#c9b48f", shadows=False))
    kids.append(cyl("FountainRim", (cx, 0, cz + 3), 2.2, 0.6, "#b8b2a6", collide=True))
    kids.append(disc("Water", (cx, 0.6, cz + 3), 1.9, "#4aa3d8", thickness=0.02))
    kids.append(cyl("FountainPillar", (cx, 0, cz + 3), 0.3, 1.8, "#d0cabf"))
    for i, (x, z) in enumerate([(-6, -6), (6, -6), (-6, 6), (6, 6), (-7, 0), (7, 0)]):
        kids.append(obj(f"Tree{i}", (cx + x, 0, cz + z), prefab="PropTree"))
    for i, (x, z, yaw) in enumerate([(-3.2, -4, 90), (3.2, -4, -90), (-3.2, 0, 90)]):
        kids.append(obj(f"Bench{i}", (cx + x, 0, cz + z), (0, yaw, 0), prefab="PropBench"))
    return obj("Park", children=kids)


def bank():
    """A hall open to walk into from the west street: counter, lockers, the vault."""
    cx, cz = BANK
    x0, x1, z0, z1, top = cx - 8, cx + 8, cz - 8, cz + 8, 7
    wall, trim = "#e6dfcf", "#b89b5e"
    kids = [
        block("Floor", x0, 0, z0, x1, 0.05, z1, "#d9d3c3", collide=False),
        block("WallE", x1 - 0.3, 0, z0, x1, top, z1, wall, collide=True),
        block("WallN", x0, 0, z1 - 0.3, x1, top, z1, wall, collide=True),
        block("WallS", x0, 0, z0, x1, top, z0 + 0.3, wall, collide=True),
        # The west front with a wide doorway.
        block("FrontL", x0, 0, z0, x0 + 0.3, top, cz - 2, wall, collide=True),
        block("FrontR", x0, 0, cz + 2, x0 + 0.3, top, z1, wall, collide=True),
        block("FrontTop", x0, 3.2, cz - 2, x0 + 0.3, top, cz + 2, wall, collide=True),
        block("Roof", x0 - 0.2, top, z0 - 0.2, x1 + 0.2, top + 0.3, z1 + 0.2, "#5b5e66", collide=True, shadows=False),
        box("Sign", (x0 - 0.1, 5, cz), (0.1, 1.2, 5), trim, emission="#3a2c10"),
        box("SignText", (x0 - 0.16, 5, cz), (0.04, 0.5, 3.6), "#fff6d8", emission="#807860", shadows=False),
        block("Counter", cx - 2, 0, z0 + 2, cx - 0.8, 1.1, z1 - 2, "#7a5534", collide=True),
        block("CounterTop", cx - 2.1, 1.1, z0 + 1.9, cx - 0.7, 1.18, z1 - 1.9, "#2f2f33"),
        cyl("VaultDoor", (x1 - 0.4, 0.5, cz), 2.2, 0.2, "#8c9096", rot=(0, 0, 90)),
        box("VaultWheel", (x1 - 0.65, 2.7, cz), (0.12, 1.2, 1.2), "#c0a060"),
        point_light("Light", (cx, 5.8, cz), "#fff0d0", 1.1, 16),
    ]
    for i in range(4):
        kids.append(block(f"Locker{i}", cx + 2 + i * 1.3, 0, z1 - 1.2, cx + 3.1 + i * 1.3, 2.2, z1 - 0.3, "#6f7f8f",
                          collide=True))
    for i, z in enumerate((cz - 5, cz + 5)):
        kids.append(cyl(f"Column{i}", (cx - 4, 0, z), 0.45, top, "#f1ece0", collide=True))
    return obj("Bank", children=kids)


def lab():
    """A glass-fronted lab: benches and the tank of green liquid."""
    cx, cz = LAB
    x0, x1, z0, z1, top = cx - 8, cx + 8, cz - 8, cz + 8, 6
    kids = [
        block("Floor", x0, 0, z0, x1, 0.05, z1, "#e4e8ec"),
        block("WallN", x0, 0, z1 - 0.3, x1, top, z1, "#f0f2f4", collide=True),
        block("WallW", x0, 0, z0, x0 + 0.3, top, z1, "#f0f2f4", collide=True),
        block("WallE", x1 - 0.3, 0, z0, x1, top, z1, "#f0f2f4", collide=True),
        block("GlassL", x0, 0, z0, cx - 2, top, z0 + 0.15, "#9fd6e8", collide=True, shadows=False),
        block("GlassR", cx + 2, 0, z0, x1, top, z0 + 0.15, "#9fd6e8", collide=True, shadows=False),
        block("GlassTop", cx - 2, 3.2, z0, cx + 2, top, z0 + 0.15, "#9fd6e8", collide=True, shadows=False),
        block("Roof", x0 - 0.2, top, z0 - 0.2, x1 + 0.2, top + 0.3, z1 + 0.2, "#5b5e66", collide=True, shadows=False),
        box("Stripe", (cx, top - 0.6, z0 - 0.05), (16, 0.5, 0.06), "#3ad17a", emission="#16502e"),
        point_light("Light", (cx, 5, cz), "#e8fff2", 1.0, 14),
    ]
    for i, x in enumerate((cx - 4, cx + 4)):
        kids.append(block(f"Bench{i}", x - 1.5, 0, cz - 3, x + 1.5, 1.0, cz + 1, "#dfe3e6", collide=True))
        kids.append(sphere(f"Flask{i}", (x, 1.2, cz - 1), 0.4, "#9af0c0", emission="#2a7050"))
    kids.append(cyl("Tank", (cx, 0, cz + 5), 1.0, 2.2, "#b8f8d0", emission="#2aa060", collide=True))
    return obj("Lab", children=kids)


def street_props():
    kids = []
    n = 0
    for c in (-20.8, 20.8, -9.2, 9.2):
        for s in (-36, -24, 24, 36):
            kids.append(obj(f"Lamp{n}", (c, 0, s), prefab="PropLampPost"))
            n += 1
    for i, (x, z, yaw) in enumerate([(-17.5, -34, 0), (17.5, 26, 180), (-26, 17.5, 90), (34, -17.5, -90)]):
        kids.append(obj(f"ParkedCar{i}", (x, 0, z), (0, yaw, 0), prefab="PropCar"))
    for i, (x, z) in enumerate([(12, -12.5), (13, -12.5), (-12.5, 12)]):
        kids.append(obj(f"Cone{i}", (x, 0, z), prefab="PropTrafficCone"))
    return obj("StreetProps", children=kids)


def city():
    return obj("City", children=[streets(), park(), bank(), lab(), street_props()] +
               [tower(i, c, h, col) for i, (c, h, col) in enumerate(TOWERS)])
