#!/usr/bin/env python3
"""Eight hours of play by the built-in player from a fresh save, well past the last build site, then a start on the
same save: neither logs an error, so what the long game stored is what a start accepts.

Usage: check_long_game.py BINARY FOLDER [MINUTES]"""
import pathlib
import shutil
import sys

from check_autoplay import run


def main():
    binary, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    minutes = sys.argv[3] if len(sys.argv) > 3 else "480"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    save = folder / "prefs.sqlite3"
    played = run(binary, save, "--autoplay", "--minutes", minutes, "--seed", "1")
    if played["expand_level"] < 9:
        sys.exit(f"{minutes} minutes of autoplay did not reach the last build site: {played}")
    run(binary, save, "--frames", "60")
    print(f"{minutes} minutes, restarted without an error: {played}")


if __name__ == "__main__":
    main()
