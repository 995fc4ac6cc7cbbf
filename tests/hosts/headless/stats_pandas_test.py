#!/usr/bin/env python3
"""The runner's figures as a user reads them: its --stats CSV read with pandas, every column of
every kind of row worked out again from the others and from the summary (--stats -) of the same
run. A cluster: each step's largest distance and radius of gyration from the x and y of the steps
so far; each fit from its fitted scales, by least squares in natural logarithms; the summary's
mass, radii and dimensions. growth: each row's fraction from its cells and columns.

usage: stats_pandas_test.py HEADLESS
"""
import math
import re
import subprocess
import sys
import tempfile

import numpy as np
import pandas as pd

headless = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(*args):
    done = subprocess.run([headless, *args], capture_output=True, text=True, timeout=120)
    check(done.returncode == 0, f"headless {' '.join(args)}: status {done.returncode}")
    return done.stdout


def cluster(exe, seed):
    with tempfile.TemporaryDirectory() as work:
        path = f"{work}/stats.csv"
        run(exe, "--seed", seed, "--keys", "xy", "--stats", path)
        table = pd.read_csv(path)
    summary = run(exe, "--seed", seed, "--keys", "xy", "--stats", "-").splitlines()
    name = f"{exe} seed {seed}"
    check(list(table.columns) == [
        "kind", "mass", "x", "y", "largest_distance", "radius_of_gyration", "method", "dimension",
        "uncertainty", "from", "to", "points", "intercept", "scale", "count", "fitted"],
        f"{name}: columns {list(table.columns)}")
    check(set(table["kind"]) == {"step", "fit", "scale"}, f"{name}: kinds {set(table['kind'])}")

    steps = table[table["kind"] == "step"]
    check(list(steps["mass"]) == list(range(1, len(steps) + 1)), f"{name}: masses not 1, 2, ...")
    distance = np.hypot(steps["x"], steps["y"])
    check(np.allclose(steps["largest_distance"], np.maximum.accumulate(distance), atol=1e-4),
          f"{name}: largest_distance is not the largest distance of x, y so far")
    gyration = np.sqrt(np.cumsum(distance ** 2) / np.arange(1, len(steps) + 1))
    check(np.allclose(steps["radius_of_gyration"], gyration, atol=1e-4),
          f"{name}: radius_of_gyration is not the root mean square distance of x, y so far")
    check(steps[["method", "dimension", "scale"]].isna().all().all(),
          f"{name}: a step has a fit's or a scale's field")

    last = steps.iloc[-1]
    head = re.match(r"^(\S+): (\d+) particles \(the seed included\) in (\d+) cells; largest "
                    r"distance (\S+) cells, radius of gyration (\S+) cells from the seed$",
                    summary[0])
    check(head is not None, f"{name}: summary {summary[0]}")
    if head:
        check(head[1] == exe and int(head[2]) == last["mass"], f"{name}: summary {summary[0]}")
        check(f"{last['largest_distance']:.2f}" == head[4] and
              f"{last['radius_of_gyration']:.2f}" == head[5], f"{name}: summary {summary[0]}")

    fits = table[table["kind"] == "fit"].set_index("method")
    scales = table[table["kind"] == "scale"]
    check(list(fits.index) == ["mass_radius", "box_counting"], f"{name}: fits {list(fits.index)}")
    said = {m[1]: m for m in (re.match(r"^dimension by (mass-radius|box counting): (\S+) ± (\S+) "
                                       r"\((?:radii|boxes) (\S+) to (\S+) cells, (\d+) points\)$",
                                       line) for line in summary) if m}
    for method, words in (("mass_radius", "mass-radius"), ("box_counting", "box counting")):
        fit = fits.loc[method]
        used = scales[(scales["method"] == method) & (scales["fitted"] == 1)]
        check(int(fit["points"]) == len(used), f"{name} {method}: points {fit['points']}, "
              f"{len(used)} scales fitted")
        check(math.isclose(fit["from"], used["scale"].min(), abs_tol=1e-4) and
              math.isclose(fit["to"], used["scale"].max(), abs_tol=1e-4),
              f"{name} {method}: from {fit['from']} to {fit['to']} are not the fitted scales'")
        sign = 1 if method == "mass_radius" else -1  # boxes: fewer as they grow
        slope, intercept = np.polyfit(np.log(used["scale"]), np.log(used["count"]), 1)
        check(math.isclose(fit["dimension"], sign * slope, abs_tol=2e-3) and
              math.isclose(fit["intercept"], intercept, abs_tol=2e-2),
              f"{name} {method}: dimension {fit['dimension']} and intercept {fit['intercept']}, "
              f"the fitted scales give {sign * slope:.4f} and {intercept:.4f}")
        check(fit["uncertainty"] > 0, f"{name} {method}: uncertainty {fit['uncertainty']}")
        line = said.get(words)
        check(line is not None and line[2] == f"{fit['dimension']:.2f}" and
              line[3] == f"{fit['uncertainty']:.2f}" and line[4] == f"{fit['from']:.1f}" and
              line[5] == f"{fit['to']:.1f}" and int(line[6]) == fit["points"],
              f"{name} {method}: the summary says {line and line[0]}")


def rows():
    with tempfile.TemporaryDirectory() as work:
        path = f"{work}/stats.csv"
        run("growth", "--seed", "2", "--keys", "{shift}20{enter}9{enter}0{enter}", "--stats", path)
        table = pd.read_csv(path)
    check(list(table.columns) == ["run", "size", "row", "cells", "columns", "fraction", "width"],
          f"growth: columns {list(table.columns)}")
    check(list(table.groupby("run")["size"].first()) == [20, 9], "growth: runs and sizes")
    for _, grown in table.groupby("run"):
        check(list(grown["row"]) == list(range(len(grown))), "growth: rows not 0, 1, ...")
    check(np.allclose(table["fraction"], table["cells"] / table["columns"], atol=1e-4),
          "growth: fraction is not cells / columns")
    check(((table["width"] >= (table["cells"] > 0)) & (table["width"] <= table["columns"])).all(),
          "growth: a width outside 1..columns")


for exe, seed in (("murvane", "1"), ("murvane-2", "4"), ("daskir", "3"), ("ostrel", "1"),
                  ("telvask-2", "3")):
    cluster(exe, seed)
rows()
for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("the figures of five clusters and of growth read back with pandas, every column as made")
