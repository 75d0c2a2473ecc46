#!/usr/bin/env python3
"""The window on a virtual display, which does not wait for a refresh, runs at most at the refresh rate it reports (60
frames a second): ten seconds of frames in real time take at least ten seconds. The figure is printed.

Usage: check_window_pace.py XVFB_RUN BINARY SAVE_DIR"""
import json
import os
import pathlib
import shutil
import subprocess
import sys

FRAMES = 600
# The refresh rate and what measuring it over ten seconds may add.
MOST_FPS = 62.0


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    xvfb_run, binary, folder = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    env = dict(os.environ)
    # The X and GPU driver modules are unloaded before the leak check runs (as in the window test).
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    done = subprocess.run([xvfb_run, "-a", "-s", "-screen 0 1024x1024x24", binary, "--window", "--frames", str(FRAMES),
                           "--report", "json", "--save", str(folder / "prefs.sqlite3")],
                          capture_output=True, text=True, env=env)
    if done.returncode != 0:
        sys.exit(f"the window ended with {done.returncode}; its last lines:\n" + "\n".join(done.stderr.splitlines()[-20:]))
    report = json.loads(done.stdout.strip().splitlines()[-1])
    fps = report["frames"] / report["wall_seconds"]
    print(f"the window ran {report['frames']} frames in {report['wall_seconds']:.2f} s: {fps:.1f} frames a second")
    if fps > MOST_FPS:
        sys.exit(f"the window ran at {fps:.1f} frames a second, above the refresh rate (at most {MOST_FPS})")


if __name__ == "__main__":
    main()
