#!/usr/bin/env python3
"""What a frame costs the processor in the game's window at 1080x1920, during the busiest
animations: the deal, a run of six cards dragged round the table, the last moves and the
victory sequence, and the fog and birds of a sight left alone. Each is played by a script
(`measure` ... `measure:end`) and read from the report's `frameCpu`: the main thread's own
CPU clock per frame, and the whole process's (which adds helper threads, such as those of a
software GL rasteriser). Each renderer is asked for by name through SDL_RENDER_DRIVER.

usage: frame_cpu.py GAME CLI [--runs N] [--renderers software,opengl] [--size WxH]
                    [--assets-dir DIR]
Needs Xvfb (Debian: xvfb); starts its own X server unless DISPLAY is set."""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

SEED = 7  # a deal the solver wins, with a six-card run in column 2 after 34 moves
RUN_AFTER = 34
RUN_CARD = 24  # the jack of diamonds, at the foot of that run
TAIL = 6  # the victory is measured over the last moves


def solution(cli):
    answer = json.loads(subprocess.run([cli, "solve", "--seed", str(SEED), "--draw", "1"],
                                       capture_output=True, text=True, check=True).stdout)
    return answer["moves"]


def scenarios(moves):
    quit_game = "measure:end back button:okBtn"
    seeded = ["--seed", str(SEED), "--draw", "1"]
    sight = ["--table", "--level", "2"]  # the lighthouse: fog and birds
    return {
        "fog and birds": (sight, f"wait:2 measure wait:6 {quit_game}"),
        "deal": (sight, f"wait:2 button:pauseBtn measure button:replayBtn wait:2.5 {quit_game}"),
        "dragged run": (seeded, " ".join(moves[:RUN_AFTER]) +
                        f" wait:1 measure hold:{RUN_CARD}:4 {quit_game}"),
        "victory": (seeded, " ".join(moves[:-TAIL]) + " measure " + " ".join(moves[-TAIL:]) +
                    f" wait:6 {quit_game}"),
    }


def gl_driver(pid):
    """The GL library the process mapped, to tell hardware from Mesa's software rasteriser."""
    try:
        with open(f"/proc/{pid}/maps") as f:
            maps = f.read()
    except OSError:
        return ""
    for name in ("llvmpipe", "swrast", "libgallium", "softpipe"):
        if name in maps:
            return name
    return ""


def run(game, args, script, renderer, size, env, assets):
    with tempfile.TemporaryDirectory() as data:
        run_env = dict(env, SDL_AUDIODRIVER="dummy", HOME=data)
        run_env.setdefault("LP_NUM_THREADS", "4")  # llvmpipe: keep to four rasteriser threads
        if renderer == "opengl":
            run_env["SDL_RENDER_DRIVER"] = "opengl"
        else:
            run_env.pop("SDL_RENDER_DRIVER", None)
        command = [game, "--data-dir", data, "--size", size, "--no-ads", "--report",
                   *(["--assets-dir", assets] if assets else []), *args, "--play", script]
        process = subprocess.Popen(command, env=run_env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
        driver = ""
        while process.poll() is None and not driver:
            time.sleep(0.5)
            driver = gl_driver(process.pid)
        out, _ = process.communicate(timeout=600)
        drew = ""
        log = os.path.join(data, "engine.log")
        if os.path.exists(log):
            with open(log, errors="replace") as f:
                for line in f:
                    if "window renderer:" in line:
                        drew = line.split("window renderer:")[1].strip()
    lines = [line for line in out.splitlines() if line.startswith("{")]
    report = json.loads(lines[-1]) if lines else {}
    return report.get("frameCpu"), drew, driver


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("cli")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--renderers", default="software,opengl")
    parser.add_argument("--size", default="1080x1920")
    parser.add_argument("--assets-dir", help="the content to play with, when not beside GAME")
    options = parser.parse_args()

    env = dict(os.environ)
    server = None
    if "DISPLAY" not in env:
        width, height = (int(v) for v in options.size.split("x"))
        env["DISPLAY"] = ":73"
        server = subprocess.Popen(["Xvfb", ":73", "-screen", "0",
                                   f"{width + 200}x{height + 200}x24"],
                                  stderr=subprocess.DEVNULL)
        time.sleep(1.5)
    try:
        moves = solution(options.cli)
        print("renderer  | scenario      | frames | thread mean | thread p99 | thread max "
              "| process mean | process p99 | drawn by")
        for renderer in options.renderers.split(","):
            for name, (args, script) in scenarios(moves).items():
                figures = []
                drew = driver = ""
                for _ in range(options.runs):
                    got, drew, driver = run(options.game, args, script, renderer, options.size,
                                            env, options.assets_dir)
                    if got and got["frames"] > 0:
                        figures.append(got)
                if not figures:
                    print(f"{renderer:9} | {name:13} | no figures (the run did not finish)")
                    continue

                def median(key):
                    return statistics.median(f[key] for f in figures)

                print(f"{renderer:9} | {name:13} | {median('frames'):6.0f} | "
                      f"{median('threadMeanMs'):8.2f} ms | {median('threadP99Ms'):7.2f} ms | "
                      f"{median('threadMaxMs'):7.2f} ms | {median('processMeanMs'):9.2f} ms | "
                      f"{median('processP99Ms'):8.2f} ms | {drew} {driver}".rstrip())
                sys.stdout.flush()
    finally:
        if server:
            server.terminate()


if __name__ == "__main__":
    main()
