#!/usr/bin/python3
"""Writes the fallback face cut down to the characters the game can show: printable ASCII and every other character
of the assets' JSON files and the game's and engine's sources (the windows' texts, the language table, the code's
messages), so the web page carries a few kilobytes of the CJK face instead of megabytes.

usage: subset_font.py FONT OUT FOLDER...   (face 0 of FONT, a TrueType file or collection)
"""
import pathlib
import sys

from fontTools import subset

SUFFIXES = {".json", ".cpp", ".h"}


def characters(folders):
    found = {chr(c) for c in range(0x20, 0x7F)}
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                found |= {c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7E}
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font, out, folders = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    options = subset.Options()
    options.font_number = 0
    options.hinting = False  # the web build rasterises unhinted
    options.notdef_outline = True
    options.layout_features = []  # the layout reads advances and the kern table only
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters(folders)])
    subsetter.subset(loaded)
    out.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(loaded, str(out), options)


if __name__ == "__main__":
    main()
