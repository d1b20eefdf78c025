using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The player's per-enemy hit-rate timers on the virtual clock, passed on to his live units,
    // and the tracked units' release and online report.
    public static class EnemyTimersTests
    {
        sealed class Unit : ControlledUnit
        {
            public readonly List<string> calls = new List<string>();
            public override void End() { calls.Add("end"); }
            public override void Release() { calls.Add("release"); }
        }

        static void Frames(float seconds)
        {
            for (float t = 0f; t < seconds - 0.001f; t += 0.1f)
                EngineHost.RunFrame(0.1f);
        }

        public static void ATimerIsReadyOnlyAPeriodAfterRegistrationAndEachRestart()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            var enemy = new Enemy();
            hero.AddEnemyTimer(enemy);
            Frames(0.5f);
            Assert.True(!hero.IsEnemyTimerReady(enemy), "0.5 s after registration: not yet");
            Frames(0.6f);
            Assert.True(hero.IsEnemyTimerReady(enemy), "1.1 s after: ready");
            hero.RestartEnemyTimer(enemy);
            Assert.True(!hero.IsEnemyTimerReady(enemy), "right after a restart: not ready");

            bool answer = true;
            List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(() => answer = hero.IsEnemyTimerReady(new Enemy()));
            Assert.True(!answer && log.Count == 1, "an unknown enemy: false and one line");
            log = EngineHost.CaptureLog(() => hero.AddEnemyTimer(enemy));
            Assert.Equal(1, log.Count, "a second registration: one line");
        }

        public static void OnlyLiveUnitsFollowTheTimerChanges()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            var live = new Unit { unitId = 1 };
            var finished = new Unit { unitId = 2, lifeState = 2 };
            hero.TrackUnit(1, live);
            hero.TrackUnit(2, finished);
            hero.TrackUnit(1, new Unit { unitId = 1 });
            Assert.True(hero.FindTrackedUnit(1) == live && hero.FindTrackedUnit(3) == null, "a present id is kept");
            var enemy = new Enemy();
            hero.AddEnemyTimer(enemy);
            Assert.True(live.enemyTimers.ContainsKey(enemy) && !finished.enemyTimers.ContainsKey(enemy), "the finished unit gets no timer");
            Assert.True(!hero.RebuildLiveUnits().ContainsKey(2), "and is not live");
            hero.RemoveEnemyTimer(enemy);
            Assert.True(!live.enemyTimers.ContainsKey(enemy) && !hero.enemyTimers.ContainsKey(enemy), "removed from both");
            hero.UntrackUnit(2);
            hero.UntrackUnit(9);
            hero.ReleaseTrackedUnits();
            Assert.Equal("end release", string.Join(" ", live.calls.ToArray()), "ended, then removed");
            Assert.Equal(0, hero.trackedUnits.Count, "emptied");
        }

        public static void OnlyTheLocalHeroReportsHisUnitsOnline()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                LocalHero hero = SkillFixture.Hero();
                hero.TrackUnit(1, new Unit { unitId = 1, netId = 77, netFlag = 3 });
                hero.FlushTrackedUnits();
                Assert.Equal("175 NetId=77 NetFlag=3", string.Join("|", connection.Lines.ToArray()), "one report");
                Assert.Equal(0, hero.trackedUnits.Count, "emptied");
                connection.sent.Clear();
                var remote = new Player();
                remote.TrackUnit(1, new Unit { unitId = 1, netId = 78 });
                remote.FlushTrackedUnits();
                Assert.True(connection.sent.Count == 0 && remote.trackedUnits.Count == 0, "a remote figure sends nothing but empties");
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }
    }
}
