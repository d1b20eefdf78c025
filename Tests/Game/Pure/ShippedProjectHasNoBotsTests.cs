using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // What ships (build/release/GameProject) carries no bot and no debug code: its Data/Managed
    // holds the engine's and the game's assemblies only, its data names no class of the bots' or
    // the debug assembly, and the game's assemblies reference neither. The demo project beside it
    // (GameDemoProject) is the same game with the bots added, which shows the checks can fail.
    [PureManaged]
    public static class ShippedProjectHasNoBotsTests
    {
        static readonly string[] Shipped = { "TarneEngine.dll", "TarneKits.dll", "TarneGame.dll" };
        static readonly string[] NotShipped = { "TarneGameBot", "TarneGameDebug" };

        static string Project(string variable)
        {
            string path = Environment.GetEnvironmentVariable(variable);
            Assert.True(!string.IsNullOrEmpty(path) && Directory.Exists(path), variable + " names the project folder: " + path);
            return path;
        }

        static List<string> Assemblies(string project)
        {
            var names = new List<string>();
            foreach (string file in Directory.GetFiles(Path.Combine(project, "Data/Managed"), "*.dll"))
                names.Add(Path.GetFileName(file));
            names.Sort(StringComparer.Ordinal);
            return names;
        }

        // The data files (levels, assets, resources) that name one of the words, as bytes: a
        // script's class and assembly names are stored as plain text.
        static List<string> FilesNaming(string project, string[] words)
        {
            var found = new List<string>();
            string data = Path.Combine(project, "Data");
            foreach (string file in Directory.GetFiles(data, "*", SearchOption.AllDirectories))
            {
                if (file.StartsWith(Path.Combine(data, "Managed"), StringComparison.Ordinal))
                    continue;
                string text = Encoding.ASCII.GetString(File.ReadAllBytes(file));
                foreach (string word in words)
                    if (text.IndexOf(word, StringComparison.Ordinal) >= 0)
                        found.Add(file.Substring(data.Length + 1) + " names " + word);
            }
            return found;
        }

        public static void TheShippedProjectHoldsTheGameAlone()
        {
            string project = Project("TARNE_GAME_PROJECT");
            var expected = new List<string>(Shipped);
            expected.Sort(StringComparer.Ordinal);
            Assert.Equal(string.Join(", ", expected.ToArray()), string.Join(", ", Assemblies(project).ToArray()), "Data/Managed");
            var words = new List<string>(NotShipped);
            words.Add("BotDirector");
            words.Add("ScenarioDriver");
            List<string> named = FilesNaming(project, words.ToArray());
            Assert.True(named.Count == 0, "the shipped data names a bot: " + string.Join("; ", named.ToArray()));
            foreach (Assembly assembly in new[] { typeof(TarneKits.KitsAssembly).Assembly, typeof(FlowLog).Assembly })
                foreach (AssemblyName reference in assembly.GetReferencedAssemblies())
                    Assert.True(Array.IndexOf(NotShipped, reference.Name) < 0, assembly.GetName().Name + " references " + reference.Name);
        }

        public static void TheDemoProjectIsTheShippedGameWithTheBots()
        {
            string project = Project("TARNE_GAME_DEMO_PROJECT");
            var expected = new List<string>(Shipped);
            expected.Add("TarneGameBot.dll");
            expected.Sort(StringComparer.Ordinal);
            Assert.Equal(string.Join(", ", expected.ToArray()), string.Join(", ", Assemblies(project).ToArray()), "Data/Managed");
            List<string> named = FilesNaming(project, new[] { "BotDirector" });
            Assert.True(named.Count > 0, "the demo's boot level holds the bots' director");
        }
    }
}
