#!/usr/bin/env python3
"""A small balance sweep played twice, by local processes and by a Dask cluster of a scheduler and two workers that
this check starts on this machine (loopback only), writes byte-identical timelines and tables.

Usage: check_balance_cluster.py BINARY FOLDER"""
import json
import pathlib
import shutil
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
SWEEP = ["--seeds", "2", "--hours", "0.1", "--strategy", "both"]


def balance(binary, out, *extra):
    done = subprocess.run(["/usr/bin/python3", str(ROOT / "scripts" / "balance.py"), "--binary", binary, "--out",
                           str(out), *SWEEP, *extra], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"balance {' '.join(extra)} failed ({done.returncode}):\n{done.stderr[-3000:]}")
    return done


def start_cluster(folder):
    """The scheduler and two single-threaded workers; returns their processes and the scheduler's address."""
    address_file = folder / "scheduler.json"
    logs = [open(folder / f"{name}.log", "w") for name in ("scheduler", "worker-1", "worker-2")]
    scheduler = subprocess.Popen(["dask-scheduler", "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
                                  "--scheduler-file", str(address_file)], stdout=logs[0], stderr=subprocess.STDOUT)
    processes = [scheduler]
    deadline = time.monotonic() + 60
    while not address_file.exists():
        if time.monotonic() > deadline or scheduler.poll() is not None:
            stop(processes)
            sys.exit(f"the scheduler did not start; its log:\n{(folder / 'scheduler.log').read_text()[-2000:]}")
        time.sleep(0.2)
    for log in logs[1:]:
        processes.append(subprocess.Popen(["dask-worker", "--scheduler-file", str(address_file), "--host",
                                           "127.0.0.1", "--nthreads", "1", "--no-dashboard"],
                                          stdout=log, stderr=subprocess.STDOUT))
    address = json.loads(address_file.read_text())["address"]
    return processes, address


def wait_for_workers(folder, processes):
    """Until both workers' logs say they joined the scheduler."""
    deadline = time.monotonic() + 90
    logs = [folder / "worker-1.log", folder / "worker-2.log"]
    while not all("Registered to" in log.read_text() for log in logs):
        if time.monotonic() > deadline or any(process.poll() is not None for process in processes):
            stop(processes)
            sys.exit("the workers did not join the scheduler; their logs:\n" +
                     "\n".join(log.read_text()[-1500:] for log in logs))
        time.sleep(0.2)


def stop(processes):
    for process in reversed(processes):
        process.terminate()
    for process in processes:
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()


def files_of(folder):
    return {path.relative_to(folder): path.read_bytes() for path in sorted(folder.rglob("*"))
            if path.is_file() and (path.suffix == ".csv" or path.name == "balance.md")}


def main():
    binary, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    balance(binary, folder / "local", "--jobs", "2")
    processes, address = start_cluster(folder)
    try:
        wait_for_workers(folder, processes)
        done = balance(binary, folder / "cluster", "--cluster", address)
    finally:
        stop(processes)
    if f"on {address}" not in done.stderr:
        sys.exit(f"the sweep did not say it ran on {address}:\n{done.stderr[-1000:]}")
    local, cluster = files_of(folder / "local"), files_of(folder / "cluster")
    if len(local) < 5 or local.keys() != cluster.keys():
        sys.exit(f"the sweeps wrote different files: {sorted(map(str, local))} and {sorted(map(str, cluster))}")
    differing = [str(name) for name in local if local[name] != cluster[name]]
    if differing:
        sys.exit(f"the cluster's files differ from the local ones: {differing}")
    print(f"{len(local)} files byte-identical from local processes and from the cluster at {address}")


if __name__ == "__main__":
    main()
