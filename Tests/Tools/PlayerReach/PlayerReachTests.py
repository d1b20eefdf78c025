#!/usr/bin/env python3
"""GameTool.PlayerReachTool: the per-method reduction of scripts/lib/class-reach.py and its
player-reach check, and scripts/lib/demo-legs.py's reading of scripts/play, on small fixtures."""
import contextlib
import importlib.util
import io
import os
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))


def load(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(ROOT, "scripts/lib", file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


reach = load("class_reach", "class-reach.py")
demo_legs = load("demo_legs", "demo-legs.py")

# A profile as the runtime's coverage profiler writes it, of a checkout elsewhere: the classes
# after their assembly, then the methods, the compiler's nested classes printed "`1c__...".
PROFILE = """<?xml version="1.0"?>
<coverage version="0.3">
	<assembly name="TarneEngine" guid="1" filename="/else/TarneEngine.dll" method-count="1" full="0" partial="0"/>
	<class name="TarneEngine.Thing" method-count="1" full="0" partial="0"/>
	<assembly name="TarneGame" guid="2" filename="/else/TarneGame.dll" method-count="9" full="0" partial="0"/>
	<class name="TarneGame.Hero" method-count="4" full="0" partial="0"/>
	<class name="TarneGame.Hero.&lt;Walk&gt;c__Iterator0" method-count="2" full="0" partial="0"/>
	<class name="TarneGame.Hero.&lt;Jump&gt;c__Iterator1" method-count="2" full="0" partial="0"/>
	<class name="TarneGame.Ring`1" method-count="1" full="0" partial="0"/>
	<method assembly="TarneEngine" class="TarneEngine.Thing" name="Run ()" filename="/else/ManagedApi/Thing.cs" token="1">
		<statement offset="0" counter="0" line="1" column="0"/>
	</method>
	<method assembly="TarneGame" class="TarneGame.Hero" name="Update ()" filename="/else/Game/Player/Hero.cs" token="10">
		<statement offset="0" counter="3" line="5" column="0"/>
		<statement offset="1" counter="0" line="6" column="0"/>
	</method>
	<method assembly="TarneGame" class="TarneGame.Hero" name="Fall (int)" filename="/else/Game/Player/Hero.cs" token="11">
		<statement offset="0" counter="0" line="9" column="0"/>
	</method>
	<method assembly="TarneGame" class="TarneGame.Hero" name=".ctor ()" filename="" token="12">
	</method>
	<method assembly="TarneGame" class="TarneGame.Hero.`1c__Iterator0" name="MoveNext ()" filename="/else/Game/Player/Hero.cs" token="13">
		<statement offset="0" counter="1" line="12" column="0"/>
	</method>
	<method assembly="TarneGame" class="TarneGame.Hero.`1c__Iterator1" name="MoveNext ()" filename="/else/Game/Player/Hero.cs" token="14">
		<statement offset="0" counter="0" line="15" column="0"/>
	</method>
	<method assembly="TarneGame" class="TarneGame.Ring`1" name="Push (T)" filename="/else/Game/World/Ring.cs" token="20">
		<statement offset="0" counter="0" line="3" column="0"/>
	</method>
	<method assembly="TarneGame" class="TarneGame.Ring`1" name="Push (int16)" filename="/else/Game/World/Ring.cs" token="20">
		<statement offset="0" counter="2" line="3" column="0"/>
	</method>
	<method assembly="TarneGame" class="TarneGame.Ring`1" name="Push (T_REF)" filename="/else/Game/World/Ring.cs" token="20">
		<statement offset="0" counter="0" line="3" column="0"/>
	</method>
	<method assembly="TarneGame" class="TarneGame.Ring`1" name="Pop ()" filename="/else/Game/World/Ring.cs" token="21">
		<statement offset="0" counter="0" line="7" column="0"/>
	</method>
</coverage>
"""


def run(main, *argv):
    out = io.StringIO()
    old = sys.argv
    sys.argv = ["tool", *argv]
    try:
        with contextlib.redirect_stdout(out):
            try:
                status = main()
            except SystemExit as e:
                status = e.code
    finally:
        sys.argv = old
    return status, out.getvalue()


class Reduction(unittest.TestCase):
    def test_methods_with_statements_of_the_game_by_their_declared_names(self):
        with tempfile.TemporaryDirectory() as folder:
            profile = os.path.join(folder, "cov.xml")
            with open(profile, "w") as f:
                f.write(PROFILE)
            methods = {}
            reach.reduce_methods(profile, methods, "/work")
        self.assertEqual({
            ("TarneGame", "TarneGame.Hero", "Update ()"): ["Game/Player/Hero.cs", True],
            ("TarneGame", "TarneGame.Hero", "Fall (int)"): ["Game/Player/Hero.cs", False],
            ("TarneGame", "TarneGame.Hero.<Walk>c__Iterator0", "MoveNext ()"): ["Game/Player/Hero.cs", True],
            ("TarneGame", "TarneGame.Hero.<Jump>c__Iterator1", "MoveNext ()"): ["Game/Player/Hero.cs", False],
            # The instantiations count as the declared method: one reached counts it reached.
            ("TarneGame", "TarneGame.Ring`1", "Push (T)"): ["Game/World/Ring.cs", True],
            ("TarneGame", "TarneGame.Ring`1", "Pop ()"): ["Game/World/Ring.cs", False],
        }, methods)

    def test_runs_merge_and_the_class_view_keeps_generic_classes(self):
        with tempfile.TemporaryDirectory() as folder:
            for n in (1, 2):
                with open(os.path.join(folder, f"cov{n}.xml"), "w") as f:
                    f.write(PROFILE.replace('counter="0" line="9"', 'counter="5" line="9"') if n == 2 else PROFILE)
            results = os.path.join(folder, "run.txt")
            self.assertEqual(0, run(reach.main, "methods", results, os.path.join(folder, "cov1.xml"))[0])
            # A second run of the same test (the crawl's next leg) adds to the first.
            self.assertEqual(0, run(reach.main, "methods", results, os.path.join(folder, "cov2.xml"))[0])
            self.assertFalse(os.path.exists(os.path.join(folder, "cov1.xml")))
            methods = {}
            reach.read_methods(results, methods)
        self.assertTrue(methods[("TarneGame", "TarneGame.Hero", "Fall (int)")][1])
        known, reached = reach.classes_of(methods)
        self.assertIn(("TarneGame", "TarneGame.Ring`1"), known)
        self.assertEqual({("TarneGame", "TarneGame.Hero"), ("TarneGame", "TarneGame.Ring`1")}, reached)


class Check(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.runs = os.path.join(self.folder, "runs")
        os.makedirs(self.runs)
        profile = os.path.join(self.folder, "cov.xml")
        with open(profile, "w") as f:
            f.write(PROFILE)
        run(reach.main, "methods", os.path.join(self.runs, "GameScenario.Demo.txt"), profile)
        self.listed = os.path.join(self.folder, "Unreached.txt")

    def check(self, lines, *extra):
        with open(self.listed, "w") as f:
            f.write("# a comment\n" + "".join(line + "\n" for line in lines))
        return run(reach.main, "player-reach", self.runs, self.listed, "--out", os.path.join(self.folder, "out"),
                   "--expect", "GameScenario.Demo", "--root", self.folder, *extra)

    UNREACHED = ["TarneGame.Hero::Fall (int): todo hero-mends",
                 "TarneGame.Hero.<Jump>c__Iterator1::MoveNext (): uncalled: nothing starts the jump",
                 "TarneGame.Ring`1::Pop (): todo world-mends"]

    def test_a_true_list_passes_with_the_figure_per_folder_and_its_files(self):
        status, out = self.check(self.UNREACHED)
        self.assertEqual(0, status, out)
        self.assertIn("player reach: 3 of 6 methods (50.0%)", out)
        # The uncalled jump is out of the second figure's count; the two todo lines stay in it.
        self.assertIn("of the methods play can reach (the rest listed with an allowed reason): 3 of 5 (60.0%)", out)
        self.assertRegex(out, r"Game/Player +2 +4 +50\.0 +2")
        self.assertRegex(out, r"Game/World +1 +2 +50\.0 +1")
        with open(os.path.join(self.folder, "out", "reach.txt")) as f:
            text = f.read()
        self.assertIn("  TarneGame.Ring`1::Pop (): todo world-mends", text)
        with open(os.path.join(self.folder, "out", "reach.png"), "rb") as f:
            self.assertEqual(b"\x89PNG", f.read(4))

    def test_the_list_only_shrinks(self):
        cases = [
            ("an unreached method not listed", self.UNREACHED[1:],
             "TarneGame.Hero::Fall (int) (Game/Player/Hero.cs): not reached and not in"),
            ("a listed method reached", self.UNREACHED + ["TarneGame.Hero::Update (): todo hero-mends"],
             "TarneGame.Hero::Update () (Game/Player/Hero.cs) is listed as unreached but is reached now"),
            ("a listed method gone", self.UNREACHED + ["TarneGame.Hero::Gone (): todo hero-mends"],
             "TarneGame.Hero::Gone () is listed but no longer in the assemblies"),
            ("an unknown slug", self.UNREACHED + ["TarneGame.Hero::Gone (): todo someday"], "a line is"),
            ("a reason of no kind", self.UNREACHED[:2] + ["TarneGame.Ring`1::Pop (): it is hard"], "a line is"),
        ]
        for what, lines, expected in cases:
            with self.subTest(what):
                status, out = self.check(lines)
                self.assertEqual(1, status, out)
                self.assertIn(expected, out)

    def test_a_method_some_runs_reach_passes_either_way(self):
        for why in ("sometimes todo hero-mends", "sometimes: the fight's course decides it"):
            for reached in (False, True):
                with self.subTest(why=why, reached=reached):
                    lines = list(self.UNREACHED)
                    if reached:
                        lines.append("TarneGame.Hero::Update (): " + why)
                    else:
                        lines[0] = "TarneGame.Hero::Fall (int): " + why
                    status, out = self.check(lines)
                    self.assertEqual(0, status, out)

    def test_a_run_missing_fails(self):
        status, out = self.check(self.UNREACHED, "--expect", "GamePlayer.DemoLeg.boss")
        self.assertEqual(1, status)
        self.assertIn("no results of GamePlayer.DemoLeg.boss", out)

    def test_write_keeps_the_reasons_given_and_drops_what_is_reached(self):
        os.makedirs(os.path.join(self.folder, "Game/Player"))
        with open(os.path.join(self.folder, "Game/Player/Hero.cs"), "w") as f:
            f.write("class Hero { void Update() {} void Fall(int n) {} IEnumerator Jump() {} }\n")
        # An earlier suite's runs, in which the hero did not walk but the ring was emptied.
        earlier = os.path.join(self.folder, "earlier")
        os.makedirs(earlier)
        with open(os.path.join(self.runs, "GameScenario.Demo.txt")) as f, \
                open(os.path.join(earlier, "GameScenario.Demo.txt"), "w") as out:
            for line in f:
                if "<Walk>" in line:
                    line = "0" + line[1:]
                if "\tPop ()" in line:
                    line = "1" + line[1:]
                out.write(line)
        status, out = self.check(["TarneGame.Ring`1::Pop (): uncalled: a ring is never emptied",
                                  "TarneGame.Hero::Update (): todo hero-mends"], "--write", "--also", earlier)
        self.assertEqual(0, status, out)
        with open(self.listed) as f:
            lines = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
        self.assertEqual([
            # Nothing but its declaration names Fall; the iterators' bodies wait for the hero's work.
            "TarneGame.Hero.<Jump>c__Iterator1::MoveNext (): todo hero-mends",
            "TarneGame.Hero.<Walk>c__Iterator0::MoveNext (): sometimes todo hero-mends",
            "TarneGame.Hero::Fall (int): uncalled: nothing in the game's code or content names Fall but its declaration",
            "TarneGame.Ring`1::Pop (): sometimes uncalled: a ring is never emptied",
        ], lines)


PLAY = """#!/usr/bin/env bash
export TARNE_GAME_DEMO_PORTAL=1
demo=Game/Content/Demo/demo.input
"$build/tarne-player" --input="$demo" "$game"
walk=Game/Content/Demo/walk.input
fresh_home
[ -n "${DISPLAY:-}" ] || walk_host=(--host=headless --frames=300)
use_near_level
TARNE_GAME_START_LEVEL=Area1 TARNE_GAME_DEMO_PORTAL=0 \\
  "$build/tarne-player" "${walk_host[@]}" --input="$walk" "$game" >"$log" 2>&1 || status=$?
duel=Game/Content/Demo/duel.input
fresh_home
scripts/lib/game-server.sh send "$server_ports" "match-target 1" >/dev/null || status=1
use_veteran
TARNE_GAME_REWARD_BASEURL="http://$TARNE_GAME_NET_WEB/reward" \\
  "$build/tarne-player" "${walk_host[@]}" --input="$duel" "$game" >"$log" 2>&1 || status=$?
scripts/lib/game-server.sh send "$server_ports" "match-target 30" >/dev/null || status=1
restore_aria
first=Game/Content/Demo/first.input
fresh_home
use_fresh_save
use_cloud_copy
"$build/tarne-player" "${walk_host[@]}" --input="$first" "$game" >"$log" 2>&1 || status=$?
"""


class Legs(unittest.TestCase):
    def legs(self, play, inputs):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "play")
            with open(path, "w") as f:
                f.write(play)
            demo = os.path.join(folder, "Demo")
            os.makedirs(demo)
            for name in inputs:
                open(os.path.join(demo, name + ".input"), "w").close()
            return demo_legs.legs(path, demo)

    def test_each_leg_with_the_settings_frames_and_server_commands_scripts_play_gives_it(self):
        walk, duel, first = self.legs(PLAY, ["demo", "walk", "duel", "first"])
        self.assertEqual({"name": "walk", "input": "Game/Content/Demo/walk.input", "frames": 300,
                          "env": {"TARNE_GAME_DEMO_PORTAL": "0", "TARNE_GAME_START_LEVEL": "Area1"},
                          "before": [], "after": [], "veteran": False, "fresh": False, "cloud": False, "near": True}, walk)
        self.assertEqual(300, duel["frames"])
        self.assertEqual({"TARNE_GAME_DEMO_PORTAL": "1", "TARNE_GAME_REWARD_BASEURL": "http://$TARNE_GAME_NET_WEB/reward"},
                         duel["env"])
        self.assertEqual((["match-target 1"], ["match-target 30"]), (duel["before"], duel["after"]))
        self.assertTrue(duel["veteran"] and not duel["fresh"], "use_veteran before its run: the leg starts from the veteran's save")
        self.assertTrue(first["fresh"] and not first["veteran"], "use_fresh_save before its run: a first launch, no save")
        self.assertTrue(first["cloud"] and not duel["cloud"], "use_cloud_copy before its run: the cloud holds the saves' copies")
        self.assertTrue(not duel["near"] and not first["near"], "use_near_level only before walk's run: her save a few points short of a level")
        self.assertEqual("http://127.0.0.1:9/reward", demo_legs.expand(duel["env"]["TARNE_GAME_REWARD_BASEURL"],
                                                                      {"TARNE_GAME_NET_WEB": "127.0.0.1:9"}))

    def test_an_input_script_without_a_leg_or_a_leg_without_frames_fails(self):
        with self.assertRaises(SystemExit) as e:
            self.legs(PLAY, ["demo", "walk", "duel", "first", "swim"])
        self.assertIn("no leg plays swim", str(e.exception))
        with self.assertRaises(SystemExit) as e:
            self.legs(PLAY.replace("walk_host=(--host=headless --frames=300)", ""), ["walk", "duel", "first"])
        self.assertIn("no headless frame count", str(e.exception))
        # A leg played in whatever home the leg before it left would meet that leg's purchases.
        with self.assertRaises(SystemExit) as e:
            self.legs(PLAY.replace("duel=Game/Content/Demo/duel.input\nfresh_home\n", "duel=Game/Content/Demo/duel.input\n"),
                      ["walk", "duel", "first"])
        self.assertIn("leg duel: no fresh_home before its run", str(e.exception))

    def test_a_bot_step_that_throws_is_a_failure_and_the_game_s_own_exceptions_are_not(self):
        output = textwrap.dedent("""\
            flow: co-op boss: the encounter began
            NullReferenceException: Object reference not set to an instance of an object
              at TarneGame.Bot.CoopBossVisit+<Encounter>c__Iterator0.MoveNext () [0x00120] in CoopBossVisit.cs:80
            FormatException: Input string was not in a correct format.
              at System.Number.ParseInt32 (System.String s) [0x0001c] in <12b4>:0
              at TarneGame.MithrilRewardReceiver.Parse (System.String text) [0x0000d] in MithrilRewardReceiver.cs:72
            """)
        self.assertEqual(["NullReferenceException: Object reference not set to an instance of an object"],
                         demo_legs.bot_exceptions(output))
        self.assertEqual([], demo_legs.bot_exceptions("flow: bag: the potion thrown\nflow: bag: done\n"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
