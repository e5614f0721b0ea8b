#!/usr/bin/env python3
"""Scores quenvard-tool's import of the photos in a folder against a linear-light reference,
beside the peer pipeline of libvips and ImageMagick.

Each photo is stretched over the logo (256 x 31 cells, `--fit=stretch`), and, with
`--aspect`, fitted keeping its aspect instead. The reference is the photo averaged over each
cell's area in linear light, exactly (fractional pixels weighted by their share), its Rec. 709
luminance coded back as sRGB grey. A candidate is its cells shown as the export's greys
(shade 0 255, 1 170, 2 85, 3 0). Both are blurred slightly (a 3 x 3 Gaussian, sigma 0.7
cells) and the mean absolute error taken in grey levels 0..255 (lower is better).

Candidates: quenvard-tool's import without dithering and with Floyd-Steinberg, and the peer:
libvips' linear-light thumbnail to the same size (`vips thumbnail --linear --size force`, grey
by `colourspace b-w`), dithered by ImageMagick's Floyd-Steinberg to the four export greys
(`-dither FloydSteinberg -remap`).

    bench/quality/photo_quality.py BUILD_DIR FOLDER [--aspect]
        (needs vips and ImageMagick: apt-get install libvips-tools imagemagick)
"""
import array
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from quality_table import (BOX_H, BOX_W, EXPORT_GREYS, imported_cells,  # noqa: E402
                           linear_to_srgb, mae, read_pgm, run, vips_size)

LUMA = "0.2126 0.7152 0.0722"
MAGICK = next((p for p in ("/usr/bin/magick", "/usr/bin/convert-im6.q16", "/usr/bin/convert")
               if os.path.exists(p)), None)


def fitted_size(width, height):
    """The size --fit gives: the aspect kept, halves rounded up as the tool rounds them."""
    scale = min(BOX_W / width, BOX_H / height)
    return (max(1, min(BOX_W, math.floor(width * scale + 0.5))),
            max(1, min(BOX_H, math.floor(height * scale + 0.5))))


def shares(count, to):
    """For each source index the (target, weight) pairs of an exact area average."""
    ratio = count / to
    out = []
    for s in range(count):
        first, last = int(s / ratio), min(to - 1, int(-(-(s + 1) // ratio)) - 1)
        pairs = []
        for j in range(first, max(first, last) + 1):
            overlap = min(s + 1, (j + 1) * ratio) - max(s, j * ratio)
            if overlap > 0:
                pairs.append((j, overlap / ratio))
        out.append(pairs)
    return out


def reference(path, work, w, h):
    """Linear-light luminance averaged exactly over each cell, coded as sRGB grey."""
    lin, y, raw = (os.path.join(work, n) for n in ("lin.v", "y.v", "y.raw"))
    bands = int(run("vipsheader", "-f", "bands", path))
    run("vips", "colourspace", path, lin, "scrgb")
    if bands >= 3:
        matrix = os.path.join(work, "luma.mat")
        with open(matrix, "w") as f:
            f.write(f"3 1\n{LUMA}\n")
        run("vips", "recomb", lin, y, matrix)
    else:
        run("vips", "extract_band", lin, y, "0")
    run("vips", "cast", y, os.path.join(work, "yf.v"), "float")
    run("vips", "rawsave", os.path.join(work, "yf.v"), raw)
    pw, ph = vips_size(path)
    values = array.array("f")
    with open(raw, "rb") as f:
        values.frombytes(f.read())
    across, down = shares(pw, w), shares(ph, h)
    sums = [[0.0] * w for _ in range(h)]
    for sy in range(ph):
        line = [0.0] * w
        row = values[sy * pw:(sy + 1) * pw]
        for sx in range(pw):
            v = row[sx]
            for j, k in across[sx]:
                line[j] += k * v
        for j, k in down[sy]:
            target = sums[j]
            for x in range(w):
                target[x] += k * line[x]
    return [[255.0 * linear_to_srgb(min(1.0, max(0.0, v))) for v in r] for r in sums]


def ours(tool, path, work, fit, w, h, dither):
    return imported_cells(tool, path, work, w, h, f"--fit={fit}", dither)


def peer(path, work, w, h):
    small, grey, pgm, palette, out = (os.path.join(work, n) for n in
                                      ("th.v", "thg.v", "th.pgm", "palette.pgm", "fs.pgm"))
    run("vips", "thumbnail", path, small, str(w), "--height", str(h), "--size", "force",
        "--linear")
    if int(run("vipsheader", "-f", "bands", small)) >= 3:
        run("vips", "colourspace", small, grey, "b-w")
    else:
        grey = small
    run("vips", "ppmsave", grey, pgm)
    with open(palette, "wb") as f:
        f.write(b"P5 4 1 255\n" + bytes(EXPORT_GREYS))
    run(MAGICK, pgm, "-dither", "FloydSteinberg", "-remap", palette, out)
    _, _, grid = read_pgm(out)
    return grid


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    fit = "aspect" if "--aspect" in sys.argv else "stretch"
    if len(args) != 2 or MAGICK is None:
        sys.exit(__doc__)
    tool, folder = os.path.join(args[0], "quenvard-tool"), args[1]
    print("| photo | cells | quenvard-tool | quenvard-tool, Floyd-Steinberg | "
          "libvips + ImageMagick Floyd-Steinberg |")
    print("|---|---|---|---|---|")
    totals = [0.0, 0.0, 0.0]
    names = sorted(os.listdir(folder))
    with tempfile.TemporaryDirectory() as work:
        for name in names:
            path = os.path.join(folder, name)
            pw, ph = vips_size(path)
            w, h = fitted_size(pw, ph) if fit == "aspect" else (BOX_W, BOX_H)
            ref = reference(path, work, w, h)
            scores = [mae(ours(tool, path, work, fit, w, h, False), ref),
                      mae(ours(tool, path, work, fit, w, h, True), ref),
                      mae(peer(path, work, w, h), ref)]
            totals = [t + s for t, s in zip(totals, scores)]
            print(f"| {name} | {w} x {h} | " + " | ".join(f"{s:.1f}" for s in scores) + " |")
    print("| mean | | " + " | ".join(f"{t / len(names):.2f}" for t in totals) + " |")


if __name__ == "__main__":
    main()
