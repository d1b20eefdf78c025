#!/usr/bin/env python3
"""Which classes of the game's assemblies ran, from the script runtime's coverage profiler, and a
check that fails on a class none of whose methods ran unless the unreached list names it.

  class-reach.py watch PROFILES RESULTS
      Beside a test run whose processes write their coverage into PROFILES (TARNE_MONO_PROFILE
      "PROFILES/cov-%p.xml" for the player and the test host, MONO_ENV_OPTIONS below for plain
      mono): reduces each file once it is complete or its process is gone into RESULTS and deletes
      it, so the run keeps only the files of the processes still running (each writes megabytes). Ends once
      PROFILES/stop exists and the files of the processes left are reduced.
  class-reach.py options PROFILES
      Prints the environment lines the run's processes need (and writes the runtime's filter).
  class-reach.py check RESULTS UNREACHED.txt [--keep FILE]
      Fails on an unreached class the list does not name and on a listed class that ran; exits 77
      (a skip) when there are no results: the suite ran without the profiler. The results are
      read once (--keep writes what they said).
  class-reach.py run BUILD UNREACHED.txt [-j N] [-R REGEX] [--batch N] [--keep FILE]
      The same without a suite run to watch: runs the game's tests itself in batches.

A class counts as reached when a method of it, or of the iterators and closures the compiler made
for it, ran a statement; classes without statements (interfaces, enums) are not counted.
UNREACHED.txt holds "Namespace.Class: why" lines; a listed class that did run fails too, so the
list stays true. RESULTS holds "known|reached <assembly> <class>" lines.
"""
import argparse
import glob
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ASSEMBLIES = ("TarneKits", "TarneGame", "TarneGameDebug")
KINDS = re.compile(r"^(GameTest|GamePure|GameScenario|GameScreenshot|GamePlayer)\.")
METHOD = re.compile(r'<method assembly="([^"]*)" class="([^"]*)"')
COUNTER = re.compile(r'counter="(\d+)"')
# cov-<pid>.xml from TARNE_MONO_PROFILE (cov-<pid>-<n>.xml when an ended process of the same id
# left its file), pure.xml.<pid> from the plain runtime's "+" output name.
PROFILE_PID = re.compile(r"^(?:cov-(\d+)(?:-\d+)?\.xml|pure\.xml\.(\d+))$")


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
                # The profile escapes the compiler's "<>" names.
                current = (m.group(1), owner(html.unescape(m.group(2)))) if m.group(1) in ASSEMBLIES else None
                continue
            if current is None:
                continue
            c = COUNTER.search(line)
            if c:
                known.add(current)
                if c.group(1) != "0":
                    reached.add(current)


def environment(profiles):
    # Absolute: the tests run in folders of their own.
    profiles = os.path.abspath(profiles)
    filter_file = os.path.join(profiles, "filter.txt")
    with open(filter_file, "w") as f:
        f.writelines(f"+[{a}]\n" for a in ASSEMBLIES)
    return {
        "TARNE_MONO_PROFILE": os.path.join(profiles, "cov-%p.xml"),
        # The plain runtime's own profile option; "+" makes its output name end in the pid.
        "MONO_ENV_OPTIONS": f"--profile=coverage:output=+{os.path.join(profiles, 'pure.xml')},covfilter-file={filter_file}",
    }


def write_results(path, known, reached):
    temporary = path + ".tmp"
    with open(temporary, "w") as f:
        for kind, pairs in (("known", known), ("reached", reached)):
            f.writelines(f"{kind} {a} {c}\n" for a, c in sorted(pairs))
    os.replace(temporary, path)


def read_results(path):
    known, reached = set(), set()
    with open(path) as f:
        for line in f:
            kind, assembly, name = line.split()
            (known if kind == "known" else reached).add((assembly, name))
    return known, reached


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def finished(path):
    # The profiler writes the whole file as its process shuts down, ending with the closing tag. A
    # file that holds it is complete whatever became of its process: ids wrap within a minute on a
    # busy machine, so an ended test's id may already belong to another process.
    try:
        with open(path, "rb") as f:
            f.seek(0, os.SEEK_END)
            f.seek(max(0, f.tell() - 64))
            return b"</coverage>" in f.read()
    except OSError:
        return False


def watch(profiles, results):
    known, reached = set(), set()
    if os.path.exists(results):
        known, reached = read_results(results)
    files = 0
    stopped_at = None
    while True:
        stopping = os.path.exists(os.path.join(profiles, "stop"))
        if stopping and stopped_at is None:
            stopped_at = time.monotonic()
        pending = 0
        for name in sorted(os.listdir(profiles)):
            m = PROFILE_PID.match(name)
            if not m:
                continue
            path = os.path.join(profiles, name)
            if not finished(path) and alive(int(m.group(1) or m.group(2))):
                pending += 1
                continue
            reduce_file(path, known, reached)
            os.remove(path)
            files += 1
            write_results(results, known, reached)
        if stopping and pending == 0:
            break
        # A process the suite left running (a server nobody stopped) does not hold the check up.
        if stopping and time.monotonic() - stopped_at > 60:
            print(f"class-reach: {pending} profiles unfinished a minute after the suite ended (a process still running, "
                  f"or one killed whose id another process took): they are not read")
            break
        time.sleep(1)
    write_results(results, known, reached)
    print(f"class-reach: {files} profiles reduced, {len({c for _, c in reached})} of {len({c for _, c in known})} classes reached")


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


def judge(known, reached, listed, failed, keep, what):
    names = lambda pairs: sorted({c for _, c in pairs})
    unreached = sorted(set(names(known)) - set(names(reached)))
    if keep:
        with open(keep, "w") as f:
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
    print(f"class-reach: {what}, {len(names(reached))} of {len(names(known))} classes reached, {len(unreached)} unreached, "
          f"{len([n for n in unreached if n in listed])} of them listed")
    return status


def check(results, unreached, keep):
    if not os.path.exists(results):
        print(f"class-reach: no results at {results}: the suite ran without the coverage profiler (scripts/test runs it so)")
        return 77
    known, reached = read_results(results)
    # Read once: a later suite run without the profiler skips rather than judging old results.
    os.remove(results)
    if not known:
        print(f"class-reach: {results} holds no class: no game test ran under the profiler")
        return 1
    return judge(known, reached, read_unreached(unreached), [], keep, "the suite's profiles")


def game_tests(build, regex):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    names = [t["name"] for t in json.loads(listing)["tests"]]
    return [n for n in names if KINDS.match(n) and re.search(regex, n) and n != "GameTool.EveryClassReached"]


def run(args):
    listed = read_unreached(args.unreached)
    tests = game_tests(args.build, args.R)
    work = tempfile.mkdtemp(prefix="class-reach-")
    known, reached, failed = set(), set(), []
    try:
        for start in range(0, len(tests), args.batch):
            batch = tests[start:start + args.batch]
            out = os.path.join(work, "batch")
            os.makedirs(out, exist_ok=True)
            env = dict(os.environ)
            env.update(environment(out))
            pattern = "^(" + "|".join(re.escape(n) for n in batch) + ")$"
            result = subprocess.run(["ctest", "--test-dir", args.build, "-R", pattern, "-j", str(args.j), "--timeout", "400"],
                                    env=env, capture_output=True, text=True)
            failed += re.findall(r"\d+ - (\S+) \(", result.stdout)
            for path in glob.glob(os.path.join(out, "*")):
                if PROFILE_PID.match(os.path.basename(path)):
                    reduce_file(path, known, reached)
            shutil.rmtree(out)
            print(f"class-reach: {min(start + args.batch, len(tests))}/{len(tests)} tests, {len(reached)} of {len(known)} classes reached",
                  flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return judge(known, reached, listed, failed, args.keep, f"{len(tests)} tests")


def main():
    parser = argparse.ArgumentParser()
    modes = parser.add_subparsers(dest="mode", required=True)
    p = modes.add_parser("watch")
    p.add_argument("profiles")
    p.add_argument("results")
    p = modes.add_parser("options")
    p.add_argument("profiles")
    p = modes.add_parser("check")
    p.add_argument("results")
    p.add_argument("unreached")
    p.add_argument("--keep", default="")
    p = modes.add_parser("run")
    p.add_argument("build")
    p.add_argument("unreached")
    p.add_argument("-j", type=int, default=3)
    p.add_argument("-R", default="")
    p.add_argument("--batch", type=int, default=24)
    p.add_argument("--keep", default="")
    args = parser.parse_args()
    if args.mode == "watch":
        watch(args.profiles, args.results)
        return 0
    if args.mode == "options":
        for name, value in environment(args.profiles).items():
            print(f"{name}={value}")
        return 0
    if args.mode == "check":
        return check(args.results, args.unreached, args.keep)
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
