#!/usr/bin/env python3
"""Our game and the GNOME desktop Klondike (when installed) started in turn under one X
server (Xvfb), each with a fresh home folder: time until the window is mapped, time until
it shows a picture (not one flat colour), resident memory on the table and CPU used while
the table sits idle, with our figures over the peer's.

usage: side_by_side.py GAME [--baseline GAME2] [--starts N] [--idle S] [--rest S] [--size WxH]
                       [--game-args "ARGS"] [--no-peer] [--trace]
The idle CPU is read from --rest seconds after the start (30 by default): a sight's fog,
birds and lanterns move until the table has been left alone for 20 s, and then hold still.
--game-args passes options to our game (--table --seed 3: memory on the table); --no-peer
measures ours alone, with no other program started; --baseline starts another build of
ours in turn with GAME (before and after); --trace prints where our start spends its time.
The window counts as mapped when the X server reports it mapped (an event listener, not a
poll), and as showing its first picture at the first look (every 2 ms, over the script's
own X connection) at which its pixels, sampled over the whole window, are not all
one colour.
Needs Xvfb, xev and libX11 (Debian: xvfb, x11-utils, libx11-6)."""

import argparse
import ctypes
import ctypes.util
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PEER = "/usr/games/sol"
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class MapWatcher:
    """Top-level windows as the X server maps them, each with the time it was seen: one
    event listener for the whole run instead of a search process per poll, which would
    load the server and the processor while the program being measured starts."""

    def __init__(self, display):
        self.maps = []
        self.seen = threading.Condition()
        self.process = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                        env=display, stdout=subprocess.PIPE, text=True)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        mapping = False
        for line in self.process.stdout:
            if line.startswith("MapNotify event"):
                mapping = True
                continue
            fields = line.replace(",", " ").split()
            if mapping and "window" in fields and fields[-2:] == ["override", "NO"]:
                window = fields[fields.index("window") + 1]
                with self.seen:
                    self.maps.append((time.monotonic(), window))
                    self.seen.notify_all()
            mapping = False

    def first_map_after(self, since, deadline):
        """(seconds, window) of the first window mapped after `since`, or None by the deadline."""
        with self.seen:
            while True:
                for when, window in self.maps:
                    if when >= since:
                        return when, window
                left = deadline - time.monotonic()
                if left <= 0 or not self.seen.wait(min(left, 0.05)):
                    if time.monotonic() >= deadline:
                        return None

    def close(self):
        self.process.terminate()


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class WindowPixels:
    """A window's pixels read over this script's own X connection: one request per look,
    where a dump by another program per poll took tens of milliseconds and so reported
    the first picture late."""

    ALL_PLANES = ctypes.c_ulong(-1 & 0xFFFFFFFFFFFFFFFF)
    Z_PIXMAP = 2

    def __init__(self, display_name):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        unsigned = ctypes.POINTER(ctypes.c_uint)
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                   unsigned, unsigned, unsigned, unsigned]
        x.XFree.argtypes = [ctypes.c_void_p]
        # A window that went away answers with an error, which must not end this script.
        self.on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
            lambda display, event: 0)
        x.XSetErrorHandler(self.on_error)
        self.x = x
        self.display = x.XOpenDisplay(display_name.encode())
        if not self.display:
            raise OSError(f"cannot open the display {display_name}")

    def size(self, window):
        root, at = ctypes.c_ulong(), ctypes.c_int()
        w, h, border, depth = (ctypes.c_uint() for _ in range(4))
        if not self.x.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(at),
                                   ctypes.byref(at), ctypes.byref(w), ctypes.byref(h),
                                   ctypes.byref(border), ctypes.byref(depth)):
            return 0, 0
        return w.value, h.value

    def column(self, window, x, height):
        """One column of the window's pixels (4 bytes each), or None when it cannot be read."""
        image = self.x.XGetImage(self.display, window, x, 0, 1, height, self.ALL_PLANES,
                                 self.Z_PIXMAP)
        if not image:
            return None
        try:
            got = image.contents
            if got.bits_per_pixel != 32 or not got.data:
                return None
            return ctypes.string_at(got.data, got.bytes_per_line * height), got.bytes_per_line
        finally:
            self.x.XFree(image.contents.data)
            self.x.XFree(image)

    def shows_a_picture(self, window_text):
        """True when the window shows a drawn picture: its pixels, every pixel of 16 columns
        across the window, are not all one colour (a black, blank or merely mapped window is
        one). Columns, not the whole window: reading it all at every look would load the
        server while the program measured draws."""
        window = int(window_text, 16)
        width, height = self.size(window)
        first = None
        for x in range(width // 32, width, max(1, width // 16)):
            read = self.column(window, x, height)
            if read is None:
                return False
            pixels, stride = read
            first = first or pixels[0:3]
            if any(pixels[y * stride:y * stride + 3] != first for y in range(height)):
                return True
        return False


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


def trace_phases(stderr_text, launched_ns):
    """The game's start trace (lines "start-trace NS PHASE", NS on the monotonic clock) as
    milliseconds from the launch, per phase."""
    phases = {}
    for line in stderr_text.splitlines():
        parts = line.split(maxsplit=2)
        if len(parts) == 3 and parts[0] == "start-trace" and parts[1].isdigit():
            phases.setdefault(parts[2], (int(parts[1]) - launched_ns) / 1e6)
    return phases


def one_start(command, display, watcher, pixels, idle_seconds, rest_seconds, trace):
    home = tempfile.mkdtemp(prefix="side_by_side_")
    env = dict(display, HOME=home, XDG_DATA_HOME=f"{home}/data", XDG_CACHE_HOME=f"{home}/cache",
               XDG_CONFIG_HOME=f"{home}/config", SDL_AUDIODRIVER="dummy")
    if trace:
        env["KLONDIKE_TRACE_START"] = "1"
    errors = tempfile.TemporaryFile()
    launched_ns = time.monotonic_ns()
    start = launched_ns / 1e9
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=errors)
    mapped = picture = None
    try:
        seen = watcher.first_map_after(start, start + 20)
        if seen is not None:
            mapped = seen[0] - start
            while time.monotonic() - start < 20:
                if pixels.shows_a_picture(seen[1]):
                    picture = time.monotonic() - start
                    break
                time.sleep(0.002)
        time.sleep(3)  # the table settles
        rss, anon = memory(proc.pid)
        time.sleep(max(0.0, start + rest_seconds - time.monotonic()))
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
    errors.seek(0)
    phases = trace_phases(errors.read().decode(errors="replace"), launched_ns)
    errors.close()
    return {"map": mapped, "picture": picture, "rss": rss, "anon": anon, "idle": idle,
            "phases": phases}


def median(runs, key):
    values = [r[key] for r in runs if r[key] is not None]
    return statistics.median(values) if values else None


def spread(runs, key, scale):
    values = [r[key] * scale for r in runs if r[key] is not None]
    return f"{min(values):.0f}-{max(values):.0f}" if values else "-"


def free_display():
    """A display number no X server holds, so two measures never share a server."""
    number = 77
    while os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
        number += 1
    return f":{number}"


def print_phases(runs):
    names = []
    for run in runs:
        names += [name for name in run["phases"] if name not in names]
    names.sort(key=lambda n: median([{"v": r["phases"].get(n)} for r in runs], "v"))
    print("start phases of ours, ms from launch (median, min-max):")
    for name in names:
        values = [{"v": r["phases"].get(name)} for r in runs]
        print(f"  {name:40}{median(values, 'v'):8.1f}   {spread(values, 'v', 1)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("--baseline", help="another build of ours, started in turn with GAME")
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--rest", type=float, default=30.0)
    parser.add_argument("--size", default="1920x1080")
    parser.add_argument("--game-args", default="")
    parser.add_argument("--no-peer", action="store_true")
    parser.add_argument("--trace", action="store_true", help="print our start's phases")
    args = parser.parse_args()
    for tool in ("Xvfb", "xev", "stdbuf"):
        if shutil.which(tool) is None:
            sys.exit(f"side_by_side: {tool} is missing (apt-get install xvfb x11-utils)")
    name = free_display()
    server = subprocess.Popen(["Xvfb", name, "-screen", "0", f"{args.size}x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    display = dict(os.environ, DISPLAY=name)
    display.pop("WAYLAND_DISPLAY", None)
    programs = {}
    if os.path.exists(PEER) and not args.no_peer:
        programs["peer"] = [PEER, "klondike.scm"]
    if args.baseline:
        programs["baseline"] = [args.baseline] + shlex.split(args.game_args)
    programs["ours"] = [args.game] + shlex.split(args.game_args)
    runs = {name: [] for name in programs}
    watcher = MapWatcher(display)
    pixels = WindowPixels(name)
    time.sleep(0.3)  # listening before the first start
    try:
        for _ in range(args.starts):  # interleaved, so all see the same machine load
            for name, command in programs.items():
                runs[name].append(one_start(command, display, watcher, pixels, args.idle, args.rest,
                                             args.trace))
    finally:
        watcher.close()
        server.terminate()
    rows = [("window mapped (ms)", "map", 1000), ("first picture (ms)", "picture", 1000),
            ("resident memory (MB)", "rss", 1), ("  of it anonymous (MB)", "anon", 1),
            (f"CPU idle {args.idle:g} s (ms)", "idle", 1000)]
    columns = ["peer"] + [name for name in programs if name != "peer"]
    print(f"{'':28}" + "".join(f"{c:>10}" for c in columns) + f"{'ratio':>8}")
    for label, key, scale in rows:
        medians = {c: median(runs[c], key) if c in runs else None for c in columns}
        show = lambda v: f"{v * scale:10.0f}" if v is not None else f"{'-':>10}"
        ours, peer = medians["ours"], medians["peer"]
        ratio = f"{ours / peer:8.2f}" if ours is not None and peer else f"{'-':>8}"
        print(f"{label:28}" + "".join(show(medians[c]) for c in columns) + ratio)
    for label, key in (("  mapped, min-max", "map"), ("  picture, min-max", "picture")):
        print(f"{label:28}" + "".join(
            f"{spread(runs[c], key, 1000) if c in runs else '-':>10}" for c in columns))
    if "peer" not in runs:
        print("(ours alone)" if args.no_peer else f"(no peer: {PEER} is not installed)")
    if args.trace:
        print_phases(runs["ours"])


if __name__ == "__main__":
    main()
