#!/usr/bin/env python3
"""Scores quenvard-tool's import of real pictures against a linear-light area-average
reference, beside ImageMagick's and libvips' pipelines for the same job.

Each picture is fitted, keeping its aspect, into the logo (256 x 31 cells). The reference is
the picture averaged over each cell's area in linear light (libvips' box shrink of the
premultiplied scRGB picture), composited over the background and coded back to sRGB grey.
A result is its four shades as the export's greys (0 white, 1 170, 2 85, 3 black); shade 0 is
the background, which is white for opaque pictures and grey 128 (where the video keys
through) for pictures with transparency. Both are blurred slightly (a 3 x 3 Gaussian,
sigma 0.7 cells) before the mean absolute error is taken; SSIM is taken on the unblurred
greys (7 x 7 windows). Lower MAE and higher SSIM are better.

    bench/quality/quality_table.py BUILD_DIR   (needs vips, ImageMagick's convert-im6.q16)
"""
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(SOURCE, "tests", "fixtures", "tool")
PICTURES = [
    ("photo (JPEG)", os.path.join(FIXTURES, "photo.jpg")),
    ("dark logo (JPEG)", os.path.join(FIXTURES, "logo-dark.jpg")),
    ("white marks on transparent (PNG)", os.path.join(FIXTURES, "logo-white.png")),
    ("white marks on transparent (SVG)", os.path.join(FIXTURES, "logo-white.svg")),
    ("icon (Adwaita PNG)", "/usr/share/icons/Adwaita/512x512/places/folder-pictures.png"),
    ("symbolic icon (Adwaita SVG)",
     "/usr/share/icons/Adwaita/scalable/places/network-workgroup-symbolic.svg"),
    ("SVG text", os.path.join(HERE, "text.svg")),
]
EXPORT_GREYS = [255, 170, 85, 0]
KEYED_GREY = 128
BOX_W, BOX_H = 256, 31


def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    width, height, top = int(fields[1]), int(fields[2]), int(fields[3])
    step = 2 if top > 255 else 1
    values = []
    for i in range(width * height):
        v = data[at + i * step] if step == 1 else data[at + 2 * i] << 8 | data[at + 2 * i + 1]
        values.append(v * 255.0 / top)
    return width, height, [values[y * width:(y + 1) * width] for y in range(height)]


def vips_size(path):
    return int(run("vipsheader", "-f", "width", path)), int(run("vipsheader", "-f", "height", path))


def has_alpha(path):
    return int(run("vipsheader", "-f", "bands", path)) in (2, 4)


def fitted_size(width, height):
    scale = min(BOX_W / width, BOX_H / height)
    return (max(1, min(BOX_W, round(width * scale))), max(1, min(BOX_H, round(height * scale))))


def reference(path, work, w, h, background):
    """Linear-light area average, over the background, as sRGB grey."""
    pw, ph = vips_size(path)
    if path.endswith(".svg") and pw < 8 * w:
        # Drawn larger first, so that each cell averages many pixels.
        scale = math.ceil(8 * w / pw)
        run("vips", "svgload", path, os.path.join(work, "big.v"), "--scale", str(scale))
        path, pw, ph = os.path.join(work, "big.v"), pw * scale, ph * scale
    lin = os.path.join(work, "lin.v")
    run("vips", "colourspace", path, lin, "scrgb")
    bands = int(run("vipsheader", "-f", "bands", lin))
    src = lin
    if bands == 4:
        run("vips", "premultiply", lin, os.path.join(work, "pre.v"), "--max-alpha", "1")
        src = os.path.join(work, "pre.v")
    small = os.path.join(work, "small.v")
    run("vips", "shrink", src, small, str(pw / w), str(ph / h))
    # Luminance in linear light, composited over the background (linear), coded as sRGB.
    bg = srgb_to_linear(background / 255.0)
    raw = os.path.join(work, "small.raw")
    run("vips", "cast", small, os.path.join(work, "smallf.v"), "float")
    run("vips", "rawsave", os.path.join(work, "smallf.v"), raw)
    sw, sh = vips_size(os.path.join(work, "smallf.v"))
    values = array.array("f")
    with open(raw, "rb") as f:
        values.frombytes(f.read())
    rows = []
    for yy in range(min(sh, h)):
        if True:
            row = []
            for x in range(min(sw, w)):
                at = (yy * sw + x) * bands
                px = values[at:at + bands]
                if bands >= 3:
                    y = 0.2126 * px[0] + 0.7152 * px[1] + 0.0722 * px[2]
                else:
                    y = px[0]
                a = px[-1] if bands in (2, 4) else 1.0
                if bands == 2:
                    y *= a
                lin_y = y + (1 - min(1.0, max(0.0, a))) * bg
                row.append(255.0 * linear_to_srgb(min(1.0, max(0.0, lin_y))))
            rows.append(row)
    return rows[:h]


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def linear_to_srgb(c):
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def imported_cells(tool, path, work, w, h, fit, dither):
    """The w x h cells quenvard-tool import --fit makes of the picture in logo 0, centred, as
    export's greys."""
    out, png, pgm = (os.path.join(work, n) for n in ("OUT.LGO", "out.png", "out.pgm"))
    args = [tool, "import", path, fit, "-o", out]
    if dither:
        args += ["--dither", "floyd-steinberg"]
    run(*args)
    run(tool, "export", out, "--logo", "0", "-o", png)
    run("vips", "colourspace", png, os.path.join(work, "grey.v"), "b-w")
    run("vips", "ppmsave", os.path.join(work, "grey.v"), pgm)
    _, _, grid = read_pgm(pgm)
    x0, y0 = (BOX_W - w) // 2, 1 + (BOX_H - h) // 2
    return [row[x0:x0 + w] for row in grid[y0:y0 + h]]


def ours(tool, path, work, w, h, background, dither):
    cells = imported_cells(tool, path, work, w, h, "--fit", dither)
    return [[background if v > 250 else v for v in row] for row in cells]


def nearest(v):
    return min(EXPORT_GREYS, key=lambda g: abs(g - v))


def floyd_steinberg(grid):
    g = [row[:] for row in grid]
    h, w = len(g), len(g[0])
    for y in range(h):
        for x in range(w):
            old = g[y][x]
            new = nearest(old)
            g[y][x] = new
            e = old - new
            for dx, dy, k in ((1, 0, 7), (-1, 1, 3), (0, 1, 5), (1, 1, 1)):
                if 0 <= x + dx < w and y + dy < h:
                    g[y + dy][x + dx] += e * k / 16
    return g


def quantise(grid, dither):
    return floyd_steinberg(grid) if dither else [[nearest(v) for v in row] for row in grid]


def magick(path, work, w, h, background, dither):
    pgm = os.path.join(work, "im.pgm")
    run("convert-im6.q16", "-background", "none", path, "-colorspace", "RGB", "-filter", "Box",
        "-resize", f"{w}x{h}!", "-colorspace", "sRGB", "-background", f"gray({background})",
        "-flatten", "-colorspace", "Gray", "-depth", "16", pgm)
    _, _, grid = read_pgm(pgm)
    return quantise(grid, dither)


def vips_pipeline(path, work, w, h, background, dither):
    small, flat, pgm = (os.path.join(work, n) for n in ("th.v", "flat.v", "th.pgm"))
    run("vips", "thumbnail", path, small, str(w), "--height", str(h), "--size", "force",
        "--linear")
    if has_alpha(small):
        run("vips", "flatten", small, flat, "--background", f"{background}")
    else:
        shutil.copy(small, flat)
    run("vips", "colourspace", flat, os.path.join(work, "thg.v"), "b-w")
    run("vips", "ppmsave", os.path.join(work, "thg.v"), pgm)
    _, _, grid = read_pgm(pgm)
    return quantise(grid, dither)


def blur(grid):
    k = [math.exp(-d * d / (2 * 0.7 * 0.7)) for d in (-1, 0, 1)]
    h, w = len(grid), len(grid[0])
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            s = n = 0.0
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    yy, xx = min(h - 1, max(0, y + dy)), min(w - 1, max(0, x + dx))
                    s += k[dy + 1] * k[dx + 1] * grid[yy][xx]
                    n += k[dy + 1] * k[dx + 1]
            row.append(s / n)
        out.append(row)
    return out


def mae(a, b):
    """The mean absolute difference of the two grids, each slightly blurred first."""
    a, b = blur(a), blur(b)
    total = sum(abs(p - q) for ra, rb in zip(a, b) for p, q in zip(ra, rb))
    return total / (len(a) * len(a[0]))


def ssim(a, b, window=7):
    c1, c2 = (0.01 * 255) ** 2, (0.03 * 255) ** 2
    h, w = len(a), len(a[0])
    r = window // 2
    scores = []
    for y in range(h):
        for x in range(w):
            ys, xs = range(max(0, y - r), min(h, y + r + 1)), range(max(0, x - r), min(w, x + r + 1))
            pa = [a[j][i] for j in ys for i in xs]
            pb = [b[j][i] for j in ys for i in xs]
            n = len(pa)
            ma, mb = sum(pa) / n, sum(pb) / n
            va = sum((p - ma) ** 2 for p in pa) / n
            vb = sum((q - mb) ** 2 for q in pb) / n
            cov = sum((p - ma) * (q - mb) for p, q in zip(pa, pb)) / n
            scores.append(((2 * ma * mb + c1) * (2 * cov + c2)) /
                          ((ma * ma + mb * mb + c1) * (va + vb + c2)))
    return sum(scores) / len(scores)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SOURCE, "build")
    tool = os.path.join(build, "quenvard-tool")
    pipelines = [("quenvard-tool", ours), ("ImageMagick", magick), ("libvips", vips_pipeline)]
    print("| picture | cells | pipeline | MAE | SSIM | MAE, dithered | SSIM, dithered |")
    print("|---|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as work:
        for label, path in PICTURES:
            if not os.path.exists(path):
                print(f"| {label} | missing: {path} | | | | | |")
                continue
            pw, ph = vips_size(path)
            w, h = fitted_size(pw, ph)
            background = KEYED_GREY if has_alpha(path) else 255
            ref = reference(path, work, w, h, background)
            for name, pipeline in pipelines:
                scores = []
                for dither in (False, True):
                    if pipeline is ours:
                        result = ours(tool, path, work, w, h, background, dither)
                    else:
                        result = pipeline(path, work, w, h, background, dither)
                    scores += [mae(result, ref), ssim(result, ref)]
                print(f"| {label} | {w} x {h} | {name} | {scores[0]:.1f} | {scores[1]:.3f} | "
                      f"{scores[2]:.1f} | {scores[3]:.3f} |")


if __name__ == "__main__":
    main()
