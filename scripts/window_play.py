#!/usr/bin/env python3
"""Plays the game in a real window on a virtual display (Xvfb), as a player would: the mouse
(xdotool clicks and drags) on the board, the arrow keys in the arena, the mouse on the end
page. The game's state is read through the automation driver's lines on its standard input
(--script in a window answers them between frames); every input is a real X event.

    scripts/window_play.py [--levels N] [--seed S] [--shots DIR] [--game BINARY]  # wins N levels
    scripts/window_play.py startup        # the window start-up benchmark under Xvfb
    scripts/window_play.py sound          # what the window plays, through SDL's disk driver
    scripts/window_play.py idle           # CPU seconds per wall second of an idle board

It prints a line a level, then the window run's peak memory (the process's high-water mark of
resident memory, as ru_maxrss counts it). With --shots it saves screenshots of the whole
screen (540 x 960) as PNG files along the way: the start, the board with the tutorial's
fingers, buying, a merge with its panel, the arena, fights, the end page, the next level and
the settings page with its three switches.
"""
import argparse
import json
import math
import os
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 540, 960
# Wall seconds a fight may take before the run counts it as stuck.
MAX_FIGHT_SECONDS = 240


class Display:
    """A virtual X display of its own, gone with the object."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
             "-nolisten", "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as ready:
            self.name = ":" + ready.readline().strip()

    def env(self):
        return dict(os.environ, DISPLAY=self.name)

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *map(str, arguments)], env=self.env(),
                              capture_output=True, text=True, check=False).stdout

    def screenshot(self, file):
        dump = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), capture_output=True,
                              check=True).stdout
        write_png(file, *xwd_to_rgb(dump))

    def close(self):
        self.server.terminate()
        self.server.wait()


def xwd_to_rgb(dump):
    """The pixels of an X window dump (32 bits a pixel, as Xvfb's 24-bit screen gives) as RGB."""
    header = struct.unpack(">25I", dump[:100])
    header_size, width, height = header[0], header[4], header[5]
    bits_per_pixel, line_bytes, colours = header[11], header[12], header[19]
    red_mask, green_mask, blue_mask = header[14], header[15], header[16]
    if bits_per_pixel != 32:
        raise SystemExit(f"window_play: screen dumps of {bits_per_pixel} bits are not read")
    little = header[7] == 0  # the dump's byte order
    offset = header_size + colours * 12
    shifts = [(mask & -mask).bit_length() - 1 for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        line = dump[offset + y * line_bytes: offset + y * line_bytes + width * 4]
        pixels = struct.unpack(("<" if little else ">") + f"{width}I", line)
        row = bytearray()
        for pixel in pixels:
            row += bytes(((pixel >> shift) & 0xFF) for shift in shifts)
        rows.append(bytes(row))
    return width, height, rows


def write_png(file, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(file, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


class WindowGame:
    """The game in a window with the driver on its standard input."""

    def __init__(self, display, binary, data, seed):
        self.display = display
        self.process = subprocess.Popen(
            [binary, "--script", "--data-dir", data, "--seed", str(seed)], env=display.env(),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        found = display.xdotool("search", "--sync", "--onlyvisible", "--name", "^Mergelings$")
        self.window = found.split()[0]

    def send(self, command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        return json.loads(self.process.stdout.readline())

    def state(self):
        return self.send({"cmd": "state"})

    def screen_of(self, target):
        """The screen point of a driver target, or None when it is not there."""
        found = self.send(dict({"cmd": "find"}, **target))
        if not found.get("found") or not found.get("active") or found.get("screen") is None:
            return None
        return found["screen"]

    def at(self, screen):
        """The window point (origin top left) of a screen point (origin bottom left)."""
        return ["mousemove", "--window", self.window, int(screen[0]), int(HEIGHT - screen[1])]

    def click(self, screen):
        self.display.xdotool(*self.at(screen), "click", 1)
        time.sleep(0.15)

    def drag(self, start, end, steps=8):
        moves = []
        for step in range(1, steps + 1):
            point = [start[i] + (end[i] - start[i]) * step / steps for i in (0, 1)]
            moves += self.at(point) + ["sleep", 0.03]
        self.display.xdotool(*self.at(start), "mousedown", 1, "sleep", 0.05, *moves,
                             "mouseup", 1)
        time.sleep(0.2)

    def hold_keys(self, keys):
        """Holds exactly these arrow keys down (the others are let go)."""
        for key in ("Up", "Down", "Left", "Right"):
            self.display.xdotool("keydown" if key in keys else "keyup", key)

    def peak_memory_mb(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
        return float("nan")

    def close(self):
        self.send({"cmd": "quit"})
        return self.process.wait(timeout=30)


class Player:
    """Buys, merges, fights and goes on, with screenshots at the moments worth a look."""

    def __init__(self, game, shots):
        self.game = game
        self.shots = shots
        self.taken = set()

    def shot(self, name, once=True):
        if not self.shots or (once and name in self.taken):
            return
        self.taken.add(name)
        self.game.display.screenshot(os.path.join(self.shots, name + ".png"))

    def close_panel(self):
        if self.game.state()["newMonsterPanel"]["shown"]:
            self.shot("merge-new-monster-panel")
            point = self.game.screen_of({"name": "NewMonsterPanel"})
            self.game.click(point or [WIDTH / 2, HEIGHT / 2])
            time.sleep(0.3)

    def buy_one(self, state):
        for button in state["shop"]:
            if button["visible"] and button["affordable"]:
                point = self.game.screen_of({"name": button["name"]})
                if point is None:
                    continue
                self.game.click(point)
                time.sleep(0.2)
                return len(self.game.state()["board"]) > len(state["board"])
        return False

    def merge_one(self, state, tried):
        groups = {}
        for record in state["board"]:
            groups.setdefault((record["kind"], record["level"]), []).append(record)
        for key, records in sorted(groups.items(), key=lambda item: item[0][1]):
            if len(records) < 2 or tried.get(key, 0) >= 4:
                continue
            first, second = records[tried.get(key, 0) % len(records)], records[-1]
            if first is second:
                first = records[0]
            start = self.game.screen_of({"cell": [first["x"], first["z"]]})
            end = self.game.screen_of({"cell": [second["x"], second["z"]]})
            if start is None or end is None:
                continue
            self.game.drag(start, end)
            after = self.game.state()
            if len(after["board"]) >= len(state["board"]):
                tried[key] = tried.get(key, 0) + 1
            else:
                time.sleep(1.5)  # the new-monster panel opens a moment after the merge
            self.close_panel()
            return True
        return False

    def play_board(self, level):
        self.shot("board-level-%d" % (level + 1))
        tried = {}
        for _ in range(60):
            state = self.game.state()
            if state["tutorial"]["finger"]:
                self.shot("tutorial-finger-" + state["tutorial"]["finger"])
            self.close_panel()
            if self.merge_one(state, tried):
                continue
            if not self.buy_one(state):
                break
            self.shot("bought")
        self.close_panel()
        self.shot("board-before-start-%d" % (level + 1))
        for _ in range(5):
            start = self.game.screen_of({"name": "StartButton"})
            if start is None:
                return False
            self.game.click(start)
            time.sleep(0.5)
            if self.game.state()["phase"] == "fight":
                return True
            self.close_panel()
        return False

    def steer(self, fight):
        player = fight["player"]
        if not player["alive"] or player["inFight"]:
            self.game.hold_keys(())
            return
        x, z = player["position"][0], player["position"][2]
        targets = [(e["position"][0], e["position"][2]) for e in fight["enemies"]
                   if e["alive"] and not e["inFight"]]
        targets += [(p["position"][0], p["position"][2]) for p in fight.get("pickups") or []]
        radius = fight.get("zoneRadius") or 1e9
        targets = [t for t in targets if math.hypot(*t) < radius - 1.5] or [(0.0, 0.0)]
        tx, tz = min(targets, key=lambda t: math.hypot(t[0] - x, t[1] - z))
        dx, dz = tx - x, tz - z
        length = math.hypot(dx, dz)
        if length < 0.5:
            self.game.hold_keys(())
            return
        # The joystick's up is the arena's +z and its right is +x.
        keys = []
        if dz > 0.38 * length:
            keys.append("Up")
        if dz < -0.38 * length:
            keys.append("Down")
        if dx > 0.38 * length:
            keys.append("Right")
        if dx < -0.38 * length:
            keys.append("Left")
        self.game.hold_keys(keys)

    def play_fight(self, level):
        started = time.time()
        fight_shots = 0
        last_shot = 0.0
        first_radius = None
        while time.time() - started < MAX_FIGHT_SECONDS:
            state = self.game.state()
            if state["endPage"]["open"]:
                self.game.hold_keys(())
                return state["endPage"]["win"]
            fight = state["fight"]
            if fight:
                self.shot("arena-level-%d" % (level + 1))
                radius = fight.get("zoneRadius")
                first_radius = first_radius or radius
                if radius and first_radius and radius < first_radius - 1.0:
                    self.shot("zone-closing-level-%d" % (level + 1))
                # A few looks at every level's fights, half a second apart.
                if fight["activeFights"] > 0 and fight_shots < 6 and time.time() - last_shot > 0.5:
                    fight_shots += 1
                    last_shot = time.time()
                    self.shot("fight-level-%d-%d" % (level + 1, fight_shots))
                self.steer(fight)
            time.sleep(0.1)
        self.game.hold_keys(())
        return None

    def finish_level(self, level):
        for _ in range(60):
            page = self.game.state()["endPage"]
            if page["continueShown"]:
                break
            time.sleep(0.1)
        self.shot("end-page-level-%d" % (level + 1))
        claim = self.game.screen_of({"name": "ClaimWinButton"}) or self.game.screen_of(
            {"name": "ClaimLoseButton"})
        if claim is not None:
            self.game.click(claim)
            time.sleep(0.5)
        point = self.game.screen_of({"name": "ContinueButton"})
        if point is None:
            return False
        self.game.click(point)
        for _ in range(60):
            state = self.game.state()
            if state["phase"] == "board" and not state["endPage"]["open"]:
                return True
            time.sleep(0.1)
        return False

    def settings_page(self):
        """Opens the settings page and flips each of its three switches off and on again."""
        point = self.game.screen_of({"name": "SettingsButton"})
        if point is None:
            return "no settings button"
        self.game.click(point)
        time.sleep(0.5)
        self.shot("settings-page")
        seen = []
        for switch in ("music", "sfx", "vibration"):
            toggle = self.find_switch(switch)
            if toggle is None:
                seen.append(f"{switch}: not found")
                continue
            before = self.game.state()["settings"][switch]
            self.game.click(toggle)
            time.sleep(0.3)
            flipped = self.game.state()["settings"][switch]
            self.shot(f"settings-{switch}-off")
            self.game.click(toggle)
            time.sleep(0.3)
            back = self.game.state()["settings"][switch]
            seen.append(f"{switch}: {before} -> {flipped} -> {back}")
        close = self.game.screen_of({"name": "BackButton"})
        if close is not None:
            self.game.click(close)
            time.sleep(0.3)
        return ", ".join(seen)

    def find_switch(self, switch):
        names = {"music": "MusicSwitch", "sfx": "SfxSwitch", "vibration": "VibrationSwitch"}
        return self.game.screen_of({"name": names[switch]})


def loudness(file, seconds):
    """The root-mean-square level of the last seconds of what SDL's disk driver wrote (32-bit
    floats, two channels, 44100 frames a second)."""
    with open(file, "rb") as raw:
        raw.seek(0, os.SEEK_END)
        count = min(raw.tell() // 4, int(seconds * 44100 * 2))
        raw.seek(-count * 4, os.SEEK_END)
        samples = struct.unpack(f"<{count}f", raw.read(count * 4))
    return math.sqrt(sum(x * x for x in samples) / max(len(samples), 1))


def run_sound(binary):
    """Music on and off through the settings page's switch, then a sound effect: what the
    window's audio device was given, as SDL's disk driver writes it to a file."""
    display = Display()
    data = tempfile.mkdtemp(prefix="mergelings-window-sound-")
    output = os.path.join(data, "audio.raw")
    os.environ.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=output)
    try:
        game = WindowGame(display, binary, data, 1)
        time.sleep(3)
        music = loudness(output, 1.0)
        game.click(game.screen_of({"name": "SettingsButton"}))
        time.sleep(0.5)
        game.click(game.screen_of({"name": "MusicSwitch"}))
        time.sleep(1.5)
        silent = loudness(output, 1.0)
        game.click(game.screen_of({"name": "BackButton"}))
        time.sleep(0.5)
        game.click(game.screen_of({"name": "RangedShopButton"}))
        time.sleep(0.3)
        effect = loudness(output, 1.0)  # the buy's sound is short: the last second holds it
        game.click(game.screen_of({"name": "SettingsButton"}))
        time.sleep(0.5)
        game.click(game.screen_of({"name": "SfxSwitch"}))
        game.click(game.screen_of({"name": "BackButton"}))
        time.sleep(0.5)
        game.click(game.screen_of({"name": "RangedShopButton"}))
        time.sleep(0.3)
        muted = loudness(output, 1.0)
        print(f"music playing: level {music:.4f}; music switched off: {silent:.4f}; "
              f"a buy with the music off: {effect:.4f}; a buy with the sounds off too: "
              f"{muted:.4f}")
        game.close()
        heard = music > 0.001 and effect > 0.001
        return 0 if heard and silent < music / 20 and muted < effect / 20 else 1
    finally:
        display.close()
        shutil.rmtree(data, ignore_errors=True)


IDLE_SECONDS = 10
# An idle board may keep at most this share of one core busy.
IDLE_CORE_GOAL = 0.2


def cpu_seconds(pid):
    """User and system time of a process so far, from /proc."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_idle(binary):
    """The first board left alone in the window (its tutorial hand moving) for ten seconds:
    the CPU seconds the game spends per wall second, and its frames a second."""
    display = Display()
    data = tempfile.mkdtemp(prefix="mergelings-window-idle-")
    try:
        game = WindowGame(display, binary, data, 1)
        time.sleep(2)  # start-up and the board's opening moves are not idle
        frame = game.state()["frame"]
        cpu = cpu_seconds(game.process.pid)
        start = time.monotonic()
        time.sleep(IDLE_SECONDS)
        wall = time.monotonic() - start
        cpu = cpu_seconds(game.process.pid) - cpu
        frames = game.state()["frame"] - frame
        game.close()
        share = cpu / wall
        verdict = "met" if share <= IDLE_CORE_GOAL else "missed"
        print(f"idle board in the window: {share:.3f} CPU seconds per wall second over "
              f"{wall:.1f} s, {frames / wall:.1f} frames a second; goal <= {IDLE_CORE_GOAL}: "
              f"{verdict}")
        return 0 if share <= IDLE_CORE_GOAL else 1
    finally:
        display.close()
        shutil.rmtree(data, ignore_errors=True)


def run_startup():
    display = Display()
    try:
        bench = os.path.join(ROOT, "build", "mergelings_bench")
        return subprocess.run([bench, "--benchmark_filter=WindowStartUp"], env=display.env(),
                              check=False).returncode
    finally:
        display.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("what", nargs="?", default="play", choices=["play", "startup", "sound", "idle"])
    parser.add_argument("--levels", type=int, default=11, help="levels to win")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--shots", default="")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "mergelings"))
    options = parser.parse_args()
    for program in ("Xvfb", "xdotool", "xwd"):
        if shutil.which(program) is None:
            raise SystemExit(f"window_play: {program} is missing; scripts/setup.sh installs it")
    if options.what == "startup":
        return run_startup()
    if options.what == "sound":
        return run_sound(options.game)
    if options.what == "idle":
        return run_idle(options.game)
    if options.shots:
        os.makedirs(options.shots, exist_ok=True)
    display = Display()
    data = tempfile.mkdtemp(prefix="mergelings-window-play-")
    try:
        game = WindowGame(display, options.game, data, options.seed)
        player = Player(game, options.shots)
        player.shot("start")
        time.sleep(0.5)
        print("settings page:", player.settings_page(), flush=True)
        wins = 0
        attempts = 0
        # A lost level is played again, as a player would; a run that loses too often ends.
        while wins < options.levels and attempts < 2 * options.levels + 2:
            attempts += 1
            state = game.state()
            level = state["levelIndex"]
            if not player.play_board(level):
                print(f"level {level + 1}: the start button cannot be reached")
                break
            outcome = player.play_fight(level)
            after = game.state()
            result = {True: "won", False: "lost"}.get(outcome, "stuck")
            print(f"level {level + 1}: {result}, coins {state['coins']} -> {after['coins']}, "
                  f"board {len(state['board'])}, memory high-water mark so far "
                  f"{game.peak_memory_mb():.0f} MB", flush=True)
            wins += outcome is True
            if outcome is None or not player.finish_level(level):
                break
        status = game.close()
        # The kernel's high-water mark read live can lag behind a short peak; the figure of a
        # process that has ended is exact (the game is the largest child: xdotool and xwd are
        # small, and the display server is not waited for yet).
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
        print(f"peak memory of the window run: {peak:.1f} MB; won {wins}")
        return 0 if status == 0 else 1
    finally:
        display.close()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
