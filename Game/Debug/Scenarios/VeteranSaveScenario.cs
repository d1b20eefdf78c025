using System.Collections;
using TarneEngine;
using TarneGame.Bot;

namespace TarneGame
{
    // The demo's veteran as a saved character, made before the battle legs (scripts/lib/
    // make-veteran.sh): the main demo's Aria, started from her save in Area1, earns a veteran's
    // levels through the hero's own gain, each level-up as the game makes it (health, skill point,
    // shop), is given a veteran's savings of Mithril, and is saved; the legs then start her from
    // that save as a player starts a seasoned character. A fixture of the demo, not play: no input
    // reaches these levels in a demo's time.
    // The demo's veteran, made outside play: experience up to a level's start through the hero's
    // own gain, so that every level-up is the game's (health, skill point, shop).
    public static class VeteranFixture
    {
        // Ten levels above the demo's first enemies, where the game's level rules let her hits do
        // their most and the enemies' do their least.
        public const int Level = 10;
        // A seasoned player's savings of Mithril, from quests and rewards no demo's time earns: the
        // skills leg spends them on the three tiers' third slots (300, 600 and 900), two refunds of
        // the tree (100 each) and four bought points (100, 105, 300 and 305).
        public const int Mithril = 2810;

        // Experience up to the start of the given level, earned level by level through the hero's
        // own gain; returns the levels gained.
        public static int Build(LocalHero hero, int targetLevel)
        {
            PlayerData data = hero.data;
            int gained = 0;
            int target = Mathf.Clamp(targetLevel, 1, GameLimits.maxLevel);
            while (data.record.level < target)
            {
                int next = data.ExperienceForLevel(data.record.level);
                int before = data.record.level;
                hero.AddExperience(System.Math.Max(1, next - data.GetExperience()));
                if (data.record.level <= before)
                    break;
                gained += data.record.level - before;
                FlowLog.Write("veteran: " + data.record.name + " reached level " + data.record.level);
            }
            if (gained > 0)
                FlowLog.Write("veteran: " + data.record.name + " at level " + data.record.level + ", health " + hero.Health + " of " + hero.maxHealth);
            return gained;
        }

        // Experience up to `short` points below her next level, through the hero's own gain (no
        // level crossed); returns the points given.
        public static int BuildToJustUnder(LocalHero hero, int shortBy)
        {
            PlayerData data = hero.data;
            int next = data.ExperienceForLevel(data.record.level);
            int gain = next - shortBy - data.GetExperience();
            if (data.record.level >= GameLimits.maxLevel || gain <= 0)
                return 0;
            hero.AddExperience(gain);
            return gain;
        }
    }

    [Scenario("VeteranSave")]
    public sealed class VeteranSaveScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return Area1Steps.Ready(driver);
            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(hero != null && hero.gameObject != null, "the hero in Area1");
            string name = app.playerData.record.name;
            VeteranFixture.Build(hero, VeteranFixture.Level);
            app.profile.AddCapped(VeteranFixture.Mithril);
            driver.Check(app.playerData.record.level >= VeteranFixture.Level, "at level " + app.playerData.record.level);
            driver.Check(app.SaveAll(), "the veteran saved");
            driver.Check(app.LoadCharacter(name) && app.playerData.record.level >= VeteranFixture.Level,
                         "and read back at level " + app.playerData.record.level);
            FlowLog.Write("veteran: " + name + " saved at level " + app.playerData.record.level);
        }
    }

    // The co-op leg's Aria (scripts/lib/make-veteran.sh NearLevelSave): the main demo's Aria, started
    // from her save in Area1, given experience up to a few points below her next level and saved,
    // so that her first kill in the co-op room takes her over it online. A fixture, as the
    // veteran's: the main demo's play leaves her some hundred points below it.
    [Scenario("NearLevelSave")]
    public sealed class NearLevelSaveScenario : Scenario
    {
        // Below the fewest points a kill gives her in a room (a trooper's 10, the killer's share).
        public const int ShortBy = 5;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            yield return Area1Steps.Ready(driver);
            LocalHero hero = app.worldState.LocalPlayer;
            driver.Check(hero != null && hero.gameObject != null, "the hero in Area1");
            PlayerData data = app.playerData;
            string name = data.record.name;
            int level = data.record.level;
            int given = VeteranFixture.BuildToJustUnder(hero, ShortBy);
            int next = data.ExperienceForLevel(data.record.level);
            driver.Check(data.record.level == level && next - data.GetExperience() == ShortBy,
                         "level " + data.record.level + " at " + data.GetExperience() + " of " + next + " experience");
            driver.Check(app.SaveAll(), "saved");
            driver.Check(app.LoadCharacter(name) && app.playerData.GetExperience() == next - ShortBy, "and read back at " + app.playerData.GetExperience());
            FlowLog.Write("near level: " + name + " saved at level " + level + " with " + given + " experience given, " + ShortBy + " short of level " + (level + 1));
        }
    }
}
