#!/usr/bin/env python3
"""Wraps the icon's raw RGBA bytes (SIZE x SIZE) as PNG files, each a whole multiple of SIZE
pixels wide (pixels repeated, as the emblem is drawn in whole pixels). A name with "maskable"
in it gets the emblem alone (its red pixels) on the icon's background colour, at the largest
whole scale that keeps it inside the circle a launcher's mask keeps (80 % of the width).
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


def is_emblem(pixel):
    return pixel[0] > 2 * pixel[1]


def placement(emblem, scale, wanted):
    """The offsets that centre the emblem's box at the scale."""
    xs, ys = [x for x, _ in emblem], [y for _, y in emblem]
    return ((wanted - (max(xs) - min(xs) + 1) * scale) // 2 - min(xs) * scale,
            (wanted - (max(ys) - min(ys) + 1) * scale) // 2 - min(ys) * scale)


def inside_safe_zone(emblem, scale, wanted):
    ox, oy = placement(emblem, scale, wanted)
    centre, radius = wanted / 2, wanted * 0.4
    return all((x * scale + dx + ox - centre) ** 2 + (y * scale + dy + oy - centre) ** 2 <= radius ** 2
               for x, y in emblem for dx in (0, scale) for dy in (0, scale))


def maskable(rgba, size, wanted):
    pixels = [rgba[i:i + 4] for i in range(0, len(rgba), 4)]
    emblem = [(i % size, i // size) for i, p in enumerate(pixels) if is_emblem(p)]
    scale = wanted // size
    while scale > 1 and not inside_safe_zone(emblem, scale, wanted):
        scale -= 1
    ox, oy = placement(emblem, scale, wanted)
    # The background: the colour most of the icon's pixels have.
    background = max(set(pixels), key=pixels.count)
    canvas = [background] * (wanted * wanted)
    for x, y in emblem:
        for dy in range(scale):
            row = (y * scale + dy + oy) * wanted
            for dx in range(scale):
                canvas[row + x * scale + dx + ox] = pixels[y * size + x]
    return b"".join(canvas)


def main():
    source, size = sys.argv[1], int(sys.argv[2])
    rgba = open(source, "rb").read()
    if len(rgba) != size * size * 4:
        sys.exit("make_web_icons.py: %s is not %d x %d RGBA" % (source, size, size))
    for out in sys.argv[3:]:
        wanted = int(re.search(r"-(\d+)\.png$", out).group(1))
        if "maskable" in out:
            with open(out, "wb") as f:
                f.write(png(maskable(rgba, size, wanted), wanted, 1))
            continue
        if wanted % size:
            sys.exit("make_web_icons.py: %d is no multiple of %d" % (wanted, size))
        with open(out, "wb") as f:
            f.write(png(rgba, size, wanted // size))


main()
