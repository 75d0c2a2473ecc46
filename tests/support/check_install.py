#!/usr/bin/env python3
"""`cmake --install` lays out a game that runs from wherever its prefix is moved: the moved copy boots with a clean log
and tells its version, and a moved copy without its assets refuses to start, naming its own folder, rather than reading
the source tree.

Usage: check_install.py CMAKE BUILD_DIR FOLDER"""
import os
import pathlib
import re
import shutil
import subprocess
import sys


def run_game(prefix, folder):
    env = {key: value for key, value in os.environ.items() if not key.startswith("RINGMERGE_")}
    return subprocess.run([str(prefix / "bin" / "ringmerge"), "--headless", "--frames", "120", "--save",
                           str(folder / "prefs.sqlite3")],
                          capture_output=True, text=True, env=env, cwd=folder)


def main():
    cmake, build, folder = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    installed, moved = folder / "installed", folder / "moved"
    subprocess.run([cmake, "--install", build, "--prefix", str(installed)], check=True, capture_output=True)
    for part in ["bin/ringmerge", "share/ringmerge/assets/Scenes/Main.json", "share/ringmerge/fonts/DejaVuSans.ttf",
                 "share/ringmerge/fonts/wqy-microhei.ttc"]:
        if not (installed / part).is_file():
            sys.exit(f"the install lacks {part}")
    installed.rename(moved)

    version = subprocess.run([str(moved / "bin" / "ringmerge"), "--version"], capture_output=True, text=True)
    if version.returncode != 0 or not re.fullmatch(r"ringmerge \d+\.\d+\.\d+ \(commit ([0-9a-f]+(-dirty)?|unknown)\)\n",
                                                   version.stdout):
        sys.exit(f"--version printed {version.stdout!r} (exit {version.returncode})")

    played = run_game(moved, folder)
    errors = [line for line in played.stderr.splitlines() if line.startswith("[error]")]
    if played.returncode != 0 or errors:
        sys.exit(f"the moved game failed (exit {played.returncode}): {played.stderr[-2000:]}")

    shutil.rmtree(moved / "share" / "ringmerge" / "assets")
    bare = run_game(moved, folder)
    # It refuses to start, naming the folder it looked in, beside itself (not the source tree).
    if bare.returncode == 0 or str(moved / "share" / "ringmerge" / "assets") not in bare.stderr:
        sys.exit(f"without its assets the moved game did not refuse to start on its own folder "
                 f"(exit {bare.returncode}): {bare.stderr[-2000:]}")
    print(f"{version.stdout.strip()} runs from {moved}")


if __name__ == "__main__":
    main()
