#!/usr/bin/env python3
"""Half an hour of play by the built-in player from a fresh save completes build sites without logging an error, its
JSON report holds every field, a second run on the same save goes on from where the first stopped and sees no time
away, and a run after two hours away is offered the offline income and takes it. Screenshots of the last frame after 5
and after 30 minutes are PNGs of the default size and differ, as the world grew."""
import json
import os
import pathlib
import shutil
import subprocess
import sys

FIELDS = ["game_seconds", "gold", "income_per_sec", "expand_level", "max_level", "item_count", "capacity_level",
          "income_level", "frames", "wall_seconds", "fly_rewards_taken", "spins", "diamonds", "offline_income_taken",
          "gold_earned", "gold_earned_board", "gold_earned_site", "gold_earned_reward", "gold_earned_offline",
          "gold_earned_wheel", "gold_earned_other", "gold_spent", "gold_per_minute", "diamonds_earned",
          "diamonds_spent", "adverts_watched"]
KEPT = ["expand_level", "max_level", "item_count", "capacity_level", "income_level"]


def run(binary, save, *args):
    env = dict(os.environ)
    if "--screenshot" in args:
        # The leak check at exit sometimes crashes ("Tracer caught signal 11") while Mesa's drawing threads still run,
        # so a run that draws goes without it, as the window test does; the runs that do not draw keep it.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    done = subprocess.run([binary, "--headless", "--save", str(save), "--report", "json", *args], capture_output=True,
                          text=True, env=env)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} ended with {done.returncode}; its last lines:\n" +
                 "\n".join(done.stderr.splitlines()[-20:]))
    errors = [line for line in done.stderr.splitlines() if "[error]" in line]
    if errors:
        sys.exit(f"{' '.join(args)} logged {len(errors)} errors, the first: {errors[0]}")
    return json.loads(done.stdout.strip().splitlines()[-1])


def png_size(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path} is no PNG")
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def main():
    binary, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    save = folder / "prefs.sqlite3"
    early, late = folder / "shot5.png", folder / "shot30.png"
    run(binary, folder / "early.sqlite3", "--autoplay", "--minutes", "5", "--seed", "1", "--screenshot", str(early))
    first = run(binary, save, "--autoplay", "--minutes", "30", "--seed", "1", "--screenshot", str(late))
    for shot in (early, late):
        if png_size(shot) != (450, 800):
            sys.exit(f"{shot} is {png_size(shot)}, not the default 450 x 800")
    if early.read_bytes() == late.read_bytes():
        sys.exit("the screenshots after 5 and 30 minutes are the same")
    missing = [field for field in FIELDS if field not in first]
    if missing:
        sys.exit(f"the report lacks {missing}: {first}")
    # A fresh save of seed 1 gets to expansion 6 in half an hour with either strategy (flow by default).
    if first["expand_level"] < 5 or first["offline_income_taken"] != 0:
        sys.exit(f"30 minutes of autoplay from a fresh save fell short: {first}")
    second = run(binary, save, "--frames", "60")
    changed = {field: (first[field], second[field]) for field in KEPT if first[field] != second[field]}
    # Gold is kept to 15 significant digits in the store.
    if changed or second["gold"] < first["gold"] * (1 - 1e-14):
        sys.exit(f"the second run did not go on from the first: {changed}, gold {first['gold']} -> {second['gold']}")
    # The first run's clock ran ahead of the real one: the next start sees no time away, so no offer.
    again = run(binary, save, "--autoplay", "--frames", "300")
    away = run(binary, save, "--autoplay", "--frames", "300", "--away", "120")
    if again["offline_income_taken"] != 0 or away["offline_income_taken"] <= 0:
        sys.exit(f"offline income taken: {again['offline_income_taken']} with no time away, "
                 f"{away['offline_income_taken']} after two hours away")
    print(json.dumps(first))


if __name__ == "__main__":
    main()
