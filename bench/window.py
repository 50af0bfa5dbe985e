#!/usr/bin/env python3
"""Runs bench_window (the real game on an X window) under one Xvfb, for each renderer, window size
and scene, several times with the builds compared taking turns, and prints the medians beside the
machine's load average.

  bench/window.py [name=path/to/bench_window ...]     (default: build/bench/bench_window)

Settings from the environment (space-separated lists):
  RENDERERS  default "default opengl software": "default" leaves the choice to the game (what a
             player gets), the others force SDL_RENDER_DRIVER
  SIZES      default "1024x640 1920x1080 2560x1080"
  SCENES     default "title level"
  RUNS       default 3                   FRAMES  measured frames per run, default 180
  CPUS       e.g. "0,1": every run pinned to those cores with taskset (a two-core machine)
  HOGS       e.g. 12: that many busy loops run beside the game (on CPUS when set), a loaded machine
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FIELDS = ["frame_cpu_ms", "frame_main_cpu_ms", "frame_wall_ms", "frame_wall_p95_ms", "pixels", "splash_ms",
          "app_create_ms", "loading_frame_ms", "loading_frame_cpu_ms", "longest_frame_ms", "peak_mb"]


def load():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def start_xvfb():
    for display in range(90, 140):
        if os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "2600x1200x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return server, f":{display}"
            time.sleep(0.05)
        server.kill()
    sys.exit("Error : no Xvfb display could be started")


def run_once(binary, renderer, size, scene, display):
    width, height = size.split("x")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    env.pop("SDL_RENDER_DRIVER", None)
    if renderer != "default":
        env["SDL_RENDER_DRIVER"] = renderer
    command = [binary, scene, width, height, os.environ.get("FRAMES", "180")]
    if os.environ.get("CPUS"):
        command = ["taskset", "-c", os.environ["CPUS"]] + command
    before = load()
    env["MW_LAUNCH_NS"] = str(time.time_ns())
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300)
    line = done.stdout.strip().splitlines()[-1] if done.stdout.strip() else ""
    if done.returncode != 0 or "frame_cpu_ms=" not in line:
        print(f"  failed: {binary} {renderer} {size} {scene}: {done.stdout[-300:]} {done.stderr[-300:]}")
        return None
    figures = dict(item.split("=", 1) for item in line.split())
    figures["load"] = (before + load()) / 2
    return figures


def main():
    binaries = []
    for arg in sys.argv[1:] or [os.path.join(HERE, "..", "build", "bench", "bench_window")]:
        name, _, path = arg.rpartition("=")
        binaries.append((name or "this", os.path.abspath(path)))
    if shutil.which("Xvfb") is None:
        sys.exit("Error : Xvfb is not installed (apt-get install -y xvfb)")
    renderers = os.environ.get("RENDERERS", "default opengl software").split()
    sizes = os.environ.get("SIZES", "1024x640 1920x1080 2560x1080").split()
    scenes = os.environ.get("SCENES", "title level").split()
    runs = int(os.environ.get("RUNS", "3"))
    server, display = start_xvfb()
    results = {}
    hogs = []
    for _ in range(int(os.environ.get("HOGS", "0"))):
        hog = [sys.executable, "-c", "while True: pass"]
        if os.environ.get("CPUS"):
            hog = ["taskset", "-c", os.environ["CPUS"]] + hog
        hogs.append(subprocess.Popen(hog))
    try:
        for r in range(runs):
            for renderer in renderers:
                for size in sizes:
                    for scene in scenes:
                        # The builds take turns, so a change in the machine's load falls on all.
                        for name, binary in binaries:
                            figures = run_once(binary, renderer, size, scene, display)
                            if figures is None:
                                continue
                            results.setdefault((renderer, size, scene, name), []).append(figures)
                            print(f"  run {r + 1}: {name} {renderer} {size} {scene}: cpu {figures['frame_cpu_ms']} ms, "
                                  f"wall {figures['frame_wall_ms']} ms, load {figures['load']:.2f}", flush=True)
    finally:
        for hog in hogs:
            hog.kill()
            hog.wait()
        server.terminate()
        server.wait()
    header = ["renderer", "size", "scene", "build", "runs", "load"] + FIELDS
    print("\nmedians (load: mean of the load averages at each run's start and end)")
    print(" | ".join(header))
    for key, rows in results.items():
        cells = list(key) + [str(len(rows)), f"{statistics.mean(row['load'] for row in rows):.2f}"]
        for field in FIELDS:
            values = [float(row[field]) for row in rows if field in row]
            cells.append(f"{statistics.median(values):g}" if values else "-")
        print(" | ".join(cells))
    if results:
        print("renderer names: " + ", ".join(sorted({row["renderer"] for rows in results.values() for row in rows})))


if __name__ == "__main__":
    main()
