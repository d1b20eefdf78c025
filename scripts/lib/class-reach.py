#!/usr/bin/env python3
"""Which classes and methods of the game's assemblies ran, from the script runtime's coverage
profiler: a check that fails on a class none of whose methods ran unless the unreached list names
it, and one over the input-driven runs per method (GameTool.PlayerReach).

  class-reach.py watch PROFILES RESULTS
      Beside a test run whose processes write their coverage into PROFILES (TARNE_MONO_PROFILE
      "PROFILES/cov-%p.xml" for the player and the test host, MONO_ENV_OPTIONS below for plain
      mono): reduces each file once it is complete or its process is gone into RESULTS and deletes
      it, so the run keeps only the files of the processes still running (each writes megabytes). Ends once
      PROFILES/stop exists and the files of the processes left are reduced.
  class-reach.py options PROFILES
      Prints the environment lines the run's processes need (and writes the runtime's filter).
  class-reach.py check RESULTS UNREACHED.txt [--keep FILE] [--runs FOLDER]
      Fails on an unreached class the list does not name and on a listed class that ran; exits 77
      (a skip) when there are no results: the suite ran without the profiler. The results are
      read once (--keep writes what they said). The per-method results in FOLDER count too: the
      runs that profile themselves (below) write no profile for the watcher.
  class-reach.py run BUILD UNREACHED.txt [-j N] [-R REGEX] [--batch N] [--keep FILE]
      The same without a suite run to watch: runs the game's tests itself in batches.
  class-reach.py methods RESULTS PROFILE...
      Reduces a run's profiles per method into RESULTS (added to what it holds) and deletes them:
      "<reached 0|1> <assembly> <class> <method> <source file>" lines, tab-separated.
  class-reach.py player-reach RUNS PLAYER_UNREACHED.txt --out FOLDER [--expect TEST]... [--write [--also RUNS]...]
      Merges the runs' results (RUNS/<test>.txt, each --expect required) over TarneGame and
      TarneKits; prints "player reach: N of M methods (P%)" and a row per source folder; writes
      FOLDER/reach.txt (the table and every unreached method) and FOLDER/reach.png; fails on an
      unreached method the list does not name, a listed one that is reached or gone, and a line
      whose reason is none of its kinds. --write first rewrites the list to what is unreached,
      keeping the reasons it gave and giving new lines one by their folder; --also names the runs
      folder of another suite run: what one reaches and the other not is marked "sometimes".

A class counts as reached when a method of it, or of the iterators and closures the compiler made
for it, ran a statement; classes without statements (interfaces, enums) are not counted.
UNREACHED.txt holds "Namespace.Class: why" lines; a listed class that did run fails too, so the
list stays true. RESULTS holds "known|reached <assembly> <class>" lines.

A method counts when it has a statement; the compiler's iterators and closures count as methods of
their own under the names they were declared with (Hero.<Walk>c__Iterator0::MoveNext), a generic
method's instantiations as the method they instantiate.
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
    # The class the compiler's iterators, closures and anonymous storeys belong to. A generic
    # class's arity ("MessageRing`1") is its own name, not the compiler's.
    parts = name.split(".")
    for i, part in enumerate(parts):
        if "<" in part or re.search(r"`(?!\d+$)", part):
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


def check(results, unreached, keep, runs):
    if not os.path.exists(results):
        print(f"class-reach: no results at {results}: the suite ran without the coverage profiler (scripts/test runs it so)")
        return 77
    known, reached = read_results(results)
    # Read once: a later suite run without the profiler skips rather than judging old results.
    os.remove(results)
    merge_runs(runs, known, reached)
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
    merge_runs(os.path.join(args.build, "TestOutput/PlayerReach/runs"), known, reached)
    return judge(known, reached, listed, failed, args.keep, f"{len(tests)} tests")


# Per method: GameTool.PlayerReach over the input-driven runs. Each run's profile is reduced into a
# results file of its own as the run ends; the check merges them.

PLAYER_ASSEMBLIES = ("TarneKits", "TarneGame")
ASSEMBLY = re.compile(r'<assembly name="([^"]*)"')
CLASS = re.compile(r'<class name="([^"]*)"')
METHOD_AT = re.compile(r'<method assembly="([^"]*)" class="([^"]*)" name="([^"]*)" filename="([^"]*)"')
# The compiler's nested classes, "<Run>c__Iterator0" as declared, which the method lines print as
# "`1c__Iterator0": the suffix is unique within the class that holds it.
DECLARED_NESTED = re.compile(r"^(.*)\.<[^>]*>(c__\w+)$")
PRINTED_NESTED = re.compile(r"^`\d+(c__\w+)$")
SOURCE = re.compile(r"/((?:Game|Tests)/.*)$")
TOKEN = re.compile(r'token="(\d+)"')


def relative_source(filename, root):
    if filename.startswith(root + "/"):
        return filename[len(root) + 1:]
    # A profile of another checkout: its folders from Game/ on.
    m = SOURCE.search(filename)
    return m.group(1) if m else filename


def declared_class(assembly, printed, nested):
    name = ""
    for part in printed.split("."):
        m = PRINTED_NESTED.match(part)
        name = nested.get((assembly, name, m.group(1)), f"{name}.{part}") if m else (f"{name}.{part}" if name else part)
    return name


# The names the profile gives the runtime's own types; any other bare name in a signature is a
# generic parameter.
BUILT_IN_TYPES = {"void", "bool", "char", "sbyte", "byte", "int16", "uint16", "short", "ushort", "int", "uint", "long",
                  "ulong", "single", "double", "string", "object", "intptr", "uintptr", "typedref"}
TYPE_NAME = re.compile(r"[A-Za-z_][\w`]*(?:\.[A-Za-z_][\w`]*)*")


def is_definition(method):
    # A generic method or a method of a generic class is listed once as declared ("Store (T)") and
    # once for each instantiation the run compiled ("Store (single)", "Store (T_REF)" for the
    # shared code).
    generic = method[method.find("<"):] if "<" in method.split(" (", 1)[0] else ""
    signature = method[method.find("("):] if "(" in method else ""
    return any("." not in t and t not in BUILT_IN_TYPES and not t.endswith("_REF")
               for t in TYPE_NAME.findall(generic + " " + signature))


def reduce_methods(path, methods, root):
    """Adds the profile's methods of ASSEMBLIES that hold a statement to methods,
    {(assembly, class, method): [source file, reached]}; a generic method's instantiations count
    as the method they instantiate."""
    nested = {}
    assembly = None
    current = None
    # (assembly, token) -> [names, class, source, reached]
    tokens = {}
    with open(path, errors="replace") as f:
        for line in f:
            m = METHOD_AT.search(line)
            if m:
                current = None
                if m.group(1) in ASSEMBLIES:
                    token = TOKEN.search(line)
                    current = (m.group(1), token.group(1) if token else line, html.unescape(m.group(2)),
                               html.unescape(m.group(3)), relative_source(html.unescape(m.group(4)), root))
                continue
            if current is not None:
                c = COUNTER.search(line)
                if c:
                    a, token, printed, method, source = current
                    entry = tokens.setdefault((a, token), [set(), declared_class(a, printed, nested), source, False])
                    entry[0].add(method)
                    entry[3] = entry[3] or c.group(1) != "0"
                continue
            a = ASSEMBLY.search(line)
            if a:
                assembly = a.group(1)
                continue
            k = CLASS.search(line)
            if k:
                d = DECLARED_NESTED.match(html.unescape(k.group(1)))
                if d:
                    nested[(assembly, d.group(1), d.group(2))] = d.group(0)
    for (a, _), (names, cls, source, reached) in tokens.items():
        declared = sorted(n for n in names if is_definition(n)) or sorted(names)
        entry = methods.setdefault((a, cls, declared[0]), [source, False])
        entry[1] = entry[1] or reached


def write_methods(path, methods):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "w") as f:
        for (assembly, cls, method), (source, reached) in sorted(methods.items()):
            f.write(f"{int(reached)}\t{assembly}\t{cls}\t{method}\t{source}\n")
    os.replace(temporary, path)


def read_methods(path, methods):
    with open(path) as f:
        for line in f:
            reached, assembly, cls, method, source = line.rstrip("\n").split("\t")
            entry = methods.setdefault((assembly, cls, method), [source, False])
            entry[1] = entry[1] or reached == "1"


def methods_mode(args):
    # Added to what the test's earlier runs reduced (the crawl's legs, say).
    methods = {}
    if os.path.exists(args.results):
        read_methods(args.results, methods)
    for profile in args.profiles:
        if not os.path.exists(profile):
            print(f"class-reach: no coverage profile {profile}: the run wrote none")
            return 1
        reduce_methods(profile, methods, os.path.abspath(args.root))
    write_methods(args.results, methods)
    for profile in args.profiles:
        os.remove(profile)
    reached = sum(1 for (a, _, _), (_, r) in methods.items() if a in PLAYER_ASSEMBLIES and r)
    known = sum(1 for a, _, _ in methods if a in PLAYER_ASSEMBLIES)
    print(f"class-reach: {args.results}: {reached} of {known} methods of the game reached")
    return 0


def classes_of(methods):
    # The class-level view of per-method results, for the class check.
    known, reached = set(), set()
    for (assembly, cls, _), (_, hit) in methods.items():
        known.add((assembly, owner(cls)))
        if hit:
            reached.add((assembly, owner(cls)))
    return known, reached


def merge_runs(runs, known, reached):
    # The runs that wrote their profile elsewhere than the suite's (GameTool.PlayerReach's).
    if not runs or not os.path.isdir(runs):
        return
    methods = {}
    for name in sorted(os.listdir(runs)):
        if name.endswith(".txt"):
            read_methods(os.path.join(runs, name), methods)
    k, r = classes_of(methods)
    known |= k
    reached |= r


# The later work each unreached method waits for, by the folder of its source file (the first
# prefix that matches).
SLUG_FOLDERS = (
    ("Game/Player", "hero-mends"), ("Game/Control", "hero-mends"),
    ("Game/Enemies", "enemy-mends"), ("Game/Behaviours", "enemy-mends"), ("Game/World", "world-mends"),
    ("Game/Quests", "quests-mends"), ("Game/Messages", "quests-mends"), ("Game/Weapons", "quests-mends"),
    ("Game/Services", "quests-mends"), ("Game/Screens/Hud", "hud-mends"), ("Game/Screens/Tutorial", "hud-mends"),
    ("Game/Screens/Common", "hud-mends"), ("Game/Screens/Flow", "hud-mends"), ("Game/Screens/Character", "hud-mends"),
    ("Game/Screens", "screens-mends"),
)
SLUGS = {"game-reached"} | {slug for _, slug in SLUG_FOLDERS}
# Messages only an editor sends. (The statechart's actions' Reset is the machine's own call.)
EDITOR_HOOKS = {"OnValidate", "OnDrawGizmos", "OnDrawGizmosSelected"}
# The engine's messages, called by name: no code need name them.
ENGINE_MESSAGES = re.compile(r"^(Awake|Start|Update|LateUpdate|FixedUpdate|OnEnable|OnDisable|OnDestroy|OnGUI|OnLevelWasLoaded|"
                             r"OnApplication\w+|OnTrigger\w+|OnCollision\w+|OnControllerColliderHit|OnBecame\w+|OnMouse\w+|"
                             r"OnPre\w+|OnPost\w+|OnRender\w+|OnWillRenderObject|OnAnimator\w+|OnParticleCollision|"
                             r"OnJointBreak|OnServer\w+|OnPlayer\w+|OnConnected\w+|OnFailedToConnect\w*|OnDisconnected\w+|"
                             r"OnNetwork\w+|OnSerializeNetworkView|OnAudioFilterRead)$")
# "sometimes ..." marks a method some runs reach and others not (a fight's course, a reply's timing):
# the check takes either. "guard: ..." marks a branch only broken shipped content takes, naming the
# test that takes it.
# "sometimes: why" says why no input-driven run can make a method certain, with what was measured.
REASON = re.compile(r"^(?:sometimes: \S.*|(?P<sometimes>sometimes )?(?:todo (?P<slug>[\w-]+)|platform \S.*|uncalled: \S.*|"
                    r"editor: \S.*|guard: \S.*))$")
SOMETIMES = "sometimes "
SOMETIMES_WHY = "sometimes: "


def is_sometimes(why):
    return why.startswith(SOMETIMES) or why.startswith(SOMETIMES_WHY)
# A method line: the method's name ends at its signature's closing parenthesis.
LISTED = re.compile(r"^(?P<key>[^:\s][^(]*::[^(]*\([^)]*\)): (?P<why>.+)$")


def key_of(cls, method):
    return f"{cls}::{method}"


def area_of(source):
    return os.path.dirname(source) or "(no source)"


def read_listed(path):
    listed = {}
    errors = []
    if not os.path.exists(path):
        return listed, errors
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            m = LISTED.match(line)
            r = REASON.match(m.group("why")) if m else None
            if not r or (r.group("slug") and r.group("slug") not in SLUGS):
                errors.append(f"{path}:{number}: a line is 'Class::Method (signature): REASON', REASON one of 'todo SLUG' "
                              f"(SLUG of {', '.join(sorted(SLUGS))}), 'platform NAME ...', 'uncalled: why', 'editor: why', 'guard: why', "
                              f"each of which 'sometimes ' may lead, or 'sometimes: why'")
                continue
            if m.group("key") in listed:
                errors.append(f"{path}:{number}: {m.group('key')} is listed twice")
            listed[m.group("key")] = m.group("why")
    return listed, errors


class Sources:
    """The game's sources, scanned once: how often each name occurs in the shipped game's code and
    content, and in the rest (tests, debug and bot code)."""

    def __init__(self, root):
        self.shipped, self.other = {}, {}
        self.unreached_classes = {}
        word = re.compile(r"[A-Za-z_]\w*")
        for folder, kind in (("Game", None), ("Tests", self.other)):
            for base, dirs, files in os.walk(os.path.join(root, folder)):
                relative = os.path.relpath(base, root)
                counts = kind
                if counts is None:
                    counts = self.other if re.match(r"^Game/(Debug|Robots|Bot)(/|$)", relative) else self.shipped
                for name in files:
                    if not name.endswith((".cs", ".json", ".txt", ".tsv", ".input")):
                        continue
                    with open(os.path.join(base, name), errors="replace") as f:
                        for w in word.findall(f.read()):
                            counts[w] = counts.get(w, 0) + 1
        unreached = os.path.join(root, "Tests/Game/Unreached.txt")
        if os.path.exists(unreached):
            for line in open(unreached):
                name, sep, why = line.split("#", 1)[0].partition(":")
                if sep:
                    self.unreached_classes[name.strip()] = why.strip()

    def reason(self, cls, method, source):
        name = method.split(" (", 1)[0]
        generated = "<" in cls or "<" in name or name in (".ctor", ".cctor") or name.startswith(("op_", "add_", "remove_"))
        member = re.sub(r"^[gs]et_", "", name)
        whole = self.unreached_classes.get(owner(cls), "")
        if whole.startswith("phone-only"):
            return "platform iPhone: " + whole[len("phone-only"):].lstrip(": ")
        if "OnDrawGizmos" in whole or name in EDITOR_HOOKS:
            return f"editor: {name} is an editor's hook; the player never calls it"
        if not generated and not ENGINE_MESSAGES.match(name) and "." not in member and self.shipped.get(member, 0) == 1:
            if self.other.get(member, 0):
                return f"uncalled: only tests and debug code name {member}; the shipped game never does"
            return f"uncalled: nothing in the game's code or content names {member} but its declaration"
        for prefix, slug in SLUG_FOLDERS:
            if source == prefix or source.startswith(prefix + "/"):
                return f"todo {slug}"
        return "todo game-reached"


def reach_table(methods, listed):
    rows = {}
    # Unreached methods listed with a reason the list allows (a member nothing calls, a platform
    # branch, an editor hook, a guard): play cannot reach them, so the second figure leaves them out.
    excused = 0
    for (_, cls, method), (source, reached) in methods.items():
        row = rows.setdefault(area_of(source), [0, 0, 0])
        row[0] += 1
        if reached:
            row[1] += 1
        elif key_of(cls, method) in listed:
            row[2] += 1
            if re.match(r"(?:sometimes )?(?:platform|uncalled|editor|guard)\b", listed[key_of(cls, method)]):
                excused += 1
    total = sum(r[0] for r in rows.values())
    hit = sum(r[1] for r in rows.values())
    reachable = total - excused
    lines = [f"player reach: {hit} of {total} methods ({100.0 * hit / max(1, total):.1f}%)",
             f"  of the methods play can reach (the rest listed with an allowed reason): {hit} of {reachable} "
             f"({100.0 * hit / max(1, reachable):.1f}%)"]
    width = max([len(a) for a in rows] + [4])
    lines.append(f"  {'area':<{width}}  reached  methods      %  unreached listed")
    for area in sorted(rows):
        known, reached, listed_count = rows[area]
        lines.append(f"  {area:<{width}}  {reached:7d}  {known:7d}  {100.0 * reached / known:5.1f}  {listed_count:16d}")
    return lines, rows


def reach_chart(rows, path, title):
    canvas_module = load_chart_module()
    areas = sorted(rows)
    label_w, bar_w, row_h, top = 8 * max(len(a) for a in areas) + 20, 700, 18, 40
    canvas = canvas_module.Canvas(label_w + bar_w + 140, top + row_h * len(areas) + 50)
    most = max(r[0] for r in rows.values())
    reached_colour, listed_colour, open_colour = (112, 173, 71), (190, 190, 190), (220, 30, 30)
    canvas.text(10, 10, title)
    for i, area in enumerate(areas):
        known, reached, listed_count = rows[area]
        y = top + i * row_h
        canvas.text(10, y + 3, area)
        x = label_w
        for count, colour in ((reached, reached_colour), (listed_count, listed_colour),
                              (known - reached - listed_count, open_colour)):
            w = bar_w * count / most
            canvas.fill(x, y, x + w, y + row_h - 4, colour)
            x += w
        canvas.text(x + 6, y + 3, f"{reached}/{known}")
    y = top + row_h * len(areas) + 14
    for x, (colour, words) in zip((label_w, label_w + 200, label_w + 480),
                                  ((reached_colour, "reached"), (listed_colour, "unreached, listed"),
                                   (open_colour, "unreached, not listed"))):
        canvas.fill(x, y, x + 14, y + 10, colour)
        canvas.text(x + 20, y, words)
    canvas.png(path)


def load_chart_module():
    import importlib.util
    spec = importlib.util.spec_from_file_location("profile_chart", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                                 "profile-chart.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


LIST_HEADER = """# The methods of TarneGame.dll and TarneKits.dll that the input-driven runs do not reach (the demo,
# its legs and the crawl: GameTool.PlayerReach), each with why:
#   todo SLUG        what a later piece of work must reach (hero-mends, enemy-mends,
#                    world-mends, quests-mends, hud-mends, screens-mends, game-reached)
#   platform NAME .. a platform branch this host never takes
#   uncalled: why    a member nothing calls
#   editor: why      a hook only an editor calls
#   guard: why       a branch only broken shipped content takes (a missing table, marker or
#                    bundle), with the test that takes it
#   sometimes ...    reached by some runs and not by others (the course of a fight, a reply's
#                    timing): either passes
# A method reached now fails the check until its line goes: the list only shrinks. After
# `ctest -R '^GameTool\.PlayerReach$'` in a build folder, regenerate it with
#   scripts/lib/class-reach.py player-reach BUILD/TestOutput/PlayerReach/runs
#     Tests/Game/PlayerUnreached.txt --out /tmp/reach --write [--also RUNS]...
# (the reasons given are kept; a new line gets one by its folder; a method one set of runs reaches
# and another not, --also naming a copy of an earlier runs folder, is marked sometimes).
"""


def write_listed(path, methods, listed, root, everywhere):
    # everywhere: the methods every set of runs reached; the others reached somewhere are sometimes.
    sources = Sources(root)
    lines = [LIST_HEADER]
    by_area = {}
    for (_, cls, method), (source, reached) in methods.items():
        key = key_of(cls, method)
        # A method known to vary keeps its line though these runs happened to reach it.
        if key in everywhere and not is_sometimes(listed.get(key, "")):
            continue
        why = listed.get(key) or sources.reason(cls, method, source)
        if reached and not is_sometimes(why):
            why = SOMETIMES + why
        by_area.setdefault(area_of(source), []).append(f"{key}: {why}")
    for area in sorted(by_area):
        lines.append(f"\n# {area}\n")
        lines.extend(line + "\n" for line in sorted(by_area[area]))
    with open(path, "w") as f:
        f.writelines(lines)


def read_runs(folder, names):
    methods = {}
    missing = [name for name in names if not os.path.exists(os.path.join(folder, name + ".txt"))]
    for name in names:
        if name not in missing:
            read_methods(os.path.join(folder, name + ".txt"), methods)
    return {k: v for k, v in methods.items() if k[0] in PLAYER_ASSEMBLIES}, missing


def player_reach(args):
    root = os.path.abspath(args.root)
    if not os.path.isdir(args.runs):
        print(f"player-reach: no runs' results in {args.runs}: the runs did not profile themselves")
        return 1
    names = args.expect or sorted(n[:-len(".txt")] for n in os.listdir(args.runs) if n.endswith(".txt"))
    methods, missing = read_runs(args.runs, names)
    for name in missing:
        print(f"player-reach: no results of {name} in {args.runs}: it did not run under the profiler, or it failed "
              f"before its profile was reduced")
    if not methods:
        print(f"player-reach: no methods of {', '.join(PLAYER_ASSEMBLIES)} in the runs' results")
        return 1
    listed, errors = read_listed(args.unreached)
    # A list written from some of the runs would name what the others reach.
    if args.write and not missing:
        everywhere = {key_of(c, m) for (_, c, m), (_, hit) in methods.items() if hit}
        for folder in args.also:
            earlier, gone = read_runs(folder, names)
            if gone:
                print(f"player-reach: {folder} lacks {', '.join(gone)}: not read")
                continue
            everywhere &= {key_of(c, m) for (_, c, m), (_, hit) in earlier.items() if hit}
            for key, (source, hit) in earlier.items():
                entry = methods.setdefault(key, [source, False])
                entry[1] = entry[1] or hit
        write_listed(args.unreached, methods, listed, root, everywhere)
        methods, _ = read_runs(args.runs, names)
        listed, errors = read_listed(args.unreached)
    lines, rows = reach_table(methods, listed)
    print("\n".join(lines))
    status = 1 if missing or errors else 0
    for error in errors:
        print(error)
    sources = {key_of(c, m): source for (_, c, m), (source, _) in methods.items()}
    reached = {key_of(c, m) for (_, c, m), (_, hit) in methods.items() if hit}
    unreached = sorted((area_of(sources[key]), key) for key in sources if key not in reached)
    sometimes = {key for key, why in listed.items() if is_sometimes(why)}
    for _, key in unreached:
        if key not in listed:
            print(f"player-reach: {key} ({sources[key]}): not reached and not in {args.unreached}")
            status = 1
    for key in sorted(listed):
        if key not in sources:
            print(f"player-reach: {key} is listed but no longer in the assemblies: take it off the list")
            status = 1
        elif key in reached and key not in sometimes:
            print(f"player-reach: {key} ({sources[key]}) is listed as unreached but is reached now: take it off the list")
            status = 1
    if status and not errors:
        print(f"player-reach: once the runs reach what they should, --write rewrites {args.unreached} to what they do not")
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "reach.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
        f.write(f"\nruns: {', '.join(n for n in names if n not in missing)}\n")
        f.write(f"\nunreached ({len(unreached)}):\n")
        last = None
        for area, key in unreached:
            if area != last:
                f.write(f"{area}\n")
                last = area
            f.write(f"  {key}: {listed.get(key, 'NOT LISTED')}\n")
    reach_chart(rows, os.path.join(args.out, "reach.png"), lines[0])
    print(f"player-reach: {len(unreached)} unreached, {len([k for _, k in unreached if k in listed])} of them listed; "
          f"{os.path.join(args.out, 'reach.txt')}, reach.png")
    return status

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
    p.add_argument("--runs", default="")
    p = modes.add_parser("run")
    p.add_argument("build")
    p.add_argument("unreached")
    p.add_argument("-j", type=int, default=3)
    p.add_argument("-R", default="")
    p.add_argument("--batch", type=int, default=24)
    p.add_argument("--keep", default="")
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    p = modes.add_parser("methods")
    p.add_argument("results")
    p.add_argument("profiles", nargs="+")
    p.add_argument("--root", default=here)
    p = modes.add_parser("player-reach")
    p.add_argument("runs")
    p.add_argument("unreached")
    p.add_argument("--out", required=True)
    p.add_argument("--expect", action="append", default=[])
    p.add_argument("--write", action="store_true")
    p.add_argument("--also", action="append", default=[])
    p.add_argument("--root", default=here)
    args = parser.parse_args()
    if args.mode == "methods":
        return methods_mode(args)
    if args.mode == "player-reach":
        return player_reach(args)
    if args.mode == "watch":
        watch(args.profiles, args.results)
        return 0
    if args.mode == "options":
        for name, value in environment(args.profiles).items():
            print(f"{name}={value}")
        return 0
    if args.mode == "check":
        return check(args.results, args.unreached, args.keep, args.runs)
    return run(args)


if __name__ == "__main__":
    sys.exit(main())
