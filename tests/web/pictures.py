#!/usr/bin/python3
"""Reads the browser test's pictures with Debian's Pillow: where the drawn "add unit" button is on a screenshot, where the
wheel's button and the wheel's free spin are, where the HUD's gold counter and bottom button row are, whether the whole
picture is drawn, and how far two pictures are apart. Prints one JSON object.

Usage: pictures.py button SHOT.png
       pictures.py wheel SHOT.png
       pictures.py hud SHOT.png
       pictures.py blank SHOT.png
       pictures.py compare A.png B.png DIFF.png"""
import json
import sys

from PIL import Image, ImageChops

# The buttons' orange, and how closely a pixel must show it (as the native drawn-game test finds the button).
ORANGE = (0.98, 0.6, 0.16)
# The blue slices of the wheel button's small wheel, and the free spin's green.
WHEEL_BLUE = (0.24, 0.42, 0.86)
FREE_GREEN = (0.2, 0.64, 0.32)
DARKEST, TOLERANCE = 0.97, 0.02
# The gold counter's pill is the only dark thing over the sky: no channel above this.
PILL_DARKEST = 100
# A pixel this dark in every channel is one nothing was drawn on: the game draws no black.
UNDRAWN = 8
# A pixel counts as off when one of its channels differs by more than this (of 255): more than the two rasterisers'
# rounding and blending differ by inside a shape, so what is left are edges, glyphs and anything drawn elsewhere.
OFF_BY = 48


def shows(pixel, colour):
    p = [channel / 255.0 for channel in pixel[:3]]
    k = sum(a * b for a, b in zip(p, colour)) / sum(c * c for c in colour)
    return DARKEST <= k <= 1.0 + TOLERANCE and all(abs(a - k * b) <= TOLERANCE for a, b in zip(p, colour))


def shows_orange(pixel):
    return shows(pixel, ORANGE)


def centre(pixels, colour, xs, ys):
    """The centre of the pixels of `colour` in the columns `xs` and rows `ys`, or None."""
    found = [(x, y) for y in ys for x in xs if shows(pixels[x, y], colour)]
    if not found:
        return None
    across, down = [x for x, _ in found], [y for _, y in found]
    return {"x": (min(across) + max(across) + 1) / 2, "y": (min(down) + max(down) + 1) / 2}


def wheel(path):
    """The wheel button (its blue in the top-right quarter) and the wheel's free spin (its green in the lower half),
    each {x, y} in the picture's pixels or null."""
    picture = Image.open(path).convert("RGB")
    width, height = picture.size
    pixels = picture.load()
    return {"size": [width, height],
            "button": centre(pixels, WHEEL_BLUE, range(width // 2, width), range(height // 4)),
            "free": centre(pixels, FREE_GREEN, range(width), range(height // 2, height))}


def button(path):
    """The centre of the orange pixels in the lower-left quarter: the "add unit" button, the bottom-left one."""
    picture = Image.open(path).convert("RGB")
    width, height = picture.size
    pixels = picture.load()
    found = [(x, y) for y in range(height - height // 4, height) for x in range(width // 4) if shows_orange(pixels[x, y])]
    if not found:
        return {"found": 0, "size": [width, height]}
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return {"found": len(found), "size": [width, height], "x": (min(xs) + max(xs) + 1) / 2, "y": (min(ys) + max(ys) + 1) / 2}


def hud(path):
    """The top of the gold counter (its pill, in the top fifth) and the bottom of the button row (the buttons' orange,
    in the bottom third), in the picture's pixels from its top; -1 for one not found."""
    picture = Image.open(path).convert("RGB")
    width, height = picture.size
    pixels = picture.load()
    step = max(1, width // 200)
    pill = [y for y in range(height // 5) for x in range(0, width // 2, step)
            if max(pixels[x, y]) <= PILL_DARKEST]
    orange = [y for y in range(height - height // 3, height) for x in range(0, width, step) if shows_orange(pixels[x, y])]
    return {"size": [width, height], "gold_top": min(pill) if pill else -1, "buttons_bottom": max(orange) if orange else -1}


def blank(path):
    """The rows and columns on which nothing was drawn (every pixel black): a picture drawn whole has none."""
    picture = Image.open(path).convert("L")
    width, height = picture.size
    pixels = picture.load()
    rows = sum(1 for y in range(height) if all(pixels[x, y] <= UNDRAWN for x in range(width)))
    columns = sum(1 for x in range(width) if all(pixels[x, y] <= UNDRAWN for y in range(height)))
    return {"size": [width, height], "blank_rows": rows, "blank_columns": columns}


def compare(first, second, diff_path):
    """The mean absolute difference of the colour channels (of 255), the share of pixels off by more than OFF_BY in
    some channel, and a picture of the differences (brighter where further apart)."""
    a, b = Image.open(first).convert("RGB"), Image.open(second).convert("RGB")
    if a.size != b.size:
        return {"error": f"{first} is {a.size[0]}x{a.size[1]} but {second} is {b.size[0]}x{b.size[1]}"}
    difference = ImageChops.difference(a, b)
    channels = list(difference.getdata())
    total = sum(sum(pixel) for pixel in channels)
    off = sum(1 for pixel in channels if max(pixel) > OFF_BY)
    difference.point(lambda v: min(255, v * 4)).save(diff_path)
    return {"mean_abs": total / (3 * len(channels)), "off_share": off / len(channels), "off_by": OFF_BY,
            "size": list(a.size), "diff": diff_path}


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "button":
        print(json.dumps(button(sys.argv[2])))
    elif len(sys.argv) == 3 and sys.argv[1] == "wheel":
        print(json.dumps(wheel(sys.argv[2])))
    elif len(sys.argv) == 3 and sys.argv[1] == "hud":
        print(json.dumps(hud(sys.argv[2])))
    elif len(sys.argv) == 3 and sys.argv[1] == "blank":
        print(json.dumps(blank(sys.argv[2])))
    elif len(sys.argv) == 5 and sys.argv[1] == "compare":
        print(json.dumps(compare(*sys.argv[2:])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
