#!/usr/bin/env python3
"""The game on hostile data, run as a player would: a save with one bad row starts, keeps every other row, reports the
bad one once and keeps it in prefs_rejected; a save SQLite cannot read is moved aside and a fresh game starts; broken,
missing or out-of-range assets, and assets that are no regular files, stop the start with a located message and a non-zero exit before the save is touched; a save
reached through a link or ".." while open, and a read-only save, are refused. A unit of huge attack plays on and saves
what the next start takes."""
import json
import os
import pathlib
import re
import shutil
import sqlite3
import subprocess
import sys
import time

ASSETS = pathlib.Path(__file__).resolve().parent.parent.parent / "assets"
LARGEST_TICK = 3155378975999999999


def run(binary, save, *args, env=None, check=True, timeout=None):
    frames = [] if "--frames" in args or "--minutes" in args else ["--frames", "30"]
    done = subprocess.run([binary, "--headless", "--save", str(save), "--report", "json", *frames, *args],
                          capture_output=True, text=True, env=env, timeout=timeout)
    if check and done.returncode != 0:
        sys.exit(f"ringmerge ended with {done.returncode} on {save}:\n{done.stderr[-3000:]}")
    return done


def report(done):
    return json.loads(done.stdout.strip().splitlines()[-1])


def errors(done):
    return [line for line in done.stderr.splitlines() if line.startswith("[error]")]


def fail(case, message):
    sys.exit(f"{case}: {message}")


def hostile_rows(binary, folder, base):
    # key, kind, value as SQL; the report field and what it must read; whether the row is rejected.
    cases = [
        ("Player_Gold_World_0", 2, "1000000", "gold", lambda v: v >= 1000000, False),
        ("Player_Gold_World_0", 2, "'NaN'", "gold", lambda v: 0 <= v < 100, True),
        ("Player_Gold_World_0", 2, "'inf'", "gold", lambda v: 0 <= v < 100, True),
        ("Player_Gold_World_0", 2, "'-Infinity'", "gold", lambda v: 0 <= v < 100, True),
        ("Player_Gold_World_0", 2, "'-5'", "gold", lambda v: 0 <= v < 100, True),
        ("Player_Gold_World_0", 2, "'1e309'", "gold", lambda v: 0 <= v < 100, True),
        ("Player_Gold_World_0", 2, "'1.79769313486232E+308'", "gold", lambda v: v == 1e300, True),
        ("Player_Gold_World_0", 2, "X'00'", "gold", lambda v: 0 <= v < 100, True),
        ("Player_Gold_World_0", 2, "'" + "x" * 1000000 + "'", "gold", lambda v: 0 <= v < 100, True),
        ("P195_ExpandLevelData", 0, "99999999999", "expand_level", lambda v: v == 9, True),
        ("P195_ExpandLevelData", 0, "'seven'", "expand_level", lambda v: v == 0, True),
        ("P195_ExpandLevelData", 0, "-7", "expand_level", lambda v: v == 0, True),
        ("P195_ExpandLevelData", 0, "2147483647", "expand_level", lambda v: v == 9, True),
        ("P195_ExpandLevelData", 0, "4.0", "expand_level", lambda v: v == 4, False),
        ("P195_Item1_Count", 0, "2147483647", "item_count", lambda v: v <= 600, True),
        ("P195_Item1_Count", 0, "-5", "item_count", lambda v: 0 <= v <= 2, True),
        ("P195_CurrentCapacityData", 0, "2147483647", "capacity_level", lambda v: v == 9, True),
        ("P195_IncomeCountData", 0, "-2147483648", "income_level", lambda v: v == 1, True),
        ("P195_GeneratorCountData", 0, "2147483647", None, None, True),
        ("P195_CompoundCountData", 1, "1e300", None, None, True),
        ("P195_MaxCompoundID", 0, "99", "max_level", lambda v: v <= 8, True),
        ("SaveLastLoginTime", 2, "'-9223372036854775808'", None, None, True),
        ("SaveLastLoginTime", 2, "'9223372036854775807'", None, None, True),
        ("spinLastResetTickData", 2, "'garbage'", None, None, True),
        ("adPlayCountData", 0, "2147483647", None, None, True),
        ("buff_Boost", 2, "'-1'", None, None, True),
        ("isSound", 0, "'x'", None, None, True),
        ("SpinGuide_GuideType", 2, "'NoSuchStep'", None, None, True),
        ("P195_Item2_Count", 7, "1", None, None, True),
    ]
    for number, (key, kind, value, field, expect, rejected) in enumerate(cases):
        case = f"row {key} = {value[:60]} (kind {kind})"
        save = folder / f"row{number}.sqlite3"
        shutil.copy(base, save)
        db = sqlite3.connect(save)
        db.execute("INSERT OR REPLACE INTO prefs VALUES('sentinel', 2, 'kept')")
        db.execute(f"INSERT OR REPLACE INTO prefs VALUES(?, {kind}, {value})", (key,))
        original = db.execute("SELECT quote(value) FROM prefs WHERE key = ?", (key,)).fetchone()[0]
        db.commit()
        db.close()
        done = run(binary, save)
        about = [line for line in errors(done) if f'"{key}"' in line]
        if len(about) != (1 if rejected else 0) or len(errors(done)) != len(about):
            fail(case, f"expected {'one report' if rejected else 'no report'}, got:\n" + "\n".join(errors(done)))
        if rejected and "is used instead" not in about[0]:
            fail(case, f"the report does not say what is used: {about[0][:300]}")
        if any(len(line) > 1000 for line in errors(done)):
            fail(case, "a report echoes the whole value")
        if field and not expect(report(done)[field]):
            fail(case, f"{field} is {report(done)[field]}")
        db = sqlite3.connect(save)
        if db.execute("SELECT value FROM prefs WHERE key = 'sentinel'").fetchone() != ("kept",):
            fail(case, "another row was lost")
        kept = db.execute("SELECT quote(value) FROM prefs_rejected WHERE key = ?", (key,)).fetchall() \
            if rejected else []
        if rejected and kept != [(original,)]:
            fail(case, f"prefs_rejected holds {kept}, not the original {original}")
        ticks = db.execute("SELECT value FROM prefs WHERE key = 'SaveLastLoginTime'").fetchone()
        if ticks and not 0 <= int(ticks[0]) <= LARGEST_TICK:
            fail(case, f"the stored login time is {ticks[0]}")
        db.close()
        if errors(run(binary, save)):
            fail(case, "the next start reports again")
        if list(folder.glob(f"row{number}.sqlite3.corrupt-*")):
            fail(case, "the save was moved aside")


def unreadable_format(binary, folder, base):
    save = folder / "format.sqlite3"
    shutil.copy(base, save)
    data = bytearray(save.read_bytes())
    data[47] = 5
    save.write_bytes(bytes(data))
    done = run(binary, save)
    if not any("moved to" in line for line in errors(done)) or not list(folder.glob("format.sqlite3.corrupt-*")):
        fail("schema format 5", "the save was not moved aside:\n" + done.stderr[-2000:])
    if report(done)["expand_level"] != 0 or report(done)["diamonds"] != 0:
        fail("schema format 5", f"no fresh game: {report(done)}")


def broken_assets(binary, folder, base):
    def edit(relative, change):
        def apply(root):
            path = root / relative
            path.write_text(change(path.read_text()))
        return apply

    def remove(relative):
        return lambda root: (root / relative).unlink()

    def replace(relative, make):
        def apply(root):
            (root / relative).unlink()
            make(root / relative)
        return apply

    located = r"\S+\.json:\d+:\d+: "
    cases = [
        ("no assets folder", None, r"assets folder \S+ was not found"),
        ("table syntax", edit("Config/ItemConfig.json", lambda t: t[: len(t) // 2]), located),
        ("table field", edit("Config/ItemConfig.json", lambda t: t.replace('"Attack": 2.0', '"Attack": "x"', 1)),
         located + r'field "\S*Attack"'),
        ("table missing", remove("Config/SpinConfig.json"), r"SpinConfig.json: the table SpinConfig is missing"),
        ("window malformed", edit("UI/UISpin.json", lambda t: t.replace('"class": "', '"class": "No', 1)),
         located + r'field "\S*class": no component class'),
        ("window missing", remove("UI/UISpin.json"), r"UISpin.json: the template UI/UISpin is missing"),
        ("scene malformed", edit("Scenes/Main.json", lambda t: t.replace("{", "[", 3)), located),
        ("prefab missing", remove("Prefabs/Bullets/Bullet1.json"), r"the template Prefabs/Bullets/Bullet1 is missing"),
        ("repeated fault", edit("Prefabs/Finger.json", lambda t: "{" + t), located),
        ("negative attack", edit("Config/ItemConfig.json", lambda t: t.replace('"Attack": 2.0', '"Attack": -2.0', 1)),
         located + r'field "tableList\[0\]\.Attack": expected a number from 0 to'),
        ("attack beyond a float", edit("Config/ItemConfig.json", lambda t: t.replace('"Attack": 2.0', '"Attack": 1e39', 1)),
         located + r'field "tableList\[0\]\.Attack": expected a finite number within the range of a float'),
        ("negative wheel reward", edit("Config/SpinConfig.json", lambda t: t.replace('"RewardValue": ', '"RewardValue": -', 1)),
         located + r'field "tableList\[0\]\.RewardValue": expected a number from 0 to'),
        ("unknown reward kind", edit("Config/SpinConfig.json", lambda t: t.replace('"RewardEnum": ', '"RewardEnum": 9', 1)),
         located + r'field "tableList\[0\]\.RewardEnum": expected a number from 0 to 3'),
        ("table is a folder", replace("Config/ItemConfig.json", lambda path: path.mkdir()),
         r"ItemConfig.json: is a folder, not a regular file"),
        ("table is a FIFO", replace("Config/ItemConfig.json", os.mkfifo), r"ItemConfig.json: is a FIFO"),
        ("template is a FIFO", replace("Prefabs/Finger.json", os.mkfifo), r"Finger.json: is a FIFO"),
    ]
    save = folder / "assets.sqlite3"
    shutil.copy(base, save)
    before = save.read_bytes()
    for name, change, pattern in cases:
        root = folder / "assets"
        shutil.rmtree(root, ignore_errors=True)
        if change:
            shutil.copytree(ASSETS, root)
            change(root)
        env = dict(os.environ, RINGMERGE_ASSETS=str(root))
        done = run(binary, save, env=env, check=False, timeout=120)
        found = errors(done)
        if done.returncode == 0 or not found or not re.search(pattern, found[0]):
            fail(name, f"ended with {done.returncode}, errors:\n" + "\n".join(found))
        if len(found) != len(set(found)):
            fail(name, "an error was repeated:\n" + "\n".join(found))
        if save.read_bytes() != before or sorted(p.name for p in folder.glob("assets.sqlite3*")) != ["assets.sqlite3"]:
            fail(name, "the save was touched")


def huge_attack(binary, folder):
    """A unit whose shot is worth 1e10 plays on: the overkill it does drops at most what the world holds, and what it
    earns is saved in a form the next start takes."""
    root = folder / "huge-assets"
    shutil.rmtree(root, ignore_errors=True)
    shutil.copytree(ASSETS, root)
    table = root / "Config" / "ItemConfig.json"
    table.write_text(table.read_text().replace('"Attack": 2.0', '"Attack": 1e10', 1))
    env = dict(os.environ, RINGMERGE_ASSETS=str(root))
    save = folder / "huge.sqlite3"
    first = run(binary, save, "--autoplay", "--seed", "1", "--minutes", "2", env=env, timeout=120)
    if errors(first) or report(first)["gold"] <= 1e10:
        fail("attack 1e10", f"earned {report(first)['gold']}, errors: {errors(first)[:3]}")
    if errors(run(binary, save, env=env, timeout=120)):
        fail("attack 1e10", "the next start rejected what was saved")


def refused_places(binary, folder, base):
    save = folder / "held.sqlite3"
    shutil.copy(base, save)
    (folder / "sub").mkdir()
    (folder / "link.sqlite3").symlink_to(save)
    first = subprocess.Popen([binary, "--headless", "--save", str(save), "--minutes", "100000"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        for _ in range(600):
            if "running" in (line := first.stderr.readline()) or first.poll() is not None:
                break
        for other in (folder / "link.sqlite3", folder / "sub" / ".." / "held.sqlite3"):
            done = run(binary, other, check=False)
            if done.returncode != 2 or "already open" not in done.stderr:
                fail(f"second game through {other}", f"ended with {done.returncode}: {done.stderr[-1000:]}")
    finally:
        first.kill()
        first.wait()
    readonly = folder / "readonly.sqlite3"
    shutil.copy(base, readonly)
    readonly.chmod(0o444)
    done = run(binary, readonly, check=False)
    if done.returncode != 2 or "read-only" not in done.stderr:
        fail("read-only save", f"ended with {done.returncode}: {done.stderr[-1000:]}")
    for bad in (["--save", ""], ["--seed", "-1"], ["--seed", "18446744073709551616"]):
        done = subprocess.run([binary, "--headless", *bad], capture_output=True, text=True)
        if done.returncode == 0:
            fail(f"option {bad}", "was accepted")
    (folder / "afolder").mkdir()
    if run(binary, folder / "afolder", check=False).returncode != 2 or (folder / "afolder.lock").exists():
        fail("a folder as the save", "was not refused cleanly")


def main():
    binary, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    base = folder / "base.sqlite3"
    run(binary, base, "--autoplay", "--seed", "1", "--frames", "1200")
    started = time.monotonic()
    hostile_rows(binary, folder, base)
    unreadable_format(binary, folder, base)
    broken_assets(binary, folder, base)
    huge_attack(binary, folder)
    refused_places(binary, folder, base)
    print(f"hostile data: every case passed in {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    main()
