#!/usr/bin/python3
"""Runs the autoplay bot over several seeds and draws the balance per level as a PNG: the share
of attempts won, the share of first attempts won (a level met for the first time, before the
losses and the loop after the last level made the army stronger), and the coins before and
after a level (means over the attempts).

Debian's python3 and python3-matplotlib (scripts/setup.sh installs them); the game must be
built (scripts/build.sh release).

    scripts/balance_chart.py [--seeds 1-8] [--levels 20] [--out docs/balance.png]
"""
import argparse
import collections
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def seed_list(text):
    seeds = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        seeds.extend(range(int(first), int(last or first) + 1))
    return seeds


def play(binary, seed, levels):
    """The bot's report of one seed, each run on its own fresh data folder."""
    with tempfile.TemporaryDirectory(prefix="mergelings-balance-") as folder:
        report = os.path.join(folder, "report.json")
        data = os.path.join(folder, "data")
        os.mkdir(data)
        subprocess.run([binary, "--headless", "--autoplay", str(levels), "--seed", str(seed),
                        "--data-dir", data, "--report", report],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report) as file:
            return json.load(file)


def per_level(reports):
    """Attempts, wins, first attempts and their wins, and the coins before and after, by the
    level played (1 = the first)."""
    levels = collections.defaultdict(lambda: {"attempts": 0, "won": 0, "firsts": 0,
                                              "firstsWon": 0, "before": [], "after": []})
    for report in reports:
        met = set()
        for level in report["levels"]:
            number = level["levelIndex"] + 1
            entry = levels[number]
            won = level["outcome"] == "won"
            entry["attempts"] += 1
            entry["won"] += won
            if number not in met:
                met.add(number)
                entry["firsts"] += 1
                entry["firstsWon"] += won
            entry["before"].append(level["coinsBefore"])
            entry["after"].append(level["coinsAfter"])
    return dict(sorted(levels.items()))


def mean(values):
    return sum(values) / len(values) if values else 0.0


def draw(levels, seeds, out):
    numbers = list(levels)
    figure, (wins, coins) = plt.subplots(2, 1, figsize=(8, 6), sharex=True, dpi=100)
    shares = [levels[n]["won"] / levels[n]["attempts"] for n in numbers]
    firsts = [levels[n]["firstsWon"] / max(levels[n]["firsts"], 1) for n in numbers]
    wins.bar(numbers, shares, color="#4a8f4a", label="all attempts")
    wins.plot(numbers, firsts, "kD", markersize=5, label="first attempts")
    for n, share in zip(numbers, shares):
        wins.text(n, 0.03, str(levels[n]["attempts"]), ha="center", fontsize=7, color="white")
    wins.set_ylim(0, 1.15)
    wins.set_ylabel("share won")
    wins.legend(loc="upper right", fontsize=8)
    won = sum(levels[n]["won"] for n in numbers)
    attempts = sum(levels[n]["attempts"] for n in numbers)
    wins.set_title(f"Autoplay balance over {len(seeds)} seeds: {won} of {attempts} attempts won "
                   "(numbers: attempts)")
    coins.plot(numbers, [mean(levels[n]["before"]) for n in numbers], "o-", label="before")
    coins.plot(numbers, [mean(levels[n]["after"]) for n in numbers], "s-", label="after")
    coins.set_ylabel("coins (mean)")
    coins.set_xlabel("level")
    coins.set_xticks(numbers)
    coins.legend()
    figure.tight_layout()
    figure.savefig(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", default="1-8", help="seeds, e.g. 1-8 or 1,4,9 (default 1-8)")
    parser.add_argument("--levels", type=int, default=20, help="levels a seed plays (default 20)")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "balance.png"))
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "mergelings"))
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("JOBS", "4")))
    options = parser.parse_args()
    seeds = seed_list(options.seeds)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(options.jobs, 1)) as pool:
        reports = list(pool.map(lambda seed: play(options.binary, seed, options.levels), seeds))
    levels = per_level(reports)
    if not levels:
        sys.exit("balance: the bot played no level")
    draw(levels, seeds, options.out)
    won = sum(entry["won"] for entry in levels.values())
    attempts = sum(entry["attempts"] for entry in levels.values())
    print(f"balance: {won} of {attempts} attempts won over {len(seeds)} seeds; chart in "
          f"{options.out}")


if __name__ == "__main__":
    main()
