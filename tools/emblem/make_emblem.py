#!/usr/bin/env python3
"""Draws the program's emblem and converts it to and from its hex line form.

Usage:
    make_emblem.py              print the 14 hex lines
    make_emblem.py --cpp        print src/app/emblem_lines.cpp
    make_emblem.py --decode F   read hex lines from F ('-' for stdin; quoted C
                                strings are fine too) and print them as ASCII art
    make_emblem.py --check      encode, decode again and compare with the drawing

The picture is 40 x 56 one-bit pixels kept as 35 blocks of 8 x 8, 5 blocks
across and 7 down, each block stored as 8 row bytes with the leftmost pixel
in the top bit.  The 280 bytes go out 20 to a line.
"""

import re
import sys

WIDTH, HEIGHT = 40, 56
BLOCKS_ACROSS = WIDTH // 8
BYTES_PER_LINE = 20

# A broadcast mast on a bold Q: radio waves for the hams, the Q for Quenvard.
PICTURE = [
    "..........##................##..........",
    ".........##...##........##...##.........",
    "........##...##..........##...##........",
    ".......##...##....####....##...##.......",
    ".......##...##...######...##...##.......",
    ".......##...##...######...##...##.......",
    ".......##...##...######...##...##.......",
    ".......##...##...######...##...##.......",
    ".......##...##....####....##...##.......",
    "........##...##....##....##...##........",
    ".........##...##...##...##...##.........",
    "..........##......####......##..........",
    "..................####..................",
    "..................####..................",
    ".................######.................",
    ".................######.................",
    ".................######.................",
    "................########................",
    "................########................",
    "...............##########...............",
    ".............##############.............",
    "...........##################...........",
    ".........######################.........",
    ".......##########################.......",
    "......############################......",
    ".....##############################.....",
    "....################################....",
    "....############........############....",
    "...###########............###########...",
    "..##########................##########..",
    "..#########..................#########..",
    ".#########....................#########.",
    ".#########....................#########.",
    ".########......................########.",
    ".########......................########.",
    "#########......................#########",
    "########........................########",
    "########........................########",
    "#########......................#########",
    ".########......................########.",
    ".########......................########.",
    ".#########.............####...#########.",
    ".#########............######..#########.",
    "..#########...........################..",
    "..##########..........################..",
    "...###########........###############...",
    "....############.......#############....",
    "....##################..############....",
    ".....##################...#########.....",
    "......###################..#########....",
    ".......###################..#########...",
    ".........##################..#########..",
    "...........#################..#########.",
    ".............##############....#########",
    "..................####..........########",
    "..................................######",
]


def encode(picture):
    if len(picture) != HEIGHT or any(len(r) != WIDTH or set(r) - set("#.") for r in picture):
        raise ValueError("picture must be %d rows of %d '#'/'.'" % (HEIGHT, WIDTH))
    data = []
    for block in range(BLOCKS_ACROSS * (HEIGHT // 8)):
        bx, by = 8 * (block % BLOCKS_ACROSS), 8 * (block // BLOCKS_ACROSS)
        for row in range(8):
            bits = picture[by + row][bx:bx + 8]
            data.append(int(bits.replace("#", "1").replace(".", "0"), 2))
    return [" ".join("%02X" % b for b in data[i:i + BYTES_PER_LINE])
            for i in range(0, len(data), BYTES_PER_LINE)]


def decode(lines):
    data = []
    for line in lines:
        if not re.fullmatch(r"[0-9A-F]{2}( [0-9A-F]{2}){%d}" % (BYTES_PER_LINE - 1), line):
            raise ValueError("bad line: %r" % line)
        data += [int(h, 16) for h in line.split(" ")]
    if len(data) != WIDTH * HEIGHT // 8:
        raise ValueError("expected %d bytes, got %d" % (WIDTH * HEIGHT // 8, len(data)))
    grid = [["."] * WIDTH for _ in range(HEIGHT)]
    for i, b in enumerate(data):
        block, row = divmod(i, 8)
        bx, by = 8 * (block % BLOCKS_ACROSS), 8 * (block // BLOCKS_ACROSS)
        for x in range(8):
            if b & (0x80 >> x):
                grid[by + row][bx + x] = "#"
    return ["".join(r) for r in grid]


def read_lines(name):
    text = sys.stdin.read() if name == "-" else open(name).read()
    quoted = re.findall(r'"([0-9A-F ]+)"', text)
    return quoted if quoted else [l.strip() for l in text.splitlines() if l.strip()]


def emit_cpp(lines):
    out = ["// Generated by tools/emblem/make_emblem.py; edit the drawing there.",
           '#include "app/emblem.h"', "", "namespace qv {", "",
           "const char* const emblemLines[emblemLineCount] = {"]
    out += ['    "%s",' % l for l in lines]
    out += ["};", "", "}  // namespace qv", ""]
    return "\n".join(out)


def main(argv):
    lines = encode(PICTURE)
    if not argv:
        print("\n".join(lines))
    elif argv == ["--cpp"]:
        sys.stdout.write(emit_cpp(lines))
    elif len(argv) == 2 and argv[0] == "--decode":
        print("\n".join(decode(read_lines(argv[1]))))
    elif argv == ["--check"]:
        if decode(lines) != PICTURE:
            sys.exit("round trip failed")
        print("round trip ok: %d lines, %d bytes" % (len(lines), len(lines) * BYTES_PER_LINE))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
