using System;
using System.Collections.Generic;
using System.IO;
using System.Text.RegularExpressions;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Tests/Game/GameTypes.txt names every type of the game's three assemblies, each once, under the
    // area whose sources declare it, and nothing the assemblies lack. An area is a line "Game/<Area>";
    // a type is indented two spaces under its area; a helper is indented two more under the type it
    // serves, a nested type always under its declaring type.
    [PureManaged]
    public static class TypeLedgerTests
    {
        const string LedgerFile = "Tests/Game/GameTypes.txt";

        sealed class Entry
        {
            public string name;
            public string area;
            public string parent;
            public int number;
        }

        sealed class Ledger
        {
            public readonly Dictionary<string, Entry> entries = new Dictionary<string, Entry>();
            public readonly List<string> faults = new List<string>();
        }

        static Ledger Read(string text)
        {
            var ledger = new Ledger();
            string area = null;
            // The last name at each depth: a line's parent is the one a level above it.
            var open = new List<string>();
            string[] lines = text.Split('\n');
            for (int i = 0; i < lines.Length; ++i)
            {
                string line = lines[i].TrimEnd('\r', ' ');
                int number = i + 1;
                if (line.Length == 0 || line.StartsWith("#"))
                    continue;
                string name = line.TrimStart(' ');
                int indent = line.Length - name.Length;
                if (indent == 0)
                {
                    if (!Regex.IsMatch(name, "^Game/[A-Za-z]+$"))
                        ledger.faults.Add(number + ": an area line is Game/<Area>: " + name);
                    area = name;
                    open.Clear();
                    continue;
                }
                int depth = indent / 2;
                if (indent % 2 != 0 || area == null || depth > open.Count + 1 || name.IndexOf(' ') >= 0)
                {
                    ledger.faults.Add(number + ": a type is one name indented two spaces a level under an area: " + line);
                    continue;
                }
                open.RemoveRange(depth - 1, open.Count - (depth - 1));
                open.Add(name);
                if (ledger.entries.ContainsKey(name))
                {
                    ledger.faults.Add(number + ": " + name + " is named a second time (first on line " + ledger.entries[name].number + ")");
                    continue;
                }
                ledger.entries.Add(name, new Entry { name = name, area = area, parent = depth > 1 ? open[depth - 2] : null, number = number });
            }
            return ledger;
        }

        // declaredIn(area, simple name): a source of the area declares the top-level type.
        static List<string> Check(Ledger ledger, IEnumerable<Type> types, Func<string, string, bool> declaredIn)
        {
            var faults = new List<string>(ledger.faults);
            var held = new HashSet<string>();
            foreach (Type type in types)
            {
                held.Add(type.FullName);
                Entry entry;
                if (!ledger.entries.TryGetValue(type.FullName, out entry))
                {
                    faults.Add(type.FullName + " (" + type.Assembly.GetName().Name + ") has no line");
                    continue;
                }
                Type outer = type;
                while (outer.DeclaringType != null)
                    outer = outer.DeclaringType;
                string simple = outer.Name.Split('`')[0];
                if (!declaredIn(entry.area, simple))
                    faults.Add(entry.number + ": " + type.FullName + " is under " + entry.area + ", whose sources do not declare " + simple);
                if (type.DeclaringType != null && entry.parent != type.DeclaringType.FullName)
                    faults.Add(entry.number + ": " + type.FullName + " is not indented under " + type.DeclaringType.FullName);
            }
            foreach (Entry entry in ledger.entries.Values)
                if (!held.Contains(entry.name))
                    faults.Add(entry.number + ": " + entry.name + " is in none of the game's assemblies");
            faults.Sort(StringComparer.Ordinal);
            return faults;
        }

        static readonly Regex Declaration = new Regex(
            @"\b(?:class|struct|interface|enum)\s+([A-Za-z_]\w*)|\bdelegate\s+[\w<>\[\]., ]+?\s+([A-Za-z_]\w*)\s*[<(]");

        // The top-level names each area's sources declare, from Game/<Area>/**.cs.
        static Func<string, string, bool> SourceDeclarations()
        {
            var declared = new HashSet<string>();
            foreach (string folder in Directory.GetDirectories(SourceTree.PathOf("Game")))
            {
                string area = "Game/" + Path.GetFileName(folder);
                foreach (string file in Directory.GetFiles(folder, "*.cs", SearchOption.AllDirectories))
                    foreach (Match m in Declaration.Matches(File.ReadAllText(file)))
                        declared.Add(area + " " + (m.Groups[1].Success ? m.Groups[1].Value : m.Groups[2].Value));
            }
            return (area, simple) => declared.Contains(area + " " + simple);
        }

        static string Listed(List<string> faults)
        {
            int shown = Math.Min(faults.Count, 40);
            return string.Join("\n  ", faults.GetRange(0, shown).ToArray()) + (shown < faults.Count ? "\n  ..." : "");
        }

        public static void TheLedgerNamesEveryGameTypeOnceUnderItsArea()
        {
            List<string> faults = Check(Read(SourceTree.ReadText(LedgerFile)), GameAssemblies.SourceTypes(), SourceDeclarations());
            Assert.True(faults.Count == 0, LedgerFile + ": " + faults.Count + " faults:\n  " + Listed(faults));
        }

        public static void EachFaultOfALedgerIsNamed()
        {
            Type[] types = { typeof(FlowLog), typeof(TarneKits.ChartParser), typeof(TarneKits.ChartParser).GetNestedType("Reader", System.Reflection.BindingFlags.NonPublic) };
            Func<string, string, bool> declaredIn = (area, simple) => area == (simple == "FlowLog" ? "Game/Screens" : "Game/Kits");
            const string good = "Game/Screens\n  TarneGame.FlowLog\nGame/Kits\n  TarneKits.ChartParser\n    TarneKits.ChartParser+Reader\n";
            Assert.Equal(0, Check(Read(good), types, declaredIn).Count, "the good ledger");
            var cases = new[] {
                new { text = good.Replace("  TarneGame.FlowLog\n", ""), fault = "TarneGame.FlowLog (TarneGame) has no line" },
                new { text = good + "  TarneKits.Gone\n", fault = "6: TarneKits.Gone is in none of the game's assemblies" },
                new { text = good + "  TarneGame.FlowLog\n", fault = "6: TarneGame.FlowLog is named a second time (first on line 2)" },
                new { text = good.Replace("    TarneKits.ChartParser+Reader", "  TarneKits.ChartParser+Reader"), fault = "5: TarneKits.ChartParser+Reader is not indented under TarneKits.ChartParser" },
                new { text = good.Replace("Game/Screens", "Game/World"), fault = "2: TarneGame.FlowLog is under Game/World, whose sources do not declare FlowLog" },
                new { text = "  TarneGame.FlowLog\n" + good, fault = "1: a type is one name indented two spaces a level under an area" },
                new { text = good.Replace("    TarneKits.ChartParser+Reader", "      TarneKits.ChartParser+Reader"), fault = "5: a type is one name indented" },
                new { text = good.Replace("Game/Kits", "Kits"), fault = "3: an area line is Game/<Area>: Kits" },
            };
            foreach (var c in cases)
            {
                List<string> faults = Check(Read(c.text), types, declaredIn);
                Assert.True(faults.Exists(f => f.StartsWith(c.fault)), c.fault + ": got\n  " + Listed(faults));
            }
        }

        // The naming table keeps one name for each thing that had two; the retired ones name no type.
        public static void NoTypeTakesARetiredName()
        {
            var retired = new HashSet<string> { "LocalPlayer", "PlayerCompanion", "SceneFlow", "HudRoot", "TweenGroupPlayer", "UIWidget" };
            foreach (Type type in GameAssemblies.SourceTypes())
                Assert.True(!retired.Contains(type.Name), type.FullName + ": the naming table retired this name");
        }
    }
}
