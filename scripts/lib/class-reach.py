#!/usr/bin/env python3
"""Runs the game's tests and scenarios under the script runtime's coverage profiler and fails on a
class of the game's assemblies none of whose methods ran, unless the unreached list names it.

Usage: scripts/lib/class-reach.py BUILD UNREACHED.txt [-j N] [-R REGEX] [--batch N] [--keep FILE]

The player and the test host write their coverage where TARNE_MONO_PROFILE says ("%p" the process
id); the plain-runtime tests get the same profiler through MONO_ENV_OPTIONS. Tests run through
ctest in batches, each batch's files reduced to the classes they reached and deleted before the next
(one process writes megabytes). A class counts as reached when a method of it, or of the iterators
and closures the compiler made for it, ran a statement; classes without statements (interfaces,
enums) are not counted. UNREACHED.txt holds "Namespace.Class: why" lines; a listed class that did
run fails too, so the list stays true. --keep writes the reached and unreached classes as JSON.
"""
import argparse
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ASSEMBLIES = ("TarneKits", "TarneGame", "TarneGameDebug")
KINDS = re.compile(r"^(GameTest|GamePure|GameScenario|GameScreenshot|GamePlayer)\.")
METHOD = re.compile(r'<method assembly="([^"]*)" class="([^"]*)"')
COUNTER = re.compile(r'counter="(\d+)"')


def owner(name):
    # The class the compiler's iterators, closures and anonymous storeys belong to.
    parts = name.split(".")
    for i, part in enumerate(parts):
        if "`" in part or "<" in part:
            return ".".join(parts[:i])
    return name


def reduce_file(path, known, reached):
    current = None
    with open(path, errors="replace") as f:
        for line in f:
            m = METHOD.search(line)
            if m:
                current = (m.group(1), owner(m.group(2))) if m.group(1) in ASSEMBLIES else None
                continue
            if current is None:
                continue
            c = COUNTER.search(line)
            if c:
                known.add(current)
                if c.group(1) != "0":
                    reached.add(current)


def game_tests(build, regex):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    names = [t["name"] for t in json.loads(listing)["tests"]]
    return [n for n in names if KINDS.match(n) and re.search(regex, n) and n != "GameTool.EveryClassReached"]


def read_unreached(path):
    listed = {}
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            name, sep, why = line.partition(":")
            if not sep or not why.strip():
                sys.exit(f"{path}:{number}: a line is 'Namespace.Class: why it cannot run here'")
            listed[name.strip()] = why.strip()
    return listed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("unreached")
    parser.add_argument("-j", type=int, default=3)
    parser.add_argument("-R", default="")
    parser.add_argument("--batch", type=int, default=24)
    parser.add_argument("--keep", default="")
    args = parser.parse_args()
    listed = read_unreached(args.unreached)
    tests = game_tests(args.build, args.R)
    work = tempfile.mkdtemp(prefix="class-reach-")
    filter_file = os.path.join(work, "filter.txt")
    with open(filter_file, "w") as f:
        f.writelines(f"+[{a}]\n" for a in ASSEMBLIES)
    known, reached, failed = set(), set(), []
    try:
        for start in range(0, len(tests), args.batch):
            batch = tests[start:start + args.batch]
            out = os.path.join(work, "batch")
            os.makedirs(out, exist_ok=True)
            env = dict(os.environ)
            env["TARNE_MONO_PROFILE"] = os.path.join(out, "cov-%p.xml")
            # The plain runtime's own profile option; "+" makes its output name end in the pid.
            env["MONO_ENV_OPTIONS"] = f"--profile=coverage:output=+{os.path.join(out, 'pure.xml')},covfilter-file={filter_file}"
            pattern = "^(" + "|".join(re.escape(n) for n in batch) + ")$"
            run = subprocess.run(["ctest", "--test-dir", args.build, "-R", pattern, "-j", str(args.j), "--timeout", "400"],
                                 env=env, capture_output=True, text=True)
            failed += re.findall(r"\d+ - (\S+) \(", run.stdout)
            for path in glob.glob(os.path.join(out, "*")):
                reduce_file(path, known, reached)
            shutil.rmtree(out)
            print(f"class-reach: {min(start + args.batch, len(tests))}/{len(tests)} tests, {len(reached)} of {len(known)} classes reached",
                  flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    names = lambda pairs: sorted({c for _, c in pairs})
    unreached = sorted(set(names(known)) - set(names(reached)))
    if args.keep:
        with open(args.keep, "w") as f:
            json.dump({"reached": names(reached), "unreached": unreached, "failed": failed}, f, indent=1)
    status = 0
    for name in failed:
        print(f"class-reach: the test {name} failed under the profiler")
    for name in unreached:
        if name not in listed:
            print(f"class-reach: {name}: no method of it ran")
            status = 1
    for name in sorted(listed):
        if name in names(reached):
            print(f"class-reach: {name} is listed as unreached but ran: take it off the list")
            status = 1
    print(f"class-reach: {len(tests)} tests, {len(reached)} of {len(known)} classes reached, {len(unreached)} unreached, "
          f"{len([n for n in unreached if n in listed])} of them listed")
    return status


if __name__ == "__main__":
    sys.exit(main())
