#!/usr/bin/env python3
"""Draws the game's icon (a grinning face with a raised brow on a rounded tile) at the sizes a Linux
desktop looks for, into packaging/linux/icons/<N>x<N>/mischief.png. Standard library only."""
import math
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SS = 4  # supersampling per axis

TILE = (0x5b, 0x2a, 0x86)
FACE = (0xff, 0xc8, 0x2e)
INK = (0x2b, 0x14, 0x3d)
TONGUE = (0xe8, 0x4a, 0x5f)


def inside_rounded(x, y, r):
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y):
    """Colour and coverage of the unit-square point (x, y), y down."""
    if not inside_rounded(x, y, 0.2):
        return None
    d = math.hypot(x - 0.5, y - 0.52)
    if d > 0.36:
        return TILE
    if d > 0.34:
        return INK
    # eyes: the left one round, the right one a narrowed wink
    if math.hypot(x - 0.38, y - 0.44) < 0.045:
        return INK
    if abs(y - 0.44) < 0.02 and abs(x - 0.62) < 0.06:
        return INK
    # brows: the left one raised at a slant
    if abs((y - 0.33) + (x - 0.38) * 0.5) < 0.015 and abs(x - 0.38) < 0.07:
        return INK
    if abs(y - 0.36) < 0.015 and abs(x - 0.62) < 0.07:
        return INK
    # a lopsided grin: the lower half of an ellipse, tilted
    gx, gy = x - 0.5, y - 0.58 + (x - 0.5) * 0.15
    e = (gx / 0.2) ** 2 + (gy / 0.12) ** 2
    if gy > 0 and e < 1:
        if math.hypot(x - 0.56, y - 0.68) < 0.05:
            return TONGUE
        return INK if e > 0.55 else (0xff, 0xff, 0xff)
    return FACE


def render(n):
    rows = []
    for py in range(n):
        row = bytearray()
        for px in range(n):
            acc = [0, 0, 0, 0]
            for sy in range(SS):
                for sx in range(SS):
                    c = colour_at((px + (sx + 0.5) / SS) / n, (py + (sy + 0.5) / SS) / n)
                    if c:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
            k = acc[3]
            if k:
                row += bytes((acc[0] // k, acc[1] // k, acc[2] // k, 255 * k // (SS * SS)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def write_png(path, n, rows):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "linux", "icons")
    for n in SIZES:
        folder = os.path.join(root, f"{n}x{n}")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "org.mischiefgame.Mischief.png"), n, render(n))


if __name__ == "__main__":
    main()
