#!/usr/bin/python3
"""Makes the README's screenshots with the game's own screenshot command: the board, a fight
and the end page, played through the automation driver on a fresh data folder.

    scripts/readme_screenshots.py [--out docs] [--width 360 --height 640]
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Game:
    """The game headless under the automation driver: one command, one answer."""

    def __init__(self, binary, data, width, height):
        self.process = subprocess.Popen(
            [binary, "--headless", "--script", "--seed", "3", "--data-dir", data,
             "--width", str(width), "--height", str(height)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, **command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            sys.exit(f"screenshots: {command} failed: {answer}")
        return answer

    def step(self, seconds):
        return self.send(cmd="step", seconds=seconds)

    def state(self):
        return self.send(cmd="state")

    def close(self):
        self.send(cmd="quit")
        self.process.wait()


def fill_board(game):
    game.step(0.1)
    game.send(cmd="tap", name="RangedShopButton")
    game.send(cmd="drag", **{"from": {"cell": [0, 1]}, "to": {"cell": [0, 0]}})
    game.step(1.2)
    game.send(cmd="tap", name="NewMonsterPanel")
    for name in ("MeleeShopButton", "MeleeShopButton", "RangedShopButton", "MeleeShopButton"):
        game.send(cmd="tap", name=name)
    game.step(1.0)


def walk_into_a_fight(game):
    """Holds the joystick toward the nearest enemy until the armies meet."""
    for _ in range(300):
        fight = game.state()["fight"]
        if fight["player"]["inFight"]:
            game.send(cmd="pointer", action="up", screen=[0, 0])
            return True
        at = fight["player"]["position"]
        enemies = [e for e in fight["enemies"] if e["alive"]]
        if not enemies:
            return False
        target = min(enemies, key=lambda e: math.dist(e["position"], at))["position"]
        dx, dz = target[0] - at[0], target[2] - at[2]
        length = max(math.hypot(dx, dz), 1e-3)
        game.send(cmd="joystick", x=dx / length, y=dz / length)
        game.step(0.1)
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "docs"))
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "mergelings"))
    parser.add_argument("--width", type=int, default=360)
    parser.add_argument("--height", type=int, default=640)
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    shot = lambda name: game.send(cmd="screenshot", file=os.path.join(options.out, name))
    with tempfile.TemporaryDirectory(prefix="mergelings-shots-") as data:
        game = Game(options.binary, data, options.width, options.height)
        fill_board(game)
        shot("board.png")
        game.send(cmd="tap", name="StartButton")
        game.step(0.5)
        if not walk_into_a_fight(game):
            sys.exit("screenshots: the player met no enemy")
        game.step(1.6)
        shot("fight.png")
        for _ in range(600):
            if game.state()["endPage"]["continueShown"]:
                break
            game.step(0.1)
        shot("end_page.png")
        game.close()
    print(f"screenshots: board.png, fight.png and end_page.png in {options.out}")


if __name__ == "__main__":
    main()
