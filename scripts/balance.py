"""Balance runs: many seeds of the built-in player over hours of game time, in parallel on every core, for the shipped
tables or one or two other assets folders, with one strategy or both side by side. Writes into the output folder the
timelines (timelines/<variant>/seed-<n>.csv), the chart (balance.png: gold and income on a log scale, expansion and
highest unit level as steps; median and 10-90 % band across seeds, one colour per variant), the table (balance.md:
game time to reach each expansion and unit level, median, 10 % and 90 %) and the final reports (finals.json)."""
import argparse
import concurrent.futures
import csv
import json
import os
import pathlib
import subprocess
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

EXPANSION_LEVELS = range(1, 10)
UNIT_LEVELS = range(2, 9)


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True, help="the ringmerge executable (scripts/balance passes it)")
    parser.add_argument("--seeds", type=int, default=32, help="seeds 1..N (default 32)")
    parser.add_argument("--hours", type=float, default=8.0, help="game time of each run (default 8)")
    parser.add_argument("--assets", action="append", default=[], metavar="DIR",
                        help="an assets folder to play instead of the shipped one; give it twice to compare two")
    parser.add_argument("--strategy", choices=["value", "order", "both"], default="value",
                        help="the built-in player's strategy, or both side by side (default value)")
    parser.add_argument("--out", default="balance", help="output folder (default ./balance)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="runs at once (default: every core)")
    arguments = parser.parse_args()
    if len(arguments.assets) > 2:
        parser.error("--assets compares at most two folders")
    for folder in arguments.assets:
        if not (pathlib.Path(folder) / "Config").is_dir():
            parser.error(f"--assets {folder}: no Config folder there; give an assets folder like the shipped assets/")
    if arguments.seeds < 1 or arguments.hours <= 0 or arguments.jobs < 1:
        parser.error("--seeds, --hours and --jobs must be positive")
    return arguments


def variants_of(arguments):
    folders = arguments.assets or [None]
    strategies = ["value", "order"] if arguments.strategy == "both" else [arguments.strategy]
    variants = []
    for folder in folders:
        for strategy in strategies:
            name = pathlib.Path(folder).resolve().name if folder else "shipped"
            if len(folders) == 2 and len({pathlib.Path(f).resolve().name for f in folders}) == 1:
                name = str(len(variants) // len(strategies) + 1) + "-" + name
            variants.append({"label": f"{name}-{strategy}", "assets": folder, "strategy": strategy})
    return variants


def play(binary, out, variant, seed, minutes):
    """One run on a fresh save; returns its final report, read from the last line of its output."""
    saves = out / "saves"
    save = saves / f"{variant['label']}-seed-{seed}.sqlite3"
    for stale in saves.glob(save.name + "*"):
        stale.unlink()
    timeline = out / "timelines" / variant["label"] / f"seed-{seed}.csv"
    environment = dict(os.environ)
    if variant["assets"]:
        environment["RINGMERGE_ASSETS"] = str(pathlib.Path(variant["assets"]).resolve())
    command = [binary, "--save", str(save), "--autoplay", "--minutes", str(minutes), "--seed", str(seed),
               "--strategy", variant["strategy"], "--report", "json", "--timeline", str(timeline)]
    done = subprocess.run(command, capture_output=True, text=True, env=environment)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.strip()[-2000:]}")
    return json.loads(done.stdout.strip().splitlines()[-1])


def read_timeline(path):
    with open(path, newline="") as file:
        rows = list(csv.DictReader(file))
    return {column: np.array([float(row[column]) for row in rows]) for column in rows[0]}


def first_reach(timeline, column, level):
    """Game minutes at which `column` first reaches `level`, or infinity."""
    reached = np.nonzero(timeline[column] >= level)[0]
    return timeline["game_seconds"][reached[0]] / 60.0 if len(reached) else np.inf


def spread(values):
    """Median, 10 % and 90 % of `values`, each one of the values (infinity for runs that never got there)."""
    return [float(q) for q in np.percentile(values, [50, 10, 90], method="inverted_cdf")]


def minutes_text(value):
    if not np.isfinite(value):
        return "-"
    return f"{value:.0f} min" if value < 120 else f"{value / 60:.1f} h"


def write_table(path, variants, timelines, seeds, hours):
    lines = [f"# Balance: {seeds} seeds, {hours:g} h of game time", "",
             "Game time to first reach each level: median (10 % - 90 %) across seeds; '-' where fewer runs got there.",
             ""]
    for title, column, levels in (("Expansion level", "expand_level", EXPANSION_LEVELS),
                                  ("Highest unit level", "max_level", UNIT_LEVELS)):
        lines.append("| " + title + " | " + " | ".join(v["label"] for v in variants) + " |")
        lines.append("|---" * (len(variants) + 1) + "|")
        for level in levels:
            cells = []
            for variant in variants:
                times = [first_reach(t, column, level) for t in timelines[variant["label"]]]
                median, low, high = spread(times)
                cells.append(f"{minutes_text(median)} ({minutes_text(low)} - {minutes_text(high)})")
            lines.append(f"| {level} | " + " | ".join(cells) + " |")
        lines.append("")
    path.write_text("\n".join(lines))


def draw_chart(path, variants, timelines, seeds, hours):
    panels = (("gold", "Gold", True, False), ("income_per_sec", "Income rate (gold/s)", True, False),
              ("expand_level", "Expansion level", False, True), ("max_level", "Highest unit level", False, True))
    figure, axes = plt.subplots(2, 2, figsize=(12, 8), sharex=True)
    colours = plt.get_cmap("tab10")
    for index, variant in enumerate(variants):
        runs = timelines[variant["label"]]
        length = min(len(run["game_seconds"]) for run in runs)
        hours_axis = runs[0]["game_seconds"][:length] / 3600.0
        for axis, (column, title, logarithmic, steps) in zip(axes.flat, panels):
            values = np.vstack([run[column][:length] for run in runs])
            if logarithmic:
                values = np.maximum(values, 1.0)
            median, low, high = (np.percentile(values, q, axis=0) for q in (50, 10, 90))
            style = "steps-post" if steps else "default"
            axis.plot(hours_axis, median, color=colours(index), drawstyle=style, label=variant["label"])
            axis.fill_between(hours_axis, low, high, color=colours(index), alpha=0.2, step="post" if steps else None)
            axis.set_title(title)
            if logarithmic:
                axis.set_yscale("log")
            axis.grid(True, alpha=0.3)
    for axis in axes[1]:
        axis.set_xlabel("game time (h)")
    axes[0][0].legend(loc="lower right")
    figure.suptitle(f"Built-in player, {seeds} seeds, {hours:g} h: median and 10-90 % band")
    figure.tight_layout()
    figure.savefig(path, dpi=110)
    plt.close(figure)


def main():
    arguments = parse_arguments()
    out = pathlib.Path(arguments.out)
    variants = variants_of(arguments)
    (out / "saves").mkdir(parents=True, exist_ok=True)
    for variant in variants:
        (out / "timelines" / variant["label"]).mkdir(parents=True, exist_ok=True)
    seeds = range(1, arguments.seeds + 1)
    minutes = arguments.hours * 60.0
    started = time.monotonic()
    finals = {variant["label"]: {} for variant in variants}
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        futures = {pool.submit(play, arguments.binary, out, variant, seed, minutes): (variant["label"], seed)
                   for variant in variants for seed in seeds}
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            label, seed = futures[future]
            finals[label][seed] = future.result()
            print(f"balance: {done}/{len(futures)} {label} seed {seed}", file=sys.stderr)
    wall = time.monotonic() - started
    one_by_one = sum(report["wall_seconds"] for runs in finals.values() for report in runs.values())
    timelines = {variant["label"]: [read_timeline(out / "timelines" / variant["label"] / f"seed-{seed}.csv")
                                    for seed in seeds] for variant in variants}
    (out / "finals.json").write_text(json.dumps(finals, indent=1))
    write_table(out / "balance.md", variants, timelines, arguments.seeds, arguments.hours)
    draw_chart(out / "balance.png", variants, timelines, arguments.seeds, arguments.hours)
    print(f"balance: {len(variants) * arguments.seeds} runs in {wall:.1f} s of wall time ({one_by_one:.1f} s one "
          f"after another); wrote {out / 'balance.png'}, {out / 'balance.md'} and {out / 'timelines'}")


if __name__ == "__main__":
    main()
