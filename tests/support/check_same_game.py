#!/usr/bin/env python3
"""Two processes play the same seeded game from fresh saves on the same clock and must end in the same state: the
JSON report (but its wall time), a hash of every stored row and a hash of every unit's pose. Given one binary twice
this is the determinism test; given a GCC and a clang build, it shows that both compilers build the same game.

Usage: check_same_game.py BINARY_A BINARY_B FOLDER [MINUTES]"""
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
    with sqlite3.connect(save) as db:
        rows = [repr(row) for row in db.execute("SELECT key, kind, value FROM prefs ORDER BY key")]
    return {"report": [json.dumps(report, sort_keys=True)], "stored rows": rows,
            "unit poses": poses.read_text().splitlines()}


def line(lines, i):
    return lines[i] if i < len(lines) else "(nothing)"


def digest(lines):
    return hashlib.sha256("\n".join(lines).encode()).hexdigest()


def main():
    first, second, folder = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    minutes = sys.argv[4] if len(sys.argv) > 4 else "30"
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
    print(json.dumps({part: digest(lines) for part, lines in a.items()} | {"report": a["report"][0]}))


if __name__ == "__main__":
    main()
