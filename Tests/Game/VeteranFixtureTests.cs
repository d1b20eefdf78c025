using System.Collections.Generic;
using TarneEngine;
using TarneGame.Bot;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The demo's veteran: her levels come one at a time through the hero's own experience gain, each
    // told; a character already that far gains nothing, and no level beyond the last is asked for.
    public static class VeteranFixtureTests
    {
        static List<string> LinesSince(int count)
        {
            List<string> recent = FlowLog.Recent;
            return recent.GetRange(count, recent.Count - count);
        }

        public static void TheVeteranEarnsHerLevelsOneAtATime()
        {
            ExperienceTable.Build();
            LocalHero hero = SkillFixture.Hero();
            hero.data.record.SetIdentity("Ann", 2, 1);
            int before = FlowLog.Recent.Count;
            Assert.Equal(3, VeteranFixture.Build(hero, 4), "three levels gained");
            Assert.Equal("4 " + ExperienceTable.entries[3] + " " + ExperienceTable.entries[3], hero.data.record.level + " " + hero.data.GetExperience() + " " + hero.gainedExperience,
                         "level 4 at the start of its experience, all of it the hero's own gain");
            List<string> lines = LinesSince(before);
            Assert.Equal("veteran: Ann reached level 2|veteran: Ann reached level 3|veteran: Ann reached level 4", string.Join("|", lines.GetRange(0, 3).ToArray()),
                         "each level told");
            Assert.True(lines.Count == 4 && lines[3].StartsWith("veteran: Ann at level 4, health "), "then the veteran: " + string.Join("|", lines.ToArray()));

            before = FlowLog.Recent.Count;
            Assert.Equal(0, VeteranFixture.Build(hero, 4), "already a veteran: nothing");
            Assert.Equal(0, LinesSince(before).Count, "and nothing told");

            Assert.Equal(GameLimits.maxLevel - 4, VeteranFixture.Build(hero, 99), "past the last level: up to the last");
            Assert.Equal((int)GameLimits.maxLevel, (int)hero.data.record.level, "at the last level");
        }
    }
}
