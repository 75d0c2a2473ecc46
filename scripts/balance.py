"""Balance runs: many seeds of the built-in player over hours of game time, for the shipped tables or one or two other
assets folders, with one strategy or several side by side, with adverts ready or none or both. The runs go to local
processes (--jobs at once) or, with --cluster, to the workers of a Dask scheduler; either way they write the same
files into the output folder: the timelines (timelines/<variant>/seed-<n>.csv), the chart (balance.png), the tables
(balance.md: the figures of each variant, the minutes spent in each expansion level and to reach each unit level;
with two assets folders, the differences between them) and the final reports (finals.json)."""
import argparse
import concurrent.futures
import csv
import io
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

# The first is the game's default strategy.
STRATEGIES = ["flow", "order"]
EXPANSION_LEVELS = range(0, 10)
UNIT_LEVELS = range(2, 9)


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True, help="the ringmerge executable (scripts/balance passes it)")
    parser.add_argument("--seeds", type=int, default=32, help="seeds 1..N (default 32)")
    parser.add_argument("--hours", type=float, default=8.0, help="game time of each run (default 8)")
    parser.add_argument("--assets", nargs="+", action="extend", default=[], metavar="DIR",
                        help="an assets folder to play instead of the shipped one; give two to compare them")
    parser.add_argument("--strategy", nargs="+", choices=STRATEGIES + ["both"], default=["both"],
                        help="the built-in player's strategies, side by side (default both: " +
                             " and ".join(STRATEGIES) + ")")
    parser.add_argument("--ads", choices=["ready", "none", "both"], default="ready",
                        help="adverts ready (they play and pay), none, or both side by side (default ready)")
    parser.add_argument("--out", default="balance", help="output folder (default ./balance)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="local runs at once (default: every core)")
    parser.add_argument("--cluster", metavar="ADDRESS",
                        help="a Dask scheduler (tcp://host:port) whose workers play the runs instead of local "
                             "processes; they must see the binary and the assets folders at the same paths")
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
    strategies = list(dict.fromkeys(s for given in arguments.strategy
                                    for s in (STRATEGIES if given == "both" else [given])))
    adverts = ["ready", "none"] if arguments.ads == "both" else [arguments.ads]
    names = [pathlib.Path(folder).resolve().name if folder else "shipped" for folder in folders]
    if len(names) == 2 and names[0] == names[1]:
        names = [f"{index + 1}-{name}" for index, name in enumerate(names)]
    variants = []
    for folder, name in zip(folders, names):
        for ads in adverts:
            for strategy in strategies:
                variants.append({"label": label_of(name, strategy, ads), "set": name, "assets": folder,
                                 "strategy": strategy, "ads": ads})
    return variants


def label_of(name, strategy, ads):
    return f"{name}-{strategy}" + ("" if ads == "ready" else f"-ads-{ads}")


def play(binary, assets, strategy, ads, seed, minutes):
    """One run on a fresh save in a folder of its own; returns its final report (the last line of its output) and its
    timeline's text. Runs where it is called: in a local thread or on a cluster's worker."""
    with tempfile.TemporaryDirectory(prefix="balance-") as folder:
        timeline = pathlib.Path(folder) / "timeline.csv"
        environment = dict(os.environ)
        if assets:
            environment["RINGMERGE_ASSETS"] = assets
        command = [binary, "--save", str(pathlib.Path(folder) / "prefs.sqlite3"), "--autoplay", "--minutes",
                   str(minutes), "--seed", str(seed), "--strategy", strategy, "--ads", ads, "--report", "json",
                   "--timeline", str(timeline)]
        done = subprocess.run(command, capture_output=True, text=True, env=environment)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.strip()[-2000:]}")
        return json.loads(done.stdout.strip().splitlines()[-1]), timeline.read_text()


def run_all(arguments, variants, seeds, minutes):
    """Plays every variant and seed, locally or on the cluster; yields (variant, seed, report, timeline text) as the
    runs end."""
    binary = str(pathlib.Path(arguments.binary).resolve())
    runs = [(variant, seed) for variant in variants for seed in seeds]

    # The shipped tables are the ones the binary finds, or those RINGMERGE_ASSETS names here, on a worker too.
    shipped = os.environ.get("RINGMERGE_ASSETS")

    def job(variant, seed):
        assets = str(pathlib.Path(variant["assets"]).resolve()) if variant["assets"] else shipped
        return binary, assets, variant["strategy"], variant["ads"], seed, minutes

    if arguments.cluster:
        from distributed import Client, as_completed

        with Client(arguments.cluster) as client:
            futures = {client.submit(play, *job(variant, seed), pure=False): (variant, seed)
                       for variant, seed in runs}
            for future in as_completed(futures):
                yield (*futures[future], *future.result())
        return
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        futures = {pool.submit(play, *job(variant, seed)): (variant, seed) for variant, seed in runs}
        for future in concurrent.futures.as_completed(futures):
            yield (*futures[future], *future.result())


def read_timeline(text):
    rows = list(csv.DictReader(io.StringIO(text)))
    return {column: np.array([float(row[column]) for row in rows]) for column in rows[0]}


def first_reach(timeline, column, level):
    """Game minutes at which `column` first reaches `level`, or infinity."""
    reached = np.nonzero(timeline[column] >= level)[0]
    return timeline["game_seconds"][reached[0]] / 60.0 if len(reached) else np.inf


def minutes_at(timeline, column, level):
    """Game minutes spent with `column` at `level` (rows are a minute apart; 0 for a level never held)."""
    return float(np.count_nonzero(timeline[column] == level))


def value_at(timeline, column, minutes):
    """`column` at the row of game minute `minutes` (infinity: the last row), or NaN past the run's end."""
    seconds = timeline["game_seconds"]
    if np.isinf(minutes):
        return float(timeline[column][-1])
    if minutes * 60.0 > seconds[-1]:
        return np.nan
    return float(timeline[column][np.searchsorted(seconds, minutes * 60.0)])


def spread(values):
    """Median, 10 % and 90 % of `values`, each one of the values (infinity for runs that never got there)."""
    return [float(q) for q in np.percentile(values, [50, 10, 90], method="inverted_cdf")]


# The figures that say how a variant plays: (title, function of one timeline, whether more is better, unit).
FIGURES = [
    ("minutes to expansion 9", lambda t: first_reach(t, "expand_level", 9), False, "min"),
    ("minutes to income >= 1e4/s", lambda t: first_reach(t, "income_per_sec", 1e4), False, "min"),
    ("income per second at 1 h", lambda t: value_at(t, "income_per_sec", 60), True, ""),
    ("income per second at 2 h", lambda t: value_at(t, "income_per_sec", 120), True, ""),
    ("minutes to within 95 % of the last income",
     lambda t: first_reach(t, "income_per_sec", 0.95 * t["income_per_sec"][-1]), False, "min"),
    ("real gold per second at 1 h", lambda t: value_at(t, "gold_per_minute", 60) / 60.0, True, ""),
    ("real gold per second at 2 h", lambda t: value_at(t, "gold_per_minute", 120) / 60.0, True, ""),
    ("gold earned by the end", lambda t: value_at(t, "gold_earned", np.inf), True, ""),
    ("adverts watched by the end", lambda t: value_at(t, "adverts_watched", np.inf), None, ""),
]


def number_text(value, unit=""):
    if not np.isfinite(value):
        return "-"
    if unit == "min" or abs(value) < 1e5:
        return f"{value:.0f}"
    return f"{value:.3g}"


def band_text(band, unit=""):
    median, low, high = band
    return f"{number_text(median, unit)} ({number_text(low, unit)} - {number_text(high, unit)})"


def markdown_table(header, rows):
    return "\n".join(["| " + " | ".join(header) + " |", "|---" * len(header) + "|"] +
                     ["| " + " | ".join(row) + " |" for row in rows])


def figures_table(variants, timelines):
    """The figures of each variant, median (10 % - 90 %) across seeds; the best median of each row in bold."""
    rows = []
    for title, figure, more_is_better, unit in FIGURES:
        bands = [spread([figure(t) for t in timelines[v["label"]]]) for v in variants]
        medians = [band[0] for band in bands]
        finite = [median for median in medians if np.isfinite(median)]
        best = None if more_is_better is None or not finite else (max(finite) if more_is_better else min(finite))
        cells = [f"**{band_text(band, unit)}**" if band[0] == best and len(variants) > 1 else band_text(band, unit)
                 for band in bands]
        rows.append([title] + cells)
    return markdown_table(["figure, median (10 % - 90 %)"] + [v["label"] for v in variants], rows)


def levels_table(variants, timelines):
    """Minutes spent in each expansion level, and minutes to first reach each unit level."""
    rows = []
    for level in EXPANSION_LEVELS:
        rows.append([f"expansion {level}: minutes in it"] +
                    [band_text(spread([minutes_at(t, "expand_level", level) for t in timelines[v["label"]]]), "min")
                     for v in variants])
    for level in UNIT_LEVELS:
        rows.append([f"unit level {level}: minutes to it"] +
                    [band_text(spread([first_reach(t, "max_level", level) for t in timelines[v["label"]]]), "min")
                     for v in variants])
    return markdown_table(["median (10 % - 90 %)"] + [v["label"] for v in variants], rows)


def differences_table(variants, timelines):
    """For two assets sets: each figure of each strategy and advert setting in A and in B, B - A, and whether the
    10-90 % bands overlap (if they do, the seeds do not tell the two apart)."""
    sets = list(dict.fromkeys(v["set"] for v in variants))
    by_key = {(v["set"], v["strategy"], v["ads"]): v["label"] for v in variants}
    rows = []
    for strategy, ads in dict.fromkeys((v["strategy"], v["ads"]) for v in variants):
        for title, figure, _, unit in FIGURES:
            a, b = (spread([figure(t) for t in timelines[by_key[(name, strategy, ads)]]]) for name in sets)
            difference = b[0] - a[0] if np.isfinite(a[0]) and np.isfinite(b[0]) else np.nan
            if np.isnan(a + b).any():
                overlap = "-"
            else:
                overlap = "yes" if max(a[1], b[1]) <= min(a[2], b[2]) else "no"
            rows.append([label_of("", strategy, ads).lstrip("-"), title, band_text(a, unit), band_text(b, unit),
                         ("+" if difference > 0 else "") + number_text(difference, unit), overlap])
    return markdown_table(["strategy", "figure", f"A: {sets[0]}", f"B: {sets[1]}", "B - A", "bands overlap"], rows)


def write_tables(path, variants, timelines, seeds, hours):
    sets = list(dict.fromkeys(v["set"] for v in variants))
    parts = [f"# Balance: {seeds} seeds, {hours:g} h of game time", "",
             "Median (10 % - 90 %) across seeds; '-' where fewer than half the runs got there. Income is the game's "
             "nominal rate; real gold is the gold earned over a minute, per second.", "",
             "## How each variant plays", "", figures_table(variants, timelines), "",
             "## Time in each expansion level and to each unit level", "", levels_table(variants, timelines), ""]
    if len(sets) == 2:
        parts += ["## Differences between the two assets folders", "", differences_table(variants, timelines), ""]
    path.write_text("\n".join(parts))


# The chart's panels: (title, [(column or function of a timeline, scale, line style, label suffix)], logarithmic,
# steps).
def share(source):
    return lambda t: t[source] / np.maximum(t["gold_earned"], 1.0)


PANELS = [
    ("Gold per second: real (solid) and nominal rate (dashed)",
     [("gold_per_minute", 1 / 60.0, "-", " real"), ("income_per_sec", 1.0, "--", " nominal")], True, False),
    ("Gold: earned (solid) and held (dotted)", [("gold_earned", 1.0, "-", ""), ("gold", 1.0, ":", "")], True, False),
    ("Expansion level", [("expand_level", 1.0, "-", "")], False, True),
    ("Highest unit level", [("max_level", 1.0, "-", "")], False, True),
    ("Capacity level", [("capacity_level", 1.0, "-", "")], False, True),
    ("Income level", [("income_level", 1.0, "-", "")], True, True),
    ("Share of the gold earned: site payments (solid), board hits (dashed)",
     [(share("gold_earned_site"), 1.0, "-", " site"), (share("gold_earned_board"), 1.0, "--", " board")], False,
     False),
    ("Adverts watched (solid), flying rewards taken (dashed)",
     [("adverts_watched", 1.0, "-", " adverts"), ("fly_rewards_taken", 1.0, "--", " rewards")], True, False),
]


def draw_chart(path, variants, timelines, seeds, hours):
    """Median and 10-90 % band of each variant, on a logarithmic time axis so that the first half hour, where most
    happens, is as wide as the hours after it."""
    figure, axes = plt.subplots(4, 2, figsize=(13, 14), sharex=True)
    colours = plt.get_cmap("tab10")
    for index, variant in enumerate(variants):
        runs = timelines[variant["label"]]
        length = min(len(run["game_seconds"]) for run in runs)
        minutes = runs[0]["game_seconds"][:length] / 60.0
        for axis, (title, lines, logarithmic, steps) in zip(axes.flat, PANELS):
            for column, scale, style, suffix in lines:
                read = column if callable(column) else (lambda t, name=column: t[name])
                values = np.vstack([read(run)[:length] * scale for run in runs])
                if logarithmic:
                    values = np.maximum(values, 1.0)
                median, low, high = (np.percentile(values, q, axis=0) for q in (50, 10, 90))
                axis.plot(minutes, median, color=colours(index), linestyle=style,
                          drawstyle="steps-post" if steps else "default", label=variant["label"] + suffix)
                axis.fill_between(minutes, low, high, color=colours(index), alpha=0.15,
                                  step="post" if steps else None)
            axis.set_title(title, fontsize=10)
            if logarithmic:
                axis.set_yscale("log")
            axis.set_xscale("log")
            axis.grid(True, which="both", alpha=0.25)
    ticks = [minute for minute in (1, 2, 5, 10, 30, 60, 120, 240, 480, 960) if minute <= hours * 60]
    for axis in axes.flat:
        axis.set_xticks(ticks)
        axis.set_xticklabels([f"{m} min" if m < 60 else f"{m // 60} h" for m in ticks])
    for axis in axes[-1]:
        axis.set_xlabel("game time (logarithmic)")
    axes[0][0].legend(loc="upper left", fontsize=7)
    axes[1][0].legend(loc="upper left", fontsize=7)
    figure.suptitle(f"Built-in player, {seeds} seeds, {hours:g} h: median and 10-90 % band")
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


def main():
    arguments = parse_arguments()
    out = pathlib.Path(arguments.out)
    variants = variants_of(arguments)
    for variant in variants:
        (out / "timelines" / variant["label"]).mkdir(parents=True, exist_ok=True)
    seeds = range(1, arguments.seeds + 1)
    minutes = arguments.hours * 60.0
    started = time.monotonic()
    finals = {variant["label"]: {} for variant in variants}
    timelines = {variant["label"]: {} for variant in variants}
    total = len(variants) * len(seeds)
    for done, (variant, seed, report, text) in enumerate(run_all(arguments, variants, seeds, minutes), 1):
        (out / "timelines" / variant["label"] / f"seed-{seed}.csv").write_text(text)
        finals[variant["label"]][seed] = report
        timelines[variant["label"]][seed] = read_timeline(text)
        print(f"balance: {done}/{total} {variant['label']} seed {seed}", file=sys.stderr)
    wall = time.monotonic() - started
    one_by_one = sum(report["wall_seconds"] for runs in finals.values() for report in runs.values())
    timelines = {label: [runs[seed] for seed in seeds] for label, runs in timelines.items()}
    finals = {label: {seed: runs[seed] for seed in seeds} for label, runs in finals.items()}
    (out / "finals.json").write_text(json.dumps(finals, indent=1))
    write_tables(out / "balance.md", variants, timelines, arguments.seeds, arguments.hours)
    draw_chart(out / "balance.png", variants, timelines, arguments.seeds, arguments.hours)
    print(figures_table(variants, timelines))
    if len({v["set"] for v in variants}) == 2:
        print()
        print(differences_table(variants, timelines))
    where = f"on {arguments.cluster}" if arguments.cluster else "locally"
    print(f"balance: {total} runs {where} in {wall:.1f} s of wall time ({one_by_one:.1f} s one after another); wrote "
          f"{out / 'balance.png'}, {out / 'balance.md'} and {out / 'timelines'}", file=sys.stderr)


if __name__ == "__main__":
    main()
