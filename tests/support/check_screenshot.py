#!/usr/bin/env python3
"""The README's picture is what its command draws today: the command (read from the README by scripts/make-screenshot)
is run with the given binary in place of scripts/run, writing into FOLDER, and the picture it draws must match
docs/screenshot.png but for small differences of rasterisation (a mean difference of at most 1/255 per channel and
at most 0.5 % of the pixels off by more than 48/255).

Usage: check_screenshot.py BINARY FOLDER"""
import importlib.machinery
import importlib.util
import pathlib
import shlex
import shutil
import struct
import subprocess
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]


def load_maker():
    loader = importlib.machinery.SourceFileLoader("make_screenshot", str(ROOT / "scripts" / "make-screenshot"))
    spec = importlib.util.spec_from_loader("make_screenshot", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def read_png(path):
    """(width, height, RGBA bytes) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + size
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA non-interlaced pictures are read here")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(line))
        previous = line
    pixels = b"".join(rows)
    if channels == 3:
        pixels = b"".join(pixels[i:i + 3] + b"\xff" for i in range(0, len(pixels), 3))
    return width, height, pixels


def main():
    binary, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    maker = load_maker()
    command = maker.readme_command()
    drawn = folder / "screenshot.png"
    command = command.replace("scripts/run", shlex.quote(binary), 1).replace(maker.PICTURE, shlex.quote(str(drawn)))
    done = subprocess.run(["bash", "-c", command], cwd=folder, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"the README's command failed ({done.returncode}): {command}\n{done.stderr[-2000:]}")
    committed = ROOT / maker.PICTURE
    w0, h0, a = read_png(committed)
    w1, h1, b = read_png(drawn)
    if (w0, h0) != (w1, h1):
        sys.exit(f"{committed} is {w0} x {h0}, the README's command draws {w1} x {h1}; run scripts/make-screenshot")
    total = sum(abs(x - y) for x, y in zip(a, b))
    mean = total / len(a)
    off = sum(1 for i in range(0, len(a), 4) if max(abs(a[i + k] - b[i + k]) for k in range(3)) > 48)
    share = off / (w0 * h0)
    print(f"screenshot: mean difference {mean:.3f}/255 per channel, {share * 100:.2f} % of the pixels off by more "
          f"than 48/255 (drawn: {drawn})")
    if mean > 1.0 or share > 0.005:
        sys.exit(f"{committed} no longer shows what the README's command draws (see {drawn}); run "
                 f"scripts/make-screenshot and commit the picture")


if __name__ == "__main__":
    main()
