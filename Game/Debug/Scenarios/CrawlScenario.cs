using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneGame.Bot;

namespace TarneGame
{
    // The crawl of every screen a player reaches from a first launch's title by input alone
    // (TarneGame.Bot.Crawler), one leg a launch: cmake/RunCrawl.cmake launches again while a leg
    // ends with "crawl: more to crawl", each leg reading what the legs before it learned from
    // TARNE_CRAWL_OUT's crawl-state.txt. The last leg writes crawl.json and crawl.dot there, prints
    // the summary and holds the findings to TARNE_CRAWL_KNOWN (Tests/Game/CrawlKnown.txt): each
    // finding listed with the work that mends it, and each listed one still found. Its "repeat"
    // lines are the wrapper's, which counts the legs' output.
    // TARNE_CRAWL_BOUND=first bounds it to one leg of a few operations from the title, for a
    // device that draws every frame (OpenGL ES 1.1): what it finds must be listed, and what it
    // does not reach is not asked of it. The desktop player's crawl is held to the whole list:
    // its "desktop" lines are asked of it alone; the touch crawl's it may meet but need not.
    [Scenario("Crawl")]
    public sealed class CrawlScenario : Scenario
    {
        // Legs of a few seconds each: past them the crawl stops where it stands, its bound as much as
        // its depth and frames are. TARNE_CRAWL_LEGS (cmake/RunCrawl.cmake's LEGS) when set.
        public const int MaxLegs = 16;

        static int LegBound()
        {
            int legs;
            return int.TryParse(Environment.GetEnvironmentVariable("TARNE_CRAWL_LEGS"), out legs) && legs > 0 ? legs : MaxLegs;
        }
        static readonly string[] s_Slugs = { "hud-mends", "screens-mends", "world-mends", "game-reached" };

        public override IEnumerator Run(ScenarioDriver driver)
        {
            string dir = Environment.GetEnvironmentVariable("TARNE_CRAWL_OUT");
            string known = Environment.GetEnvironmentVariable("TARNE_CRAWL_KNOWN");
            driver.Check(!string.IsNullOrEmpty(dir) && !string.IsNullOrEmpty(known), "TARNE_CRAWL_OUT and TARNE_CRAWL_KNOWN are set");
            Directory.CreateDirectory(dir);
            string statePath = Path.Combine(dir, "crawl-state.txt");
            bool first = Environment.GetEnvironmentVariable("TARNE_CRAWL_BOUND") == "first";
            CrawlGraph graph = CrawlGraph.Load(statePath);
            yield return TitleScenarioSteps.WaitForCover(driver);
            var limits = new CrawlLimits();
            if (first)
                limits.legActions = FirstActions;
            var crawler = new Crawler(graph, limits);
            yield return crawler.Leg();
            graph.Save(statePath);
            // cmake/RunCrawl.cmake reads the operations: a save per operation is no repeat.
            Say("leg " + graph.leg + " ended after " + crawler.Tried + " new controls in " + crawler.Actions + " operations: " + crawler.Ending);
            int bound = LegBound();
            if (!first && crawler.More && graph.leg < bound)
            {
                Say("more to crawl");
                yield break;
            }
            File.WriteAllText(Path.Combine(dir, "crawl.json"), graph.Json());
            File.WriteAllText(Path.Combine(dir, "crawl.dot"), graph.Dot());
            if (crawler.More)
                Say("stopped at its bound of " + (first ? "one leg" : bound + " legs") + ", with more to try");
            Say(graph.Summary().Substring("crawl: ".Length));
            Compare(driver, graph.Findings(), known, !first);
        }

        // The bounded crawl's operations: the title, its menu and the character screens.
        public const int FirstActions = 16;

        // A finding that a longer crawl down the same path still makes: a bounded crawl's dead
        // control may come alive further on (a hint that locked it is done), and its unfinished
        // screens are not stuck.
        static bool Lasting(string finding)
        {
            return !finding.StartsWith("dead ", StringComparison.Ordinal) && !finding.StartsWith("stuck ", StringComparison.Ordinal);
        }

        static void Say(string text)
        {
            TarneLogWriter.WriteStringToTarneLog("crawl: " + text + "\n");
        }

        // A listed finding only the desktop player's crawl meets (a screen only its ways reach).
        const string DesktopOnly = "desktop ";
        // A finding only some crawls meet: their ways through the screens differ with the wall's
        // clock. Listed, it may be found; it need not be.
        const string Sometimes = "sometimes ";

        // "finding: slug" lines ("desktop finding: slug" for the desktop crawl's own); # comments.
        static void Compare(ScenarioDriver driver, SortedDictionary<string, string> found, string knownPath, bool whole)
        {
            var listed = new Dictionary<string, string>();
            var occasional = new HashSet<string>();
            var faults = new List<string>();
            string[] lines = File.Exists(knownPath) ? File.ReadAllLines(knownPath) : new string[0];
            for (int i = 0; i < lines.Length; ++i)
            {
                string line = lines[i].Trim();
                if (line.Length == 0 || line.StartsWith("#", StringComparison.Ordinal))
                    continue;
                int colon = line.LastIndexOf(": ", StringComparison.Ordinal);
                string slug = colon > 0 ? line.Substring(colon + 2).Trim() : "";
                if (Array.IndexOf(s_Slugs, slug) < 0)
                {
                    faults.Add("CrawlKnown.txt:" + (i + 1) + ": a line is \"finding: " + string.Join("|", s_Slugs) + "\": " + line);
                    continue;
                }
                string finding = line.Substring(0, colon);
                bool desktopLine = finding.StartsWith(DesktopOnly, StringComparison.Ordinal);
                if (desktopLine)
                {
                    if (!TarneGame.Bot.BotGestures.Desktop)
                        continue;
                    finding = finding.Substring(DesktopOnly.Length);
                }
                bool occasionalLine = finding.StartsWith(Sometimes, StringComparison.Ordinal);
                if (occasionalLine)
                    finding = finding.Substring(Sometimes.Length);
                // The desktop crawl may meet a touch crawl's finding on a screen both reach, but its
                // ways differ, so it is not asked to.
                bool sometimes = occasionalLine || (TarneGame.Bot.BotGestures.Desktop && !desktopLine);
                if (finding.StartsWith("repeat ", StringComparison.Ordinal))
                    continue;
                listed[finding] = slug;
                if (sometimes)
                    occasional.Add(finding);
            }
            foreach (KeyValuePair<string, string> f in found)
                if (!listed.ContainsKey(f.Key) && (whole || Lasting(f.Key)))
                    faults.Add("new: " + f.Key + " (" + f.Value + ")");
            foreach (string l in listed.Keys)
                if (whole && !found.ContainsKey(l) && !occasional.Contains(l))
                    faults.Add("gone (take it out of CrawlKnown.txt): " + l);
            foreach (string fault in faults)
                Say("finding " + fault);
            driver.Check(faults.Count == 0, faults.Count + " findings differ from CrawlKnown.txt (the crawl's lines above name them)");
        }
    }
}
