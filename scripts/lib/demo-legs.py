#!/usr/bin/env python3
"""The demo's legs as scripts/play plays them, read from scripts/play itself, and one leg run headless
for GamePlayer.DemoLeg.<leg>, under the script runtime's coverage profiler for GameTool.PlayerReach.

  demo-legs.py list PLAY [--demo FOLDER] [--brief]
      Prints one JSON line per leg: its name, input script, headless frames, settings (scripts/play's
      exports, then the leg's own), the server commands sent before and after it, whether it
      starts from the veteran's save (use_veteran before its run) and whether from no save at all
      (use_fresh_save before its run: a first launch) and whether from the cloud's copies of the
      demo's and the veteran's saves (use_cloud_copy) and whether from the main demo's Aria a few
      points short of her next level (use_near_level); --brief prints "name frames
      commands". Fails when an input script of FOLDER (Game/Content/Demo) other than the
      main demo's has no leg in PLAY, or a leg has no headless frame count.
  demo-legs.py run PLAY LEG --player P --project DIR --ports FILE --data DIR --home DIR [--results FILE]
                   [--seconds N] [--test-project DIR]
      Plays LEG in a fresh home folder whose data folder starts as a copy of DIR (the main demo's,
      so that the demo's Aria is there; a fresh leg's without its saves), beside the server of FILE, then reduces the run's coverage
      per method into --results (default TARNE_REACH_RESULTS; neither: no profiler). A veteran's leg
      first makes her save there with scripts/lib/make-veteran.sh on --test-project, outside the
      profiler, and a near-level leg hers with its NearLevelSave scenario. Exits with the player's status.

Each leg starts from the main demo's data folder, as scripts/play plays it (its fresh_home before
each leg's run; a leg without one fails the listing).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys

LEG_INPUT = re.compile(r'^(\w+)=Game/Content/Demo/(\w+)\.input$')
HOST_FRAMES = re.compile(r'(\w+)_host=\(--host=headless --frames=(\d+)\)')
SEND = re.compile(r'game-server\.sh send "\$server_ports" "([^"]*)"')
SETTING = re.compile(r'^([A-Z][A-Z0-9_]*)=("[^"]*"|\S*)$')
# The settings scripts/play exports for the whole run (the demo's portal walk, say), before its legs'.
EXPORT = re.compile(r'^export ([A-Z][A-Z0-9_]*)=("[^"]*"|\S*)$')


def commands(lines):
    # The script's lines with their continuations joined, each with the number of its first line.
    joined, start, pending = [], 0, ""
    for number, line in enumerate(lines, 1):
        if not pending:
            start = number
        if line.endswith("\\"):
            pending += line[:-1] + " "
            continue
        joined.append((start, pending + line))
        pending = ""
    return joined


def legs(play, demo_folder):
    with open(play) as f:
        lines = f.read().splitlines()
    joined = commands(lines)
    frames = {}
    for _, line in joined:
        for m in HOST_FRAMES.finditer(line):
            frames[m.group(1)] = int(m.group(2))
    found = []
    blocks = [(number, LEG_INPUT.match(line.strip())) for number, line in joined]
    starts = [(number, m) for number, m in blocks if m and m.group(2) != "demo"]
    for i, (number, m) in enumerate(starts):
        variable, name = m.group(1), m.group(2)
        end = starts[i + 1][0] if i + 1 < len(starts) else len(lines) + 1
        block = [(n, line) for n, line in joined if number < n < end]
        runs = [(n, line) for n, line in block if f'--input="${variable}"' in line]
        if len(runs) != 1:
            sys.exit(f"{play}:{number}: leg {name}: {len(runs)} player runs with --input=\"${variable}\", not one")
        at, run = runs[0]
        if not any(line.strip() == "fresh_home" for n, line in block if n < at):
            sys.exit(f"{play}:{number}: leg {name}: no fresh_home before its run: it would play in the last leg's home")
        host = re.search(r'"\$\{(\w+)_host\[@\]\}"', run)
        if not host or host.group(1) not in frames:
            sys.exit(f"{play}:{at}: leg {name}: no headless frame count for its host")
        settings = {}
        for n, line in joined:
            e = EXPORT.match(line.strip())
            if e and n < at:
                settings[e.group(1)] = e.group(2).strip('"')
        for word in run.split():
            s = SETTING.match(word)
            if not s:
                break
            settings[s.group(1)] = s.group(2).strip('"')
        found.append({
            "name": name,
            "input": f"Game/Content/Demo/{name}.input",
            "frames": frames[host.group(1)],
            "env": settings,
            "before": [c for n, line in block if n < at for c in SEND.findall(line)],
            "after": [c for n, line in block if n > at for c in SEND.findall(line)],
            "veteran": any(line.strip() == "use_veteran" for n, line in block if n < at),
            "fresh": any(line.strip() == "use_fresh_save" for n, line in block if n < at),
            "cloud": any(line.strip() == "use_cloud_copy" for n, line in block if n < at),
            "near": any(line.strip() == "use_near_level" for n, line in block if n < at),
        })
    if demo_folder:
        inputs = {f[:-len(".input")] for f in os.listdir(demo_folder) if f.endswith(".input")} - {"demo"}
        missing = sorted(inputs - {leg["name"] for leg in found})
        if missing:
            sys.exit(f"{play}: no leg plays {', '.join(missing)} of {demo_folder}: the reader of its legs needs updating")
    return found


def expand(value, env):
    return re.sub(r"\$\{?(\w+)\}?", lambda m: env.get(m.group(1), ""), value)


def bot_exceptions(output):
    """The exceptions a demo bot's step threw, each as its first line: a step that throws ends its
    coroutine without a failure line, so the leg would pass with the rest of its steps untold."""
    lines = output.splitlines()
    thrown = []
    for i, line in enumerate(lines):
        if re.match(r"[\w.]*Exception\b", line) and any(re.match(r"\s+at TarneGame\.Bot\.", later) for later in lines[i + 1:i + 16]):
            thrown.append(line.strip())
    return thrown


def name_crash_frames(root, home, output):
    # A native crash report and a memory fault line name code by module offsets; the functions
    # come from the binaries.
    if "native crash: " not in output and "  freed from " not in output:
        return
    saved = os.path.join(home, "player-output.txt")
    with open(saved, "w") as f:
        f.write(output)
    subprocess.run([sys.executable, os.path.join(root, "scripts/lib/crash-symbols.py"), saved])
    sys.stdout.flush()


def send(root, ports, command):
    result = subprocess.run(["bash", os.path.join(root, "scripts/lib/game-server.sh"), "send", ports, command],
                            capture_output=True, text=True)
    print(f"demo-legs: server <- {command}: {result.stdout.strip()}", flush=True)
    return result.returncode == 0


def run(args):
    root = os.path.abspath(args.root)
    leg = next((leg for leg in legs(args.play, os.path.join(root, "Game/Content/Demo")) if leg["name"] == args.leg), None)
    if leg is None:
        sys.exit(f"{args.play}: no leg {args.leg}")
    if not os.path.isdir(args.data):
        sys.exit(f"demo-legs: no data folder {args.data}: the main demo (GameScenario.DemoFlow) did not run")
    shutil.rmtree(args.home, ignore_errors=True)
    data = os.path.join(args.home, "data")
    os.makedirs(os.path.join(args.home, "cache"))
    # The saves and settings; not the screenshots. A fresh leg's first launch has no saves at all.
    skipped = ("*.png", "Saves") if leg["fresh"] else ("*.png",)
    shutil.copytree(args.data, os.path.join(data, "tarne"), ignore=shutil.ignore_patterns(*skipped))
    base = dict(os.environ)
    with open(args.ports) as f:
        base.update(line.strip().split("=", 1) for line in f if re.match(r"^TARNE_GAME_[A-Z_]+=", line))
    base.update({
        "XDG_DATA_HOME": os.path.abspath(data), "XDG_CACHE_HOME": os.path.abspath(os.path.join(args.home, "cache")),
        # As the scenarios: llvmpipe on the calling thread, only the frames a screenshot captures rasterized.
        "LP_NUM_THREADS": "0", "TARNE_HEADLESS_DRAW": "captured",
        # The player runs in the checkout, as scripts/play runs it, so a leg's "$PWD/..." is a file of it.
        "PWD": root,
    })
    env = dict(base)
    env.update({name: expand(value, env) for name, value in leg["env"].items()})
    results = args.results or os.environ.get("TARNE_REACH_RESULTS", "")
    profile = os.path.join(os.path.abspath(args.home), "coverage.xml")
    if results:
        if os.path.exists(results):
            os.remove(results)
        env["TARNE_MONO_PROFILE"] = profile
    status = 0
    if leg["veteran"] or leg["cloud"]:
        if not args.test_project:
            sys.exit(f"demo-legs: leg {args.leg} needs the veteran's save: --test-project is needed to make it")
        saves = os.path.join(data, "tarne", "Documents", "Saves")
        before = os.path.join(args.home, "saves-before-veteran")
        if leg["cloud"]:
            shutil.copytree(saves, before)
        veteran = subprocess.run(["bash", os.path.join(root, "scripts/lib/make-veteran.sh"), args.player, args.test_project,
                                  os.path.join(os.path.abspath(args.home), "veteran.log")], env=base, capture_output=True, text=True)
        print("demo-legs: the veteran's save: " + veteran.stdout.strip().replace("\n", " | "), flush=True)
        if veteran.returncode != 0:
            print("demo-legs: the veteran's save was not made")
            return 1
        if leg["cloud"]:
            # As scripts/play's use_cloud_copy: the demo's saves and the veteran's as the cloud's
            # copies, the leg itself from the demo's.
            after = os.path.join(args.home, "saves-veteran")
            shutil.copytree(saves, after)
            shutil.rmtree(saves)
            shutil.copytree(before, saves)
            copy = subprocess.run(["bash", os.path.join(root, "scripts/lib/cloud-copy.sh"),
                                   os.path.join(data, "tarne", "Documents", "Cloud"), before, after], capture_output=True, text=True)
            print(copy.stdout.strip() + copy.stderr.strip(), flush=True)
            if copy.returncode != 0:
                return 1
    if leg["near"]:
        if not args.test_project:
            sys.exit(f"demo-legs: leg {args.leg} needs the near-level save: --test-project is needed to make it")
        near = subprocess.run(["bash", os.path.join(root, "scripts/lib/make-veteran.sh"), args.player, args.test_project,
                               os.path.join(os.path.abspath(args.home), "near-level.log"), "NearLevelSave"],
                              env=base, capture_output=True, text=True)
        print("demo-legs: the near-level save: " + near.stdout.strip().replace("\n", " | "), flush=True)
        if near.returncode != 0:
            print("demo-legs: the near-level save was not made")
            return 1
    for command in leg["before"]:
        status = status or (0 if send(root, args.ports, command) else 1)
    command = [args.player, "--host=headless", f"--frames={leg['frames']}", f"--input={os.path.join(root, leg['input'])}",
               args.project]
    print("demo-legs: " + " ".join(f"{k}={v}" for k, v in leg["env"].items()) + " " + " ".join(command), flush=True)
    try:
        player = subprocess.run(command, env=env, cwd=root, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                errors="replace", timeout=args.seconds)
        # The failing lines first: a log cut to its head and tail still says why the leg failed.
        for line in player.stdout.splitlines():
            if re.search(r"flow: [a-z -]+: failed: |Memory overrun: the [0-9]+-byte block", line):
                print("demo-legs: failed: " + line.strip(), flush=True)
        thrown = bot_exceptions(player.stdout)
        for line in thrown:
            print("demo-legs: failed: a bot's step threw " + line, flush=True)
        sys.stdout.write(player.stdout)
        if thrown:
            status = 1
        if player.returncode != 0:
            print(f"demo-legs: the player ended with status {player.returncode}")
            status = player.returncode
        name_crash_frames(root, args.home, player.stdout)
    except subprocess.TimeoutExpired as e:
        sys.stdout.write(e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or ""))
        print(f"demo-legs: the player outlived {args.seconds} s")
        status = 1
    for command in leg["after"]:
        status = status or (0 if send(root, args.ports, command) else 1)
    sys.stdout.flush()
    if results:
        reduce = subprocess.run([sys.executable, os.path.join(root, "scripts/lib/class-reach.py"), "methods", results, profile,
                                 "--root", root])
        status = status or reduce.returncode
    return status


def main():
    parser = argparse.ArgumentParser()
    modes = parser.add_subparsers(dest="mode", required=True)
    p = modes.add_parser("list")
    p.add_argument("play")
    p.add_argument("--demo", default="")
    p.add_argument("--brief", action="store_true")
    p = modes.add_parser("run")
    p.add_argument("play")
    p.add_argument("leg")
    for option in ("--player", "--project", "--ports", "--data", "--home"):
        p.add_argument(option, required=True)
    p.add_argument("--results", default="")
    p.add_argument("--seconds", type=int, default=600)
    p.add_argument("--test-project", default="")
    p.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    args = parser.parse_args()
    if args.mode == "list":
        for leg in legs(args.play, args.demo):
            print(f"{leg['name']} {leg['frames']} {len(leg['before']) + len(leg['after'])}" if args.brief else json.dumps(leg))
        return 0
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
