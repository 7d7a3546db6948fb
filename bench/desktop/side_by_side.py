#!/usr/bin/env python3
"""Our game and the GNOME desktop Klondike (when installed) started in turn under one X
server (Xvfb), each with a fresh home folder: time until the window is mapped, time until
it shows a picture (not one flat colour), resident memory on the table and CPU used while
the table sits idle, with our figures over the peer's.

usage: side_by_side.py GAME [--starts N] [--idle S] [--size WxH] [--game-args "ARGS"] [--no-peer]
--game-args passes options to our game (--table --seed 3: memory on the table); --no-peer
measures ours alone, with no other program started.
Needs Xvfb, xdotool and xwd (Debian: xvfb, xdotool, x11-apps)."""

import argparse
import os
import shlex
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

PEER = "/usr/games/sol"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def window_of(pid, display):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         env=display, capture_output=True, text=True).stdout.split()
    return out[-1] if out else None


def shows_a_picture(window, display):
    """True when the window's pixels are not all one colour (a black or blank window is not)."""
    raw = subprocess.run(["xwd", "-silent", "-id", window], env=display,
                         capture_output=True).stdout
    if len(raw) < 100:
        return False
    header_size = struct.unpack(">I", raw[:4])[0]
    pixels = raw[header_size:]
    # The colour map follows the header; sample the last part of the dump, all pixels.
    tail = pixels[-min(len(pixels), 400000):]
    step = 4 * 97
    first = tail[0:4]
    return any(tail[i:i + 4] != first for i in range(0, len(tail) - 4, step))


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def memory(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[1].isdigit():
                values[parts[0].rstrip(":")] = int(parts[1]) / 1024
    return values.get("Rss", 0.0), values.get("Anonymous", 0.0)


def one_start(command, display, idle_seconds):
    home = tempfile.mkdtemp(prefix="side_by_side_")
    env = dict(display, HOME=home, XDG_DATA_HOME=f"{home}/data", XDG_CACHE_HOME=f"{home}/cache",
               XDG_CONFIG_HOME=f"{home}/config", SDL_AUDIODRIVER="dummy")
    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = picture = None
    window = None
    try:
        while time.monotonic() - start < 20:
            if window is None:
                window = window_of(proc.pid, display)
                if window is not None:
                    mapped = time.monotonic() - start
            if window is not None and shows_a_picture(window, display):
                picture = time.monotonic() - start
                break
            time.sleep(0.005)
        time.sleep(3)  # the table settles
        rss, anon = memory(proc.pid)
        before = cpu_seconds(proc.pid)
        time.sleep(idle_seconds)
        idle = cpu_seconds(proc.pid) - before
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
        shutil.rmtree(home, ignore_errors=True)
    return {"map": mapped, "picture": picture, "rss": rss, "anon": anon, "idle": idle}


def median(runs, key):
    values = [r[key] for r in runs if r[key] is not None]
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--size", default="1920x1080")
    parser.add_argument("--game-args", default="")
    parser.add_argument("--no-peer", action="store_true")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xwd"):
        if shutil.which(tool) is None:
            sys.exit(f"side_by_side: {tool} is missing (apt-get install xvfb xdotool x11-apps)")
    server = subprocess.Popen(["Xvfb", ":77", "-screen", "0", f"{args.size}x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    display = dict(os.environ, DISPLAY=":77")
    display.pop("WAYLAND_DISPLAY", None)
    programs = {"ours": [args.game] + shlex.split(args.game_args)}
    if os.path.exists(PEER) and not args.no_peer:
        programs["peer"] = [PEER, "klondike.scm"]
    runs = {name: [] for name in programs}
    try:
        for _ in range(args.starts):  # interleaved, so both see the same machine load
            for name, command in programs.items():
                runs[name].append(one_start(command, display, args.idle))
    finally:
        server.terminate()
    rows = [("window mapped (ms)", "map", 1000), ("first picture (ms)", "picture", 1000),
            ("resident memory (MB)", "rss", 1), ("  of it anonymous (MB)", "anon", 1),
            (f"CPU idle {args.idle:g} s (ms)", "idle", 1000)]
    print(f"{'':28}{'peer':>10}{'ours':>10}{'ratio':>8}")
    for label, key, scale in rows:
        ours = median(runs["ours"], key)
        peer = median(runs["peer"], key) if "peer" in runs else None
        show = lambda v: f"{v * scale:10.0f}" if v is not None else f"{'-':>10}"
        ratio = f"{ours / peer:8.2f}" if ours is not None and peer else f"{'-':>8}"
        print(f"{label:28}{show(peer)}{show(ours)}{ratio}")
    if "peer" not in runs:
        print("(ours alone)" if args.no_peer else f"(no peer: {PEER} is not installed)")


if __name__ == "__main__":
    main()
