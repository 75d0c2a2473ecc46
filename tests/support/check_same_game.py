#!/usr/bin/env python3
"""Two processes play the same seeded game from fresh saves on the same clock and must end in the same state: the
JSON report (but its wall time and the bytes it wrote to disk, which depend on the machine), a hash of every stored
row and a hash of every unit's pose. Given one binary twice this is the determinism test; given a GCC and a clang
build, it shows that both compilers build the same game. With --pin FILE the game's three digests must also be the
ones FILE holds, so that a change in how the game plays fails until it is pinned on purpose.

Usage: check_same_game.py BINARY_A BINARY_B FOLDER [MINUTES] [--pin FILE]"""
import argparse
import hashlib
import json
import os
import pathlib
import shutil
import sqlite3
import subprocess
import sys

# 2026-01-01 00:00, so that every stamp the game stores is the same in both runs.
CLOCK = "1767225600"


def play(binary, folder, minutes):
    folder.mkdir(parents=True)
    save, poses = folder / "prefs.sqlite3", folder / "poses.txt"
    done = subprocess.run([binary, "--headless", "--autoplay", "--minutes", minutes, "--seed", "1", "--report", "json", "--clock",
                           CLOCK, "--save", str(save), "--poses", str(poses)],
                          capture_output=True, text=True, env={**os.environ, "TZ": "UTC"})
    if done.returncode != 0:
        sys.exit(f"{binary} failed ({done.returncode}): {done.stderr[-2000:]}")
    report = json.loads(done.stdout.strip().splitlines()[-1])
    report.pop("wall_seconds")
    report.pop("disk_bytes_written")
    with sqlite3.connect(save) as db:
        rows = [repr(row) for row in db.execute("SELECT key, kind, value FROM prefs ORDER BY key")]
    return {"report": [json.dumps(report, sort_keys=True)], "stored rows": rows,
            "unit poses": poses.read_text().splitlines()}


def line(lines, i):
    return lines[i] if i < len(lines) else "(nothing)"


def digest(lines):
    return hashlib.sha256("\n".join(lines).encode()).hexdigest()


def pinned_lines(path):
    return [row.strip() for row in path.read_text().splitlines() if row.strip() and not row.startswith("#")]


def check_pin(path, digests):
    """Fails, with the lines to write and how, when the played game's digests are not the ones the file pins."""
    played = [f"{digest}  {part}" for part, digest in digests.items()]
    pinned = pinned_lines(path) if path.exists() else []
    if played == pinned:
        return
    changed = ", ".join(row.split("  ", 1)[1] for row in played if row not in pinned) or "the pin's lines"
    sys.exit(f"the seeded game no longer plays as {path} pins it ({changed} changed).\n"
             f"A speed-up or a clean-up must leave it as it was: find what changed how the game plays.\n"
             f"If the change is on purpose (balance, strategy, content), replace the lines below the comment in {path} with\n"
             + "\n".join(played) +
             "\nand say in the commit message why the game plays differently.")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("minutes", nargs="?", default="30")
    parser.add_argument("--pin", type=pathlib.Path, help="file holding the digests the game must have")
    args = parser.parse_args()
    first, second, folder, minutes = args.first, args.second, args.folder, args.minutes
    shutil.rmtree(folder, ignore_errors=True)
    a, b = play(first, folder / "a", minutes), play(second, folder / "b", minutes)
    if not a["unit poses"]:
        sys.exit("the run wrote no unit poses")
    failed = False
    for part in a:
        if digest(a[part]) == digest(b[part]):
            continue
        failed = True
        diff = next((i for i, (x, y) in enumerate(zip(a[part], b[part])) if x != y), min(len(a[part]), len(b[part])))
        print(f"{part} differ ({len(a[part])} and {len(b[part])} lines), first at line {diff + 1}:\n"
              f"  {first}: {line(a[part], diff)}\n  {second}: {line(b[part], diff)}", file=sys.stderr)
    if failed:
        sys.exit(1)
    digests = {part: digest(lines) for part, lines in a.items()}
    if args.pin:
        check_pin(args.pin, digests)
    print(json.dumps(digests | {"report": a["report"][0]}))


if __name__ == "__main__":
    main()
