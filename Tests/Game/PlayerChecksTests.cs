using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The action checks over the player's states, blocked or not.
    public static class PlayerChecksTests
    {
        // Act, Active, Reload, Action, Basic, Items, Control: 1 passes, 0 fails.
        static readonly object[][] Table = {
            new object[] { Player.IdleState, "1111111" },
            new object[] { Player.DeadState, "0000000" },
            new object[] { Player.DownState, "0010010" },
            new object[] { Player.WaveHoldState, "0010010" },
            new object[] { Player.ProtectedState, "1000000" },
            new object[] { Player.ReloadState, "1100111" },
            new object[] { Player.MarkerState, "1110111" },
            new object[] { Player.RemoteHoldState, "1101111" },
            new object[] { Player.KnockbackState, "1111111" },
        };

        static string Checks(Player p)
        {
            bool[] answers = { p.CanAct(), p.IsActive(), p.CanStartReload(), p.CanStartAction(), p.CanStartBasicAction(), p.CanUseItems(), p.CanControl() };
            var text = "";
            foreach (bool a in answers)
                text += a ? "1" : "0";
            return text;
        }

        static Player Fresh()
        {
            var p = new Player { maxHealth = 10 };
            p.actionGuard = new PlayerReviveWindow(p);
            p.health = 5;
            return p;
        }

        public static void EachStateAgainstEachCheck()
        {
            foreach (object[] row in Table)
            {
                Player p = Fresh();
                p.ChangeState((PlayerState)row[0]);
                Assert.Equal((string)row[1], Checks(p), row[0].GetType().Name);
                Assert.Equal(p.CanControl(), p.CanControlAlt(), row[0].GetType().Name + ": the two control checks agree");
            }
        }

        public static void ABlockedPlayerMayOnlyActAndReload()
        {
            Player p = Fresh();
            p.ChangeState(Player.IdleState);
            p.actionGuard.active = true;
            Assert.Equal("1110000", Checks(p), "blocked: act, active and reload only");
        }

        public static void AKnockedBackPlayerWithNoHealthCannotBeSteered()
        {
            Player p = Fresh();
            p.ChangeState(Player.KnockbackState);
            p.health = 1;
            Assert.True(p.CanControl(), "health 1 passes");
            p.health = 0;
            Assert.True(!p.CanControl() && !p.CanControlAlt(), "health 0 fails");
        }

        public static void AlliesByPlayMode()
        {
            Player a = Fresh(), b = Fresh();
            a.team = 0;
            b.team = 1;
            NetSessionState session = GameApp.Instance.netSession;
            int mode = session.playMode;
            try
            {
                var answers = "";
                for (int m = 0; m <= 5; ++m)
                {
                    session.playMode = m;
                    answers += a.IsAlly(b) ? "1" : "0";
                }
                Assert.Equal("111000", answers, "co-op always, versus never, teams by team");
                session.playMode = 4;
                b.team = 0;
                Assert.True(a.IsAlly(b), "the same team in team play");
            }
            finally
            {
                session.playMode = mode;
            }
        }

        public static void TheRespawnCountdownTruncates()
        {
            Player p = Fresh();
            p.StartRespawnCountdown();
            Assert.Equal(15, p.GetRespawnSecondsLeft(), "15 at the start");
        }
    }
}
