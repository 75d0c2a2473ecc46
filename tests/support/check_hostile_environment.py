#!/usr/bin/env python3
"""The game in a hostile environment, run as a player would: its save's folder deleted during a run is written anew
whole; a save another program keeps locked, a FIFO, /dev/null and a path too long are refused before play, naming
what is wrong, without hanging and without leaving files behind; options that are no finite number or beyond an int
are refused; SIGTERM, SIGINT and SIGHUP end a run as its end does (last commit, summary, exit code 128 + signal). Where
the machine lets it mount one (root), a 300 KB file system holds an hour of play, with the files beside the save
under 256 KB all along."""
import json
import math
import os
import pathlib
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def fail(case, message):
    sys.exit(f"{case}: {message}")


def start(binary, save, *args):
    """A long headless run, returned once it plays."""
    game = subprocess.Popen([binary, "--headless", "--save", str(save), "--report", "json", "--minutes", "100000",
                             *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    for _ in range(600):
        line = game.stderr.readline()
        if "running" in line or game.poll() is not None:
            break
    return game


def stored(save, key):
    with sqlite3.connect(save) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    return row[0] if row else None


def same_gold(save, summary):
    """The save holds the summary's gold (stored with 15 significant digits)."""
    return math.isclose(float(stored(save, "Player_Gold_World_0")), summary["gold"], rel_tol=1e-14, abs_tol=1e-9)


def signals(binary, folder):
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        save = folder / f"signal{int(number)}.sqlite3"
        game = start(binary, save, "--autoplay", "--seed", "1")
        time.sleep(1.5)
        game.send_signal(number)
        out, err = game.communicate(timeout=60)
        case = f"{number.name} to a headless run"
        if game.returncode != 128 + int(number):
            fail(case, f"ended with {game.returncode}: {err[-1500:]}")
        summary = json.loads(out.strip().splitlines()[-1])
        if not same_gold(save, summary) or summary["frames"] < 60:
            fail(case, f"the save holds gold {stored(save, 'Player_Gold_World_0')}, the summary {summary}")


def deleted_folder(binary, folder):
    save = folder / "gone" / "prefs.sqlite3"
    game = start(binary, save, "--autoplay", "--seed", "1")
    time.sleep(1.0)
    shutil.rmtree(folder / "gone")
    time.sleep(2.0)
    game.send_signal(signal.SIGTERM)
    out, err = game.communicate(timeout=60)
    summary = json.loads(out.strip().splitlines()[-1])
    if "was deleted" not in err or not save.exists():
        fail("the save's folder deleted during a run", f"ended with {game.returncode}: {err[-1500:]}")
    if int(stored(save, "P195_GeneratorCountData")) < 2 or not same_gold(save, summary):
        fail("the save's folder deleted during a run", f"the new save lacks the run's progress: {summary}")
    again = subprocess.run([binary, "--headless", "--save", str(save), "--frames", "30"], capture_output=True, text=True)
    if again.returncode != 0 or "[error]" in again.stderr:
        fail("the save written anew", f"the next start says: {again.stderr[-1500:]}")


def refused(binary, folder):
    locked = folder / "locked.sqlite3"
    subprocess.run([binary, "--headless", "--save", str(locked), "--frames", "30"], check=True, capture_output=True)
    other = sqlite3.connect(locked, isolation_level=None)
    other.execute("BEGIN EXCLUSIVE")
    fifo = folder / "fifo.sqlite3"
    os.mkfifo(fifo)
    long_path = folder / "/".join(["d" * 200] * 19) / "prefs.sqlite3"
    leftovers = [pathlib.Path("/dev/null.lock"), pathlib.Path("/dev/null-journal"), pathlib.Path("/dev/null-wal")]
    before = [path for path in leftovers if path.exists()]
    cases = [(locked, "locked by another program"), (fifo, "a FIFO"), ("/dev/null", "a character device"),
             (long_path, "too long")]
    try:
        for save, says in cases:
            done = subprocess.run([binary, "--headless", "--save", str(save), "--frames", "30"], capture_output=True,
                                  text=True, timeout=60)
            if done.returncode != 2 or says not in done.stderr or len(done.stderr) > 2000:
                fail(f"the save {str(save)[:60]}", f"ended with {done.returncode}: {done.stderr[-1500:]}")
    finally:
        other.execute("ROLLBACK")
        other.close()
    if [path for path in leftovers if path.exists()] != before or (folder / "fifo.sqlite3.lock").exists():
        fail("refused saves", "files were left behind")
    for bad in (["--away", "nan"], ["--away", "inf"], ["--minutes", "nan"], ["--size", "4294967312x4294967312"],
                ["--seed", "9" * 5000]):
        done = subprocess.run([binary, "--headless", "--save", str(folder / "options.sqlite3"), *bad],
                              capture_output=True, text=True)
        if done.returncode == 0 or len(done.stderr) > 2000:
            fail(f"option {bad[0]} {bad[1][:20]}", f"ended with {done.returncode}: {done.stderr[-500:]}")


def unmount(disk):
    """Detached at once even while the kernel still holds it a moment after the game ended."""
    subprocess.run(["umount", "-l", str(disk)], capture_output=True)


def small_disk(binary, folder):
    disk = folder / "small"
    disk.mkdir()
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=300k", "tmpfs", str(disk)], capture_output=True).returncode:
        print("hostile environment: no 300 KB file system could be mounted here; the journal's bound is held by "
              "the store's own test", file=sys.stderr)
        return
    try:
        save = disk / "prefs.sqlite3"
        game = subprocess.Popen([binary, "--headless", "--autoplay", "--seed", "1", "--minutes", "60", "--report",
                                 "json", "--save", str(save)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        largest = 0
        while game.poll() is None:
            largest = max(largest, sum(path.stat().st_size for path in disk.iterdir() if path != save))
            time.sleep(0.05)
        out, err = game.communicate()
        if game.returncode != 0 or largest >= 256 * 1024:
            fail("an hour on a 300 KB disk", f"ended with {game.returncode}, {largest} bytes beside the save: "
                 f"{err[-1500:]}")
        if not same_gold(save, json.loads(out.strip().splitlines()[-1])):
            fail("an hour on a 300 KB disk", "the save does not hold the run's end")
    finally:
        unmount(disk)


def main():
    binary, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    if os.path.ismount(folder / "small"):
        unmount(folder / "small")
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    started = time.monotonic()
    refused(binary, folder)
    signals(binary, folder)
    deleted_folder(binary, folder)
    small_disk(binary, folder)
    print(f"hostile environment: every case passed in {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    main()
