using System.Collections.Generic;
using TarneEngine.TestSupport;
using TarneGame.Bot;

namespace TarneGame.Tests
{
    // What the crawl tells as changed between two looks at one screen.
    public static class CrawlViewTests
    {
        static CrawlView Look(params string[] shown)
        {
            var view = new CrawlView { level = "L", flow = "F 6", signature = "L | F 6 | Hud", options = "", hero = "none 0" };
            for (int i = 0; i + 1 < shown.Length; i += 2)
                view.shown[shown[i]] = shown[i + 1];
            return view;
        }

        // A log slid aside keeps its texts: its move is the change; a widget that came is told by
        // its text alone, and one that moves by itself is noise.
        public static void AWidgetThatSlidIsToldByItsMoveAndOneThatCameByItsText()
        {
            const string line = "Hud/Chat/Log/Text#1", clock = "Hud/Clock#2", badge = "Hud/Badge#3";
            string at = CrawlView.PlaceMark;
            CrawlView before = Look(line, "hello", line + at, "96,304", clock, "x", clock + at, "480,16");
            CrawlView after = Look(line, "hello", line + at, "-64,304", clock, "x", clock + at, "496,16", badge, "new", badge + at, "10,10");
            var noise = new HashSet<string> { clock + at };
            List<string> changes = after.ChangesFrom(before, noise);
            Assert.True(changes.Contains("moves Hud/Chat/Log/Text to -64,304"), "the slid log: " + string.Join("; ", changes.ToArray()));
            Assert.True(changes.Contains("shows Hud/Badge = \"new\"") && changes.Count == 2, "the badge by its text, the clock not at all");
            Assert.Equal(0, before.ChangesFrom(before, noise).Count, "a look unchanged");
            List<string> back = before.ChangesFrom(after, noise);
            Assert.True(back.Contains("hides Hud/Badge") && back.Contains("moves Hud/Chat/Log/Text to 96,304") && back.Count == 2,
                        "the badge gone is hidden, not moved: " + string.Join("; ", back.ToArray()));
        }
    }
}
