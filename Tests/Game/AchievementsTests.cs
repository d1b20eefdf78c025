using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.SocialPlatforms;
using TarneEngine.SocialPlatforms.GameCenter;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits;

namespace TarneGame.Tests
{
    // The four kinds, the registry over table 49, the saved state and the report to the game centre.
    public static class AchievementsTests
    {
        static Achievement Make(byte kind, string targets, string keys)
        {
            return AchievementManager.Instance.CreateAchievement(kind, 0, "n", "d", 0, "0", targets, keys, true);
        }

        static void Apply(Achievement a, int amount, int subject)
        {
            a.HandleRequest(AchievementProgress.CreateDefault(0).SetAmount(amount, subject));
        }

        static void Act(Achievement a, int action)
        {
            a.HandleRequest(AchievementProgress.Create(0, action));
        }

        public static void TheKinds()
        {
            Achievement once = Make(0, "5", "0");
            Apply(once, 0, 0);
            Assert.True(once.Completed && once.GetPercent() == 100f, "a one-shot completes on amount 0");

            Achievement any = Make(1, "10", "0"), three = Make(1, "10", "3"), two = Make(1, "5|8", "0|4");
            Apply(any, 9, 7);
            Assert.True(!any.Completed, "9 of 10 stays open");
            Apply(any, 10, 7);
            Assert.True(any.Completed, "10 for any subject");
            Apply(three, 10, 2);
            Assert.True(!three.Completed, "key 3: not for subject 2");
            Apply(three, 10, 3);
            Assert.True(three.Completed, "but for 3");
            Apply(two, 8, 0);
            Apply(two, 7, 4);
            Assert.True(!two.Completed, "keys 0 and 4: subject 4 with both targets");
            Apply(two, 8, 4);
            Assert.True(two.Completed, "completes");

            var sum = (CumulativeAchievement)Make(2, "10|10", "1|2");
            Apply(sum, 10, 1);
            Assert.Exactly(50f, sum.GetPercent(), "half");
            var log = EngineHost.CaptureLog(() =>
            {
                Apply(sum, 10, 2);
                Apply(sum, 4, 2);
            });
            Assert.True(sum.Completed && sum.counters[1] == 14, "completed, counting on");
            Assert.Equal(1, log.FindAll(l => l.Value.StartsWith("achievements: completed")).Count, "the completion told once, not for each later amount");
            var zero = (CumulativeAchievement)Make(2, "0|10", "0|0");
            Apply(zero, 9, 0);
            Assert.Exactly(45f, zero.GetPercent(), "a target 0 adds nothing but counts");

            Achievement run = Make(3, "10", "0");
            Apply(run, 10, 0);
            Assert.True(!run.Completed, "ignored before the begin");
            Act(run, AchievementProgress.kBegin);
            Apply(run, 5, 0);
            Act(run, AchievementProgress.kReset);
            Act(run, AchievementProgress.kBegin);
            Apply(run, 5, 0);
            Act(run, AchievementProgress.kEnd);
            Assert.True(!run.Completed, "5, reset, 5 stays open");
            Act(run, AchievementProgress.kBegin);
            Apply(run, 10, 0);
            Act(run, AchievementProgress.kEnd);
            Assert.True(run.Completed, "begin, 10, end completes");
            Achievement down = Make(3, "0", "0");
            Act(down, AchievementProgress.kBegin);
            Apply(down, -1, 0);
            Act(down, AchievementProgress.kEnd);
            Assert.True(!down.Completed, "-1 counts down");

            Achievement off = AchievementManager.Instance.CreateAchievement(0, 0, "n", "d", 0, "0", "1", "0", false);
            Apply(off, 1, 0);
            Assert.True(!off.Completed, "a disabled one ignores requests");
            Achievement other = AchievementManager.Instance.CreateAchievement(0, 5, "n", "d", 0, "0", "1", "0", true);
            Apply(other, 1, 0);
            Assert.True(!other.Completed, "a request for another id is ignored");
            Assert.Equal("tarne.achievement.01 tarne.achievement.10", Make(0, "1", "0").GameCenterIdentifier + " "
                + AchievementManager.Instance.CreateAchievement(0, 9, "n", "d", 0, "0", "1", "0", true).GameCenterIdentifier, "ids from 1");
        }

        public static void TheTableAndItsBadRows()
        {
            SaveFixture.LoadTables(AchievementManager.kTable);
            PackedRecordTable table = RecordTableStore.Instance.tables[AchievementManager.kTable];
            AchievementManager manager = AchievementManager.Instance;
            manager.LoadTable();
            List<Achievement> list = manager.Achievements;
            Assert.True(list.Count == 43 && list[1] is OneShotAchievement && list[17] is ThresholdAchievement && list[2] is CumulativeAchievement
                && list[0] is SessionAchievement, "a row for every id the game sends, of each kind");
            Assert.Equal("Big Spender", list[0].Name, "the localised name");
            string targets = table.AccessString(1, 7, "", false), moreTargets = table.AccessString(2, 7, "", false);
            int kind = table.AccessInt(3, 6, 0, false);
            table.AccessString(1, 7, "x", true);
            table.AccessString(2, 7, "3|3", true);
            table.AccessInt(3, 6, 9, true);
            List<string> errors;
            try
            {
                errors = SaveFixture.Errors(manager.LoadTable);
            }
            finally
            {
                table.AccessString(1, 7, targets, true);
                table.AccessString(2, 7, moreTargets, true);
                table.AccessInt(3, 6, kind, true);
            }
            Assert.True(list.Count == 43 && list[1] == null && list[3] == null && list[0] != null, "a bad cell and a kind outside 0-3 give no object");
            Assert.True(list[2] != null && !list[2].Enabled, "keys fewer than targets: disabled");
            Assert.Equal(2, errors.Count, "both logged: " + string.Join("|", errors.ToArray()));
            AchievementManager.AddProgress(2, 50, 0);
            AchievementManager.AddProgress(1, 1, 0);
            AchievementManager.AddProgress(43, 1, 0);
            manager.ResetAll();
            manager.ReportAll();
            Assert.True(!list[2].Completed, "requests to empty, disabled or missing ids do nothing");
        }

        // One achievement of each kind at ids 0-3, in place of the table's rows.
        static void FourKinds(AchievementManager manager)
        {
            manager.Clear();
            manager.Add(manager.CreateAchievement(0, 0, "First", "", 0, "0", "1", "0", true));
            manager.Add(manager.CreateAchievement(1, 1, "Level", "", 0, "0", "5", "0", true));
            manager.Add(manager.CreateAchievement(2, 2, "Hunter", "", 1, "0", "10|10", "1|2", true));
            manager.Add(manager.CreateAchievement(3, 3, "Run", "", 1, "0", "20", "0", true));
        }

        public static void SavedStateRoundTrips()
        {
            AchievementManager manager = AchievementManager.Instance;
            FourKinds(manager);
            List<Achievement> list = manager.Achievements;
            AchievementManager.AddProgress(0, 1, 0);
            AchievementManager.AddProgress(2, 7, 1);
            var session = (SessionAchievement)list[3];
            manager.AddProgress(AchievementProgress.Create(3, AchievementProgress.kBegin));
            AchievementManager.AddProgress(3, 4, 0);
            byte[] bytes = SaveFixture.Bytes(new AchievementSaveSection().Write);
            Assert.Equal(4 + 4 + 4 + 8, bytes.Length, "count, four flags, two counters");
            FourKinds(manager);
            new AchievementSaveSectionB().Read(SaveFixture.Reader(bytes));
            Assert.True(list[0].Completed && ((CumulativeAchievement)list[2]).counters[0] == 7, "the flags and counters restored");
            session = (SessionAchievement)list[3];
            Assert.True(!session.active && session.counters[0] == 0, "session counters come back zero");

            FourKinds(manager);
            manager.Achievements.RemoveAt(3);
            byte[] fewer = SaveFixture.Bytes(new AchievementSaveSection().Write);
            FourKinds(manager);
            AchievementManager.AddProgress(0, 1, 0);
            byte[] more = (byte[])bytes.Clone();
            more[0] = 9;
            Assert.Throws<SaveReadException>(() => new AchievementSaveSection().Read(SaveFixture.Reader(more)), "more records than achievements");
            Assert.True(list[0].Completed, "nothing applied");
            new AchievementSaveSection().Read(SaveFixture.Reader(fewer));
            Assert.True(!list[0].Completed && list[3] != null, "fewer records: the rest keep their table state");
        }

        public static void IdZeroReachesTheInProcessService()
        {
            MainLoop.ResetServices();
            AchievementManager manager = AchievementManager.Instance;
            FourKinds(manager);
            AchievementManager.AddProgress(0, 1, 0);
            manager.AddProgress(AchievementProgress.Create(0, AchievementProgress.kReport));
            MainLoop.RunFrames(3);
            Assert.True(GameCenterBinding.isPlayerAuthenticated(), "not signed in: the report signs in instead");
            manager.AddProgress(AchievementProgress.Create(0, AchievementProgress.kReport));
            MainLoop.RunFrames(5);
            IAchievement[] achievements = null;
            new GameCenterPlatform().LoadAchievements(loaded => achievements = loaded);
            // The native side answers one queued callback a frame; an earlier test's sign-ins may
            // still be queued ahead of this one.
            for (int frame = 0; frame < 200 && achievements == null; ++frame)
                MainLoop.RunFrames(1);
            Assert.True(achievements != null && achievements.Length == 1, "one reported");
            Assert.Equal("tarne.achievement.01", achievements[0].id, "id 0 as number 01");
            Assert.Equal(100.0, achievements[0].percentComplete, "completed");
        }
    }
}
