"""Reusable set pieces built from primitive shapes: floors, walls with openings, facades, roads."""

from .shapes import obj, box, block, sphere, invisible_wall


def ground(name, x0, z0, x1, z1, colour, y=0.0, thickness=0.3):
    return block(name, x0, y - thickness, z0, x1, y, z1, colour, collide=True)


def wall_x(name, x, z0, z1, height, colour, y=0.0, thickness=0.3, collide=True):
    """A wall along z at x."""
    return block(name, x - thickness / 2, y, z0, x + thickness / 2, y + height, z1, colour, collide=collide)


def wall_z(name, z, x0, x1, height, colour, y=0.0, thickness=0.3, collide=True):
    """A wall along x at z."""
    return block(name, x0, y, z - thickness / 2, x1, y + height, z + thickness / 2, colour, collide=collide)


def wall_z_with_gap(name, z, x0, x1, gap0, gap1, height, colour, lintel=2.35, thickness=0.3):
    """A wall along x at z with a doorway from gap0 to gap1 (and a lintel above it)."""
    parts = [
        block("Left", x0, 0, z - thickness / 2, gap0, height, z + thickness / 2, colour, collide=True),
        block("Right", gap1, 0, z - thickness / 2, x1, height, z + thickness / 2, colour, collide=True),
        block("Lintel", gap0, lintel, z - thickness / 2, gap1, height, z + thickness / 2, colour),
    ]
    return obj(name, children=parts)


def ceiling(name, x0, z0, x1, z1, height, colour, lights=()):
    """A ceiling that casts no shadow, so the sun still lights the room below, with light panels."""
    kids = [block("Slab", x0, height, z0, x1, height + 0.15, z1, colour, shadows=False)]
    for i, (x, z) in enumerate(lights):
        kids.append(box(f"Panel{i}", (x, height - 0.02, z), (1.2, 0.04, 0.6), "#fffbea", emission="#d8d0b0",
                        shadows=False))
    return obj(name, children=kids)


def window_row(name, z, x0, x1, y0, y1, count, frame, glass, face=1):
    """Windows on a facade along x at z (face +1: seen from +z, -1: from -z); `frame` is unused."""
    kids = []
    step = (x1 - x0) / count
    for i in range(count):
        cx = x0 + step * (i + 0.5)
        kids.append(box(f"W{i}", (cx, (y0 + y1) / 2, z + 0.04 * face), (step * 0.62, (y1 - y0), 0.06), glass,
                        emission="#1c2c3c", shadows=False))
    return obj(name, children=kids)


def window_column(name, x, z0, z1, y0, y1, count, frame, glass, face=1):
    """Windows on a facade along z at x (face +1: seen from +x); `frame` is unused."""
    kids = []
    step = (z1 - z0) / count
    for i in range(count):
        cz = z0 + step * (i + 0.5)
        kids.append(box(f"W{i}", (x + 0.04 * face, (y0 + y1) / 2, cz), (0.06, (y1 - y0), step * 0.62), glass,
                        emission="#1c2c3c", shadows=False))
    return obj(name, children=kids)


def building(name, x0, z0, x1, z1, height, colour, windows_face=None, glass="#7fa9c9", floors=None,
             frame="#d8d2c4", roof="#5a5f66"):
    """A block of a building with windows on one face: "+z", "-z", "+x" or "-x"."""
    kids = [block("Block", x0, 0, z0, x1, height, z1, colour, collide=True),
            block("Roof", x0 - 0.1, height, z0 - 0.1, x1 + 0.1, height + 0.25, z1 + 0.1, roof)]
    floors = floors or max(1, int(height // 3))
    for f in range(floors):
        y0, y1 = f * 3 + 1.0, f * 3 + 2.4
        if y1 > height - 0.3:
            break
        if windows_face == "+z":
            kids.append(window_row(f"Floor{f}", z1, x0 + 0.4, x1 - 0.4, y0, y1, max(1, int((x1 - x0) / 2.8)),
                                   frame, glass, 1))
        elif windows_face == "-z":
            kids.append(window_row(f"Floor{f}", z0, x0 + 0.4, x1 - 0.4, y0, y1, max(1, int((x1 - x0) / 2.8)),
                                   frame, glass, -1))
        elif windows_face == "+x":
            kids.append(window_column(f"Floor{f}", x1, z0 + 0.4, z1 - 0.4, y0, y1, max(1, int((z1 - z0) / 2.8)),
                                      frame, glass, 1))
        elif windows_face == "-x":
            kids.append(window_column(f"Floor{f}", x0, z0 + 0.4, z1 - 0.4, y0, y1, max(1, int((z1 - z0) / 2.8)),
                                      frame, glass, -1))
    return obj(name, children=kids)


def road_x(name, z0, z1, x0, x1, lanes_at=(), crossing_at=None):
    """A road running along x between z0 and z1, with dashed lane marks and an optional crossing."""
    kids = [block("Asphalt", x0, -0.3, z0, x1, 0.0, z1, "#3b3e44", collide=True)]
    for i, z in enumerate(lanes_at):
        x = x0 + 1
        j = 0
        while x < x1 - 2:
            if crossing_at is None or abs(x + 1 - crossing_at) > 2.5:
                kids.append(box(f"Dash{i}_{j}", (x + 1, 0.005, z), (2.0, 0.01, 0.15), "#e8e2c8", shadows=False))
            x += 4
            j += 1
    if crossing_at is not None:
        n = int((z1 - z0) / 0.9)
        for k in range(n):
            z = z0 + 0.45 + k * 0.9
            kids.append(box(f"Zebra{k}", (crossing_at, 0.006, z), (3.2, 0.012, 0.5), "#f2f2ee", shadows=False))
    return obj(name, children=kids)


def road_z(name, x0, x1, z0, z1, lane_x=None, top=0.0):
    kids = [block("Asphalt", x0, top - 0.3, z0, x1, top, z1, "#3b3e44", collide=True)]
    if lane_x is not None:
        z = z0 + 1
        j = 0
        while z < z1 - 2:
            kids.append(box(f"Dash{j}", (lane_x, top + 0.005, z + 1), (0.15, 0.01, 2.0), "#e8e2c8", shadows=False))
            z += 4
            j += 1
    return obj(name, children=kids)


def sidewalk(name, x0, z0, x1, z1, colour="#a19d94", height=0.15):
    return block(name, x0, -0.3, z0, x1, height, z1, colour, collide=True)


def fence_x(name, x, z0, z1, colour="#e7e1d2", height=1.0):
    """A picket fence along z at x (collides)."""
    kids = [block("RailLow", x - 0.04, 0.25, z0, x + 0.04, 0.35, z1, colour),
            block("RailHigh", x - 0.04, 0.75, z0, x + 0.04, 0.85, z1, colour),
            invisible_wall("Stop", x - 0.2, 0, z0, x + 0.2, 2.5, z1)]
    z = z0 + 0.2
    i = 0
    while z < z1:
        kids.append(block(f"P{i}", x - 0.05, 0, z - 0.06, x + 0.05, height, z + 0.06, colour))
        z += 0.9
        i += 1
    return obj(name, children=kids)


def fence_z(name, z, x0, x1, colour="#e7e1d2", height=1.0):
    kids = [block("RailLow", x0, 0.25, z - 0.04, x1, 0.35, z + 0.04, colour),
            block("RailHigh", x0, 0.75, z - 0.04, x1, 0.85, z + 0.04, colour),
            invisible_wall("Stop", x0, 0, z - 0.2, x1, 2.5, z + 0.2)]
    x = x0 + 0.2
    i = 0
    while x < x1:
        kids.append(block(f"P{i}", x - 0.06, 0, z - 0.05, x + 0.06, height, z + 0.05, colour))
        x += 0.9
        i += 1
    return obj(name, children=kids)


def door_frame_z(name, x, z, colour="#e9e4da", width=1.1, height=2.2):
    """The trim around a doorway in a wall along x."""
    return obj(name, (x, 0, z), children=[
        box("Top", (0, height + 0.06, 0), (width + 0.3, 0.12, 0.36), colour),
        box("Left", (-width / 2 - 0.08, height / 2, 0), (0.12, height, 0.36), colour),
        box("Right", (width / 2 + 0.08, height / 2, 0), (0.12, height, 0.36), colour)])


def flower_bed(name, pos, colours=("#e84a5f", "#ffcf56", "#f7f7f7", "#9b5de5")):
    kids = [block("Soil", -1.1, 0, -0.5, 1.1, 0.18, 0.5, "#6b4a2f")]
    for i in range(8):
        x = -0.9 + (i % 4) * 0.6
        z = -0.22 + (i // 4) * 0.44
        kids.append(sphere(f"F{i}", (x, 0.3, z), 0.26, colours[i % len(colours)]))
    return obj(name, pos, children=kids)


def rug(name, pos, size, colour, border):
    return obj(name, pos, children=[
        box("Border", (0, 0.006, 0), (size[0], 0.012, size[1]), border, shadows=False),
        box("Field", (0, 0.012, 0), (size[0] - 0.3, 0.012, size[1] - 0.3), colour, shadows=False)])


def skyline(name, z, x0, x1, seed=3, base=0.0):
    """Far buildings for a window view or a street's end."""
    kids = []
    x = x0
    i = 0
    colours = ["#8796a8", "#9aa6b5", "#7b8899", "#a6b0bc", "#6f7d8e"]
    heights = [14, 22, 18, 27, 12, 20, 24, 16]
    while x < x1:
        w = 3 + ((i * 7 + seed) % 4)
        h = heights[(i + seed) % len(heights)]
        kids.append(block(f"B{i}", x, base, z, x + w, base + h, z + 4, colours[(i + seed) % len(colours)],
                          shadows=False))
        x += w + 0.8
        i += 1
    return obj(name, children=kids)
