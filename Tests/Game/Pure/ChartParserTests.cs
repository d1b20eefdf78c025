using System;
using System.Collections.Generic;
using System.Reflection;
using TarneEngine.TestSupport;
using TarneKits;

namespace TarneGame.Tests
{
    // An action with a field of every kind the text can set.
    public class EveryKindAction : StateAction
    {
        public int count;
        public float weight;
        public bool flag;
        public string label;
        public ChartEvent done;
        public StringVariableRef name;
        public GameObjectValue target;
        public IntValue limit;
        public FloatValue speed;
        public BoolValue enabled;
        public readonly int fixedCount = 0;
        public List<int> unsettable;
    }

    [PureManaged]
    public static class ChartParserTests
    {
        static readonly Assembly[] Assemblies = { typeof(StateAction).Assembly, typeof(EveryKindAction).Assembly };

        static readonly Assembly[] GameAssemblies = { typeof(StateAction).Assembly, typeof(GameApp).Assembly };

        const string Header = "machine M\nstart A\n";

        static ChartDefinition Parse(string text)
        {
            return ChartParser.Parse("test.chart", text, Assemblies);
        }

        static ChartFieldSetting Field(ChartActionDefinition action, string name)
        {
            foreach (ChartFieldSetting setting in action.Fields)
                if (setting.Field.Name == name)
                    return setting;
            throw new Exception("no field " + name);
        }

        public static void AChartReadsIntoItsDefinition()
        {
            ChartDefinition chart = Parse(
                "# a comment line\n" +
                "machine Door   # trailing comment\n" +
                "string who = \"a # not a comment \\\"quoted\\\"\"\n" +
                "int n = -3\n" +
                "float f = 2.5\n" +
                "bool b = true\n" +
                "object door = /Level/Door\n" +
                "\n" +
                "start Closed\n" +
                "state Closed\n" +
                "  do WaitAction seconds=0.5 finishEvent=opened\n" +
                "  do EveryKindAction count=7 weight=1 flag=false label=\"two words\" done=Done name=@who target=/Root/Child limit=@n speed=@f enabled=@b\n" +
                "  on opened -> Open\n" +
                "  on FINISHED -> Open\n" +
                "state Open final\n" +
                "  do EveryKindAction target=@door limit=4 speed=-1.5e1 enabled=true done=\"spaced name\"\n");
            Assert.Equal("Door", chart.Name, "machine name");
            Assert.Equal("Closed", chart.Start, "start");
            Assert.Equal(5, chart.Variables.Count, "variables");
            Assert.Equal("a # not a comment \"quoted\"", (string)chart.Variables[0].Value, "# and quotes inside text");
            Assert.Equal(-3, (int)chart.FindVariable("n").Value, "int variable");
            Assert.Equal(2.5f, (float)chart.FindVariable("f").Value, "float variable");
            Assert.Equal(true, (bool)chart.FindVariable("b").Value, "bool variable");
            Assert.Equal("/Level/Door", (string)chart.FindVariable("door").Value, "object variable path");
            Assert.Equal(ChartVariableKind.Object, chart.FindVariable("door").Kind, "object kind");

            ChartStateDefinition closed = chart.FindState("Closed");
            Assert.Equal(false, closed.Final, "not final");
            Assert.Equal(2, closed.Actions.Count, "two actions in order");
            Assert.Equal(typeof(WaitAction), closed.Actions[0].ActionType, "a kit class by short name");
            Assert.Equal(0.5f, (float)Field(closed.Actions[0], "seconds").Literal, "float literal");
            Assert.Equal("opened", (string)Field(closed.Actions[0], "finishEvent").Literal, "event name");
            ChartActionDefinition every = closed.Actions[1];
            Assert.Equal(7, (int)Field(every, "count").Literal, "int");
            Assert.Equal(1f, (float)Field(every, "weight").Literal, "an integer for a float");
            Assert.Equal(false, (bool)Field(every, "flag").Literal, "bool");
            Assert.Equal("two words", (string)Field(every, "label").Literal, "text");
            Assert.Equal("Done", (string)Field(every, "done").Literal, "event");
            Assert.Equal("who", Field(every, "name").Variable, "@variable of a string reference");
            Assert.Equal("/Root/Child", (string)Field(every, "target").Literal, "object path");
            Assert.Equal("n", Field(every, "limit").Variable, "@int");
            Assert.Equal("f", Field(every, "speed").Variable, "@float");
            Assert.Equal("b", Field(every, "enabled").Variable, "@bool");
            Assert.Equal(2, closed.Transitions.Count, "transitions");
            Assert.Equal("opened Open 13", closed.Transitions[0].Event + " " + closed.Transitions[0].Target + " " + closed.Transitions[0].Line, "on opened");

            ChartStateDefinition open = chart.FindState("Open");
            Assert.Equal(true, open.Final, "final");
            ChartActionDefinition last = open.Actions[0];
            Assert.Equal("door", Field(last, "target").Variable, "@object");
            Assert.Equal(4, (int)Field(last, "limit").Literal, "int literal of an IntValue");
            Assert.Equal(-15f, (float)Field(last, "speed").Literal, "exponent");
            Assert.Equal("spaced name", (string)Field(last, "done").Literal, "a quoted event name");
        }

        public static void AMachineWithoutANameTakesItsFilesName()
        {
            Assert.Equal("test.chart", Parse("start A\nstate A\n").Name, "the file's name");
        }

        public static void EachRefusalNamesItsLine()
        {
            var cases = new[]
            {
                new KeyValuePair<string, string>("machine M\nstate A\n", "line 3: no start state"),
                new KeyValuePair<string, string>(Header + "state A\nstate A\n", "line 4: duplicate state 'A'"),
                new KeyValuePair<string, string>(Header + "start B\nstate A\n", "line 3: duplicate start"),
                new KeyValuePair<string, string>(Header + "machine N\nstate A\n", "line 3: duplicate machine name"),
                new KeyValuePair<string, string>(Header + "int x = 1\nint x = 2\nstate A\n", "line 4: duplicate variable 'x'"),
                new KeyValuePair<string, string>(Header + "state A\n do WaitAction seconds=1 seconds=2\n", "line 4: duplicate field 'seconds'"),
                new KeyValuePair<string, string>(Header + "state A\n on e -> A\n on e -> A\n", "line 5: duplicate transition on 'e'"),
                new KeyValuePair<string, string>("machine M\nstart Nowhere\nstate A\n", "line 2: unknown state 'Nowhere'"),
                new KeyValuePair<string, string>(Header + "state A\n\n on go -> B\n", "line 5: unknown state 'B'"),
                new KeyValuePair<string, string>(Header + "state A\n do NoSuchAction\n", "line 4: unknown class 'NoSuchAction'"),
                new KeyValuePair<string, string>(Header + "state A\n do StateAction\n", "line 4: unknown class 'StateAction'"),
                new KeyValuePair<string, string>(Header + "state A\n do WaitAction secs=1\n", "line 4: unknown field 'secs' of WaitAction"),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction fixedCount=1\n", "line 4: unknown field 'fixedCount' of EveryKindAction"),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction unsettable=1\n", "line 4: field 'unsettable' of EveryKindAction cannot be set from the text"),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction count=1.5\n", "line 4: field 'count' of EveryKindAction takes an integer, not '1.5'"),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction flag=1\n", "line 4: field 'flag' of EveryKindAction takes true or false, not '1'"),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction label=word\n", "line 4: field 'label' of EveryKindAction takes text, not 'word'"),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction target=Root\n", "line 4: field 'target' of EveryKindAction takes an object path, not 'Root'"),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction name=\"x\"\n", "line 4: field 'name' of EveryKindAction takes a string variable, not \"x\""),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction done=3\n", "line 4: field 'done' of EveryKindAction takes text, not '3'"),
                new KeyValuePair<string, string>(Header + "int n = 1\nstate A\n do EveryKindAction name=@n\n", "line 5: field 'name' of EveryKindAction takes a string variable, not the int 'n'"),
                new KeyValuePair<string, string>(Header + "state A\n do EveryKindAction limit=@missing\n", "line 4: unknown variable 'missing'"),
                new KeyValuePair<string, string>(Header + "int n = 1.5\nstate A\n", "line 3: variable 'n' takes an integer, not '1.5'"),
                new KeyValuePair<string, string>(Header + "string s = bare\nstate A\n", "line 3: variable 's' takes text, not 'bare'"),
                new KeyValuePair<string, string>(Header + "int n 1\nstate A\n", "line 3: 'int NAME = VALUE' expected"),
                new KeyValuePair<string, string>(Header + "do WaitAction\nstate A\n", "line 3: 'do' outside a state"),
                new KeyValuePair<string, string>(Header + "on e -> A\nstate A\n", "line 3: 'on' outside a state"),
                new KeyValuePair<string, string>(Header + "state A\n on e A\n", "line 4: 'on EVENT -> STATE' expected"),
                new KeyValuePair<string, string>(Header + "state A sometimes\n", "line 3: unexpected 'sometimes'"),
                new KeyValuePair<string, string>(Header + "state A\n do WaitAction seconds\n", "line 4: field=value expected, not 'seconds'"),
                new KeyValuePair<string, string>(Header + "state A\n do LogAction text=\"open\n", "line 4: unterminated text"),
                new KeyValuePair<string, string>(Header + "jump A\n", "line 3: unknown statement 'jump'"),
                new KeyValuePair<string, string>(Header + "state A\n" + new string('#', ChartParser.MaxBytes) + "\n", "line 4: the text is over 256 KiB"),
            };
            foreach (var c in cases)
                Assert.Throws<ChartException>(() => Parse(c.Key), "statechart test.chart " + c.Value, c.Value);
            try
            {
                Parse(Header + "state A\n do Nope\n");
            }
            catch (ChartException e)
            {
                Assert.Equal(4, e.Line, "the refusal's line");
            }
        }

        // Damaged charts are read or refused with ChartException, nothing else.
        public static void DamagedChartsAreReadOrRefusedCleanly()
        {
            const string seed = "machine M\nstring s = \"a b\"\nint n = 2\nobject o = /R/C\nstart A\nstate A\n" +
                                " do EveryKindAction count=3 label=\"x # y\" name=@s limit=@n target=@o done=go\n on go -> B\nstate B final\n";
            const string alphabet = "\n =@/\"#-.0123456789abAB>_";
            var random = new Random(81);
            for (int round = 0; round < 3000; ++round)
            {
                var text = new System.Text.StringBuilder(seed);
                for (int edits = random.Next(1, 4); edits > 0; --edits)
                {
                    int at = random.Next(text.Length + 1);
                    if (random.Next(2) == 0 && at < text.Length)
                        text.Remove(at, 1);
                    else
                        text.Insert(at, alphabet[random.Next(alphabet.Length)]);
                }
                try
                {
                    Parse(text.ToString());
                }
                catch (ChartException e)
                {
                    Assert.True(e.Line >= 1, "a line number: " + e.Message);
                }
            }
        }

        // Every chart the content places reads with the game's own actions: a misspelt class, field
        // or variable in a shipped chart fails here rather than leaving a scene object without states.
        // The game's actions each chart places are listed, so that a chart losing one shows.
        public static void ShippedChartsReadWithTheGamesActions()
        {
            string folder = SourceTree.PathOf("Game/Content/Machines");
            var placed = new Dictionary<string, bool>();
            string[] files = System.IO.Directory.GetFiles(folder, "*.chart");
            Assert.True(files.Length > 0, "no charts in " + folder);
            foreach (string file in files)
            {
                string name = System.IO.Path.GetFileName(file);
                ChartDefinition chart;
                try
                {
                    chart = ChartParser.Parse(name, System.IO.File.ReadAllText(file), GameAssemblies);
                }
                catch (ChartException e)
                {
                    throw new System.Exception("a shipped chart is refused: " + e.Message);
                }
                foreach (ChartStateDefinition state in chart.States)
                    foreach (ChartActionDefinition action in state.Actions)
                        if (action.ActionType.Assembly == typeof(GameApp).Assembly)
                            placed[action.ActionType.Name] = true;
            }
            string[] expected = {
                "CheckObjectActiveAction", "ChooseByScreenAction", "HasQuestCounterAction", "IntroDoneAction",
                "LoadNpcStateAction", "LockedPanelAction", "OpenLotteryAction", "OpenSceneAfterTutorialAction",
                "OpenPrizeBoardAction", "PickUpQuestItemAction", "PlayerDistanceAction", "QuestCounterFullAction",
                "QuestGatedLockedPanelAction", "QuestGatedPanelAction", "ReportExploreItemAction", "ReturnOrReportAction",
                "SaveNpcStateAction", "ShowTextPanelAction", "ShowValuePanelAction", "ShowVideoAdAction",
                "TakeExploreItemAction", "TakeExploreItemAndDestroyAction", "TriggerCheckAction", "WatchObjectActiveAction",
            };
            foreach (string action in expected)
                Assert.True(placed.ContainsKey(action), action + " is placed by no shipped chart");
        }
    }
}
