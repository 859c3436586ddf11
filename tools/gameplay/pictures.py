"""The meter frame pictures: one PNG per meter type, its zones drawn where its thresholds cut the
needle's travel, so what the player sees is what scores. Written with zlib only.
"""

import struct
import zlib

NEEDLE_LIMIT = 112  # the needle runs from -112 to 112 in its local units
MARGIN = 12         # frame above and below the needle's travel
WIDTH = 72
HEIGHT = 2 * (NEEDLE_LIMIT + MARGIN)  # one pixel per needle unit

IGNORE = (214, 56, 48)
SLIGHT = (244, 190, 40)
HARD = (56, 196, 92)
FRAME = (32, 36, 44)
RIM = (236, 240, 246)


def _png(width, height, rows):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def zone_colour(y, thresholds):
    t0, t1, t2, t3 = thresholds[:4]
    if y < t0 or y >= t3:
        return IGNORE
    if t1 <= y < t2:
        return HARD
    return SLIGHT


def meter_png(thresholds):
    rows = []
    for row in range(HEIGHT):
        # PNG rows run top to bottom; the needle's y grows upward from the centre.
        y = (HEIGHT / 2 - 0.5) - row
        line = []
        for x in range(WIDTH):
            edge = min(x, WIDTH - 1 - x, row, HEIGHT - 1 - row)
            if edge < 3:
                px = RIM + (255,)
            elif edge < 8 or abs(y) > NEEDLE_LIMIT:
                px = FRAME + (255,)
            else:
                r, g, b = zone_colour(y, thresholds)
                # A soft vertical sheen so the bar reads as a gauge.
                shade = 1.0 - 0.18 * abs((x - WIDTH / 2) / (WIDTH / 2))
                px = (int(r * shade), int(g * shade), int(b * shade), 255)
            # Tick marks at the thresholds.
            if 8 <= x < 16 or WIDTH - 16 <= x < WIDTH - 8:
                if any(abs(y - t) < 1.0 for t in thresholds[:4]):
                    px = (20, 20, 24, 255)
            line.extend(px)
        rows.append(line)
    return _png(WIDTH, HEIGHT, rows)
