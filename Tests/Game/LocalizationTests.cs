using System.Collections.Generic;
using System.Text;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The text table over the game's language assets and over bytes made here.
    public static class LocalizationTests
    {
        static Dictionary<string, string> Parse(string text)
        {
            return LocalizationManager.Parse(Encoding.UTF8.GetBytes(text), "test");
        }

        static string Pairs(Dictionary<string, string> table)
        {
            var pairs = new List<string>();
            foreach (KeyValuePair<string, string> pair in table)
                pairs.Add("[" + pair.Key + "]=[" + pair.Value + "]");
            return string.Join(" ", pairs.ToArray());
        }

        static List<KeyValuePair<LogType, string>> Log(System.Action action)
        {
            var kept = new List<KeyValuePair<LogType, string>>();
            foreach (KeyValuePair<LogType, string> message in EngineHost.CaptureLog(action))
            {
                if (message.Key != LogType.Log)
                    kept.Add(message);
            }
            return kept;
        }

        public static void LinesParseAsTheEdgesSay()
        {
            var cases = new[] {
                new { Text = "a=b=c", Pairs = "[a]=[b=c]", What = "a second = belongs to the value" },
                new { Text = "=x\ny=\nnone\n= \n", Pairs = "", What = "nothing before or after =, or no =" },
                new { Text = "  k  =  v  ", Pairs = "[k]=[v]", What = "spaces trimmed" },
                new { Text = "\t\tk=v", Pairs = "[k]=[v]", What = "tabs at a line start skipped" },
                new { Text = "\t// c=1\n  // d=2", Pairs = "[// d]=[2]", What = "a tab-indented comment, a space-indented pair" },
                new { Text = "a=1\rb=2\rc=3", Pairs = "[a]=[1] [b]=[2] [c]=[3]", What = "CR" },
                new { Text = "a=1\nb=2\nc=3\n", Pairs = "[a]=[1] [b]=[2] [c]=[3]", What = "LF" },
                new { Text = "a=1\r\nb=2\r\n\r\nc=3", Pairs = "[a]=[1] [b]=[2] [c]=[3]", What = "CR LF and a blank line" },
                new { Text = "m=one\\ntwo", Pairs = "[m]=[one\ntwo]", What = "the escape as a line feed" },
                new { Text = "é=ü ✓", Pairs = "[é]=[ü ✓]", What = "UTF-8" },
            };
            foreach (var c in cases)
                Assert.Equal(c.Pairs, Pairs(Parse(c.Text)), c.What);
        }

        public static void AKeyGivenTwiceKeepsTheFirstWithAWarning()
        {
            Dictionary<string, string> table = null;
            var log = Log(() => table = Parse("k=first\nother=1\nk=second\n"));
            Assert.Equal("first", table["k"], "the first kept");
            Assert.Equal(1, log.Count, "one line");
            Assert.Equal(LogType.Warning, log[0].Key, "a warning");
            Assert.Equal("texts: test:3: key k given twice, the first kept", log[0].Value, "naming the key and line");
        }

        public static void LoadingSwitchesAndKeepsTheCurrentLanguage()
        {
            LocalizationManager texts = LocalizationManager.Instance;
            Assert.True(texts == LocalizationManager.Instance, "one instance");
            Assert.Equal(null, texts.GetLanguage(), "no language before the first load");
            Assert.Equal("area.1.name", texts.GetText("area.1.name"), "a key before any load comes back as itself");
            texts.LoadLanguage(GameLiterals.Languages.English);
            Assert.Equal("Greenfold", texts.GetText("area.1.name"), "English");
            Assert.Equal("Fields overrun by raiders.\nClear the three camps.", texts.GetText("level.Area1.desc"), "the asset's escape");
            Assert.Equal("no.such\nkey", texts.GetText("no.such\\nkey"), "a missing key as itself, with the marker replaced");

            texts.Clear();
            texts.LoadLanguage(GameLiterals.Languages.English);
            Assert.Equal("area.1.name", texts.GetText("area.1.name"), "the current language is not read again after Clear");

            var switcher = new GameObject("Switcher").AddComponent<LanguageSwitcher>();
            switcher.SetLanguage(GameLiterals.Languages.Chinese);
            Assert.Equal("Chinese", texts.GetLanguage(), "the switch");
            Assert.Equal("Lu Ye", texts.GetText("area.1.name"), "zh");
            Assert.Equal("item.kind.2", texts.GetText("item.kind.2"), "a key zh lacks: the key");
            switcher.SetLanguage(GameLiterals.Languages.English);
            Assert.Equal("Greenfold", texts.GetText("area.1.name"), "back to English");

            var log = Log(() => texts.LoadLanguage("Klingon"));
            Assert.Equal("texts: no language asset texts/Klingon", log.Count == 1 ? log[0].Value : log.Count + " lines", "a missing asset logged");
            Assert.Equal(LogType.Error, log[0].Key, "as an error");
            Assert.Equal("Klingon", texts.GetLanguage(), "the missing language is current");
            Assert.Equal(0, texts.texts.Count, "the table empty");
            Assert.Equal("area.1.name", texts.GetText("area.1.name"), "every lookup its key");
            Assert.Equal(0, Log(() => texts.LoadLanguage("Klingon")).Count, "asking again does nothing");

            texts.LoadLanguage(GameLiterals.Languages.English);
            texts.LoadLanguage("");
            Assert.True(texts.texts.Count == 0 && texts.GetLanguage() == "English", "an empty name empties the table, the language kept");
        }
    }
}
