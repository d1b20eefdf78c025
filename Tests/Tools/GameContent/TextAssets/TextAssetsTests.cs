using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Text;
using TarneGame;
using TarneEngine.TestSupport;

namespace TarneGameContent.Tests
{
    public static class TextAssetsTests
    {
        static string mono, stager;

        public static int Main(string[] args)
        {
            mono = args[0];
            stager = args[1];
            var runner = new StaticTestRunner();
            runner.Run(typeof(TextAssetsTests));
            ToolFixtures.RemoveFolders();
            return runner.Finish();
        }

        static string Source(string folder, string name, string text)
        {
            string path = Path.Combine(folder, name);
            File.WriteAllBytes(path, Encoding.UTF8.GetBytes(text));
            return path;
        }

        static string Describe(Dictionary<string, string> table)
        {
            return string.Join("|", table.OrderBy(p => p.Key, StringComparer.Ordinal).Select(p => p.Key + "=" + p.Value));
        }

        public static void LinesReadAlikeWhateverTheirEnds()
        {
            const string lines = "a=1\n\n\tb = two words \n// c=comment\n //d=kept\n=e\nf=\ng=h=i\n  j  =  \u00e9t\u00e9\n";
            string expected = "//d=kept|a=1|b=two words|g=h=i|j=\u00e9t\u00e9";
            foreach (string end in new[] { "\n", "\r\n", "\r" })
            {
                byte[] bytes = Encoding.UTF8.GetBytes(lines.Replace("\n", end));
                Assert.Equal(expected, Describe(KeyValueLines.Table(bytes)), "lines ended by " + (end == "\n" ? "LF" : end == "\r" ? "CR" : "CR LF"));
                Assert.Equal("1,3,5,6,7,8,9", string.Join(",", KeyValueLines.Read(bytes).Select(l => l.Number)), "line numbers");
            }
            Assert.Equal("", Describe(KeyValueLines.Table(new byte[0])), "an empty asset");
        }

        public static void RefusesALineWithoutEqualsAndAKeyGivenTwice()
        {
            string folder = ToolFixtures.NewFolder("refusals");
            var cases = new[]
            {
                new { Text = "a=1\r\n\r\nno pair here\r\n", Line = 3, Says = "no \"=\" in \"no pair here\"" },
                new { Text = "// note\ra=1\r\tb=2\r a = 3\r", Line = 4, Says = "key \"a\" is also on line 2" },
                new { Text = "a=1\nb=2\na=1\n", Line = 3, Says = "key \"a\" is also on line 1" },
            };
            foreach (var c in cases)
            {
                string file = Source(folder, "English.txt", c.Text);
                Refusal.Expect(() => TextAssetStager.Check(file), file, c.Line, 0, c.Says, c.Text);
            }
            string good = Source(folder, "Chinese.txt", "// comment without a pair\n=ignored\nignored=\na=1\nb=x=y\n");
            Assert.True(TextAssetStager.Check(good).SequenceEqual(File.ReadAllBytes(good)), "a good source is kept byte for byte");
        }

        public static void StagerWritesNothingWhenOneSourceIsRefused()
        {
            string folder = ToolFixtures.NewFolder("stager");
            string good = Source(folder, "English.txt", "a=1\n");
            string bad = Source(folder, "Chinese.txt", "a=1\na=2\n");
            string output = Path.Combine(folder, "out");
            string errors;
            int status = ToolFixtures.RunTool(mono, stager, out errors, good, Path.Combine(output, "texts/English"), bad, Path.Combine(output, "texts/Chinese"));
            Assert.Equal(1, status, "status of a refusal");
            Assert.True(errors.Contains(bad + ":2: key \"a\" is also on line 1"), "refusal on standard error: " + errors);
            Assert.True(!Directory.Exists(output), "nothing written");

            status = ToolFixtures.RunTool(mono, stager, out errors, good, Path.Combine(output, "texts/English"));
            Assert.Equal(0, status, "status of a staging: " + errors);
            Assert.True(File.ReadAllBytes(good).SequenceEqual(File.ReadAllBytes(Path.Combine(output, "texts/English"))), "staged as it is");
        }

        // Only the override is asked here: the settings asset itself needs the engine's resources.
        public static void TheEnvironmentOverridesASetting()
        {
            Assert.Equal("TARNE_GAME_SERVER_HOST", GameSettings.EnvironmentName(GameLiterals.Settings.ServerHost), "a key's variable");
            Assert.Equal("TARNE_GAME_LOBBY_URL_2", GameSettings.EnvironmentName("lobby.Url.2"), "upper case, \".\" as \"_\"");
            Environment.SetEnvironmentVariable("TARNE_GAME_SERVER_HOST", "127.0.0.2");
            try
            {
                Assert.Equal("127.0.0.2", GameSettings.Get(GameLiterals.Settings.ServerHost, "127.0.0.3"), "the overridden host");
            }
            finally
            {
                Environment.SetEnvironmentVariable("TARNE_GAME_SERVER_HOST", null);
            }
        }
    }
}
