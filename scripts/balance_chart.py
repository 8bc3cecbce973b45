#!/usr/bin/python3
"""Runs the autoplay bot over several seeds and draws the balance per level as a PNG: the share
of attempts won, the share of first attempts won (a level met for the first time, before the
losses and the loop after the last level made the army stronger), and the coins before and
after a level (means over the attempts) as the bot plays them: claiming on every end page and
watching the reward break (--skip-breaks: closing it at once), with the largest rise of the
coins from one level played to the next.

Debian's python3 and python3-matplotlib (scripts/setup.sh installs them); the game must be
built (scripts/build.sh release).

    scripts/balance_chart.py [--seeds 1-8] [--levels 20] [--out docs/balance.png] [--skip-breaks]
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


def play(binary, seed, levels, skip_breaks):
    """The bot's report of one seed, each run on its own fresh data folder."""
    with tempfile.TemporaryDirectory(prefix="mergelings-balance-") as folder:
        report = os.path.join(folder, "report.json")
        data = os.path.join(folder, "data")
        os.mkdir(data)
        subprocess.run([binary, "--headless", "--autoplay", str(levels), "--seed", str(seed),
                        "--data-dir", data, "--report", report]
                       + (["--skip-breaks"] if skip_breaks else []),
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


def largest_rise(reports):
    """The largest ratio of the coins before a level played to those before the one played
    before it, over every seed's run, and where it happened (seed index, level number)."""
    rise = (1.0, None)
    for index, report in enumerate(reports):
        played = report["levels"]
        for before, after in zip(played, played[1:]):
            if before["coinsBefore"] > 0:
                ratio = after["coinsBefore"] / before["coinsBefore"]
                if ratio > rise[0]:
                    rise = (ratio, (index, after["number"]))
    return rise


def draw(levels, seeds, out, rise, skip_breaks):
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
    claims = "claims, breaks closed at once" if skip_breaks else "claims, breaks watched"
    coins.set_title(f"Coins with {claims}; largest rise from one level to the next: "
                    f"x{rise[0]:.2f}", fontsize=10)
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
    parser.add_argument("--skip-breaks", action="store_true",
                        help="the bot closes each reward break at once")
    options = parser.parse_args()
    seeds = seed_list(options.seeds)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(options.jobs, 1)) as pool:
        reports = list(pool.map(
            lambda seed: play(options.binary, seed, options.levels, options.skip_breaks), seeds))
    levels = per_level(reports)
    if not levels:
        sys.exit("balance: the bot played no level")
    rise = largest_rise(reports)
    draw(levels, seeds, options.out, rise, options.skip_breaks)
    won = sum(entry["won"] for entry in levels.values())
    attempts = sum(entry["attempts"] for entry in levels.values())
    firsts = ", ".join(f"{n}: {entry['firstsWon']}/{entry['firsts']}"
                       for n, entry in levels.items())
    print(f"balance: {won} of {attempts} attempts won over {len(seeds)} seeds; first attempts "
          f"won by level {firsts}; largest rise of the coins x{rise[0]:.2f}; chart in "
          f"{options.out}")


if __name__ == "__main__":
    main()
