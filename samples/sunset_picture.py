#!/usr/bin/env python3
"""Draws sunset.png, the sample picture to import: a sun setting over the sea, in colour,
512 x 64 pixels (a logo's shape at twice its size). Plain Python, so the picture is the same
wherever it is made."""
import math
import struct
import sys
import zlib

WIDTH, HEIGHT = 512, 64
HORIZON = 40
SUN_X, SUN_Y, SUN_R = 256, 38, 20


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def pixel(x, y):
    if y < HORIZON:
        sky = mix((40, 20, 90), (250, 140, 40), y / HORIZON)
        if math.hypot(x - SUN_X, y - SUN_Y) <= SUN_R:
            return (255, 230, 120)
        return sky
    depth = (y - HORIZON) / (HEIGHT - HORIZON)
    sea = mix((60, 50, 110), (10, 20, 50), depth)
    # The sun's reflection: bright streaks below it, narrower with depth.
    half = SUN_R * (1 - 0.6 * depth)
    if abs(x - SUN_X) < half and (y + x // 16) % 4 < 2:
        return mix(sea, (255, 200, 100), 1 - depth / 2)
    return sea


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def main(path):
    rows = b"".join(
        b"\0" + bytes(c for x in range(WIDTH) for c in pixel(x, y)) for y in range(HEIGHT))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    main(sys.argv[1])
