#!/usr/bin/env python3
"""Wraps the icon's raw RGBA bytes (SIZE x SIZE) as PNG files, each a whole multiple of SIZE
pixels wide (pixels repeated, as the emblem is drawn in whole pixels).
Usage: make_web_icons.py ICON.rgba SIZE OUT-SIZE.png..."""
import re
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(rgba, size, scale):
    rows = []
    for y in range(size * scale):
        row = rgba[(y // scale) * size * 4:(y // scale + 1) * size * 4]
        wide = b"".join(row[x * 4:x * 4 + 4] * scale for x in range(size))
        rows.append(b"\0" + wide)
    header = struct.pack(">IIBBBBB", size * scale, size * scale, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    source, size = sys.argv[1], int(sys.argv[2])
    rgba = open(source, "rb").read()
    if len(rgba) != size * size * 4:
        sys.exit("make_web_icons.py: %s is not %d x %d RGBA" % (source, size, size))
    for out in sys.argv[3:]:
        wanted = int(re.search(r"-(\d+)\.png$", out).group(1))
        if wanted % size:
            sys.exit("make_web_icons.py: %d is no multiple of %d" % (wanted, size))
        with open(out, "wb") as f:
            f.write(png(rgba, size, wanted // size))


main()
