using System.Collections.Generic;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Statistics lines and the ranking: win rates, the own rank against the top list, the lines a
    // list shows, and the ranking reward.
    public static class StatsLinesTests
    {
        static VersusEntry Entry(int id, int score, int reward = 0)
        {
            return new VersusEntry(id, "P" + id, 1, 0, 0, 0, score, reward);
        }

        // Twenty entries scoring 100, 95, ... 5.
        static List<VersusEntry> Top(int count)
        {
            var top = new List<VersusEntry>();
            for (int i = 0; i < count; ++i)
                top.Add(Entry(100 + i, 100 - 5 * i));
            return top;
        }

        public static void WinRatesAreWholePercentsOfTheFirstCount()
        {
            Assert.Equal("75" + LobbyLayout.WinRateSuffix, PlayerStatsRow.WinRate(3, 1, 0), "3, 1, 0");
            Assert.Equal("33" + LobbyLayout.WinRateSuffix, PlayerStatsRow.WinRate(1, 1, 1), "1, 1, 1");
            Assert.Equal(LobbyLayout.WinRateNone, PlayerStatsRow.WinRate(0, 0, 0), "no games");
        }

        public static void TheOwnRankAgainstTheTopList()
        {
            var cases = new[] {
                new { What = "19 entries without the player", Top = Top(19), Total = 100, Score = 50, Rank = 2000 },
                new { What = "20 entries, no total", Top = Top(20), Total = 0, Score = 50, Rank = 0 },
                new { What = "47 between 50 and 45", Top = Top(20), Total = 100, Score = 47, Rank = 11 },
                new { What = "equal to the tenth", Top = Top(20), Total = 100, Score = 55, Rank = 10 },
                new { What = "above the first", Top = Top(20), Total = 100, Score = 200, Rank = 2 },
            };
            foreach (var c in cases)
                Assert.Equal(c.Rank, RankingPanel.OwnRank(Entry(1, c.Score), c.Top, c.Total), c.What);
            List<VersusEntry> fifty = Top(20);
            fifty[19] = Entry(119, 50);
            Assert.Equal(70, RankingPanel.OwnRank(Entry(1, 25), fifty, 120), "120 ranked, 20th 50, own 25: 20 + 50");
            List<VersusEntry> zero = Top(20);
            zero[19] = Entry(119, 0);
            Assert.Equal(120, RankingPanel.OwnRank(Entry(1, -5), zero, 120), "a 20th score of 0 ranks last, no division");
            List<VersusEntry> listed = Top(20);
            Assert.Equal(4, RankingPanel.OwnRank(Entry(103, 1), listed, 120), "a listed player's own position");
        }

        static PlayerStatsList List(GameObject root, int rows)
        {
            for (int i = 0; i < rows; ++i)
            {
                GameObject row = LobbyRig.Child(root, "Row" + i);
                PlayerStatsRow line = row.AddComponent<PlayerStatsRow>();
                line.rankLabel = LobbyRig.Child(row, "Rank").AddComponent<UiLabel>();
                line.winRateLabel = LobbyRig.Child(row, "Rate").AddComponent<UiLabel>();
                line.localMarker = LobbyRig.Child(row, "Marker");
            }
            PlayerStatsList list = root.AddComponent<PlayerStatsList>();
            list.root = root;
            list.FindRows();
            return list;
        }

        public static void AListShowsAsManyLinesAsItHasRecords()
        {
            var root = new GameObject("Stats");
            try
            {
                PlayerStatsList list = List(root, 4);
                var six = new List<PlayerStatsRecord>();
                for (int i = 0; i < 6; ++i)
                    six.Add(new PlayerStatsRecord { rank = i + 1, count1 = 3, count2 = 1, isLocalPlayer = i == 1 });
                list.Fill(six);
                EngineHost.RunFrame(0.1f);
                for (int i = 0; i < 4; ++i)
                    Assert.True(list.rows[i].gameObject.activeSelf && list.rows[i].rankLabel.text == (i + 1).ToString(), "row " + i + " shows record " + i);
                Assert.True(list.rows[1].localMarker.activeSelf && list.rows[1].rankLabel.color.Equals(PlayerStatsRow.LocalColour), "the local line is marked");
                Assert.True(!list.rows[0].localMarker.activeSelf && list.rows[0].rankLabel.color.Equals(PlayerStatsRow.OtherColour), "the others are not");
                Assert.Equal("75" + LobbyLayout.WinRateSuffix, list.rows[0].winRateLabel.text, "with their win rate");
                list.Fill(six.GetRange(0, 2));
                Assert.True(list.rows[1].gameObject.activeSelf && !list.rows[2].gameObject.activeSelf && !list.rows[3].gameObject.activeSelf,
                            "two records hide rows 3 and 4");
                var user = new VersusUser { kind = VersusUser.LocalKind, displayName = "Me" };
                PlayerStatsRecord zeros = PlayerStatsRow.FromVersusUser(user);
                Assert.True(zeros.isLocalPlayer && zeros.count1 == 0 && zeros.score == 0 && zeros.name == "Me", "a user without an entry shows zeros");
            }
            finally
            {
                Object.DestroyImmediate(root);
            }
        }

        public static void TheRankingPaysAPendingRewardOnceAndCapped()
        {
            var root = new GameObject("Ranking");
            GameApp app = GameApp.Instance;
            INetRecord[] before = app.playerData.netRecords;
            int balance = app.profile.GetValue();
            try
            {
                RankingPanel panel = root.AddComponent<RankingPanel>();
                panel.list = List(LobbyRig.Child(root, "List"), 4);
                GameObject own = LobbyRig.Child(root, "Own");
                panel.ownRow = own.AddComponent<PlayerStatsRow>();
                VersusRanking.Replace(3, new List<VersusEntry> { Entry(7, 90), Entry(8, 80), Entry(9, 70) });

                app.playerData.netRecords = new INetRecord[0];
                List<KeyValuePair<LogType, string>> log = EngineHost.CaptureLog(panel.Build);
                Assert.True(!own.activeSelf && log.Exists(l => l.Value.Contains("no versus entry")), "no own entry: the own line hidden, logged");
                Assert.True(panel.list.rows[2].gameObject.activeSelf && !panel.list.rows[3].gameObject.activeSelf, "the top list is shown");

                own.SetActive(true);
                app.profile.SetValue(0);
                VersusEntry mine = Entry(8, 80, 2500);
                app.playerData.netRecords = new INetRecord[] { mine };
                log = EngineHost.CaptureLog(panel.Build);
                Assert.Equal(2, panel.ownRow.pending.rank, "listed second");
                Assert.Equal(2000, app.profile.GetValue(), "2500 pays 2000");
                Assert.True(log.Exists(l => l.Value.Contains("cut to 2000")) && mine.PendingReward == 0, "the cut is logged, the reward taken");
                panel.Build();
                Assert.Equal(2000, app.profile.GetValue(), "paid once");
            }
            finally
            {
                Object.DestroyImmediate(root);
                app.playerData.netRecords = before;
                app.profile.SetValue(balance);
                VersusRanking.Replace(0, new List<VersusEntry>());
                if (MessageBox.Instance != null)
                    MessageBox.Instance.Hide();
            }
        }

        // The matchmaking roster is the HUD's shown users that have a ranking entry, in the
        // table's order; the hero's line comes with her own entry (27).
        public static void TheRosterListsTheShownUsersWithARankingEntry()
        {
            var root = new GameObject("Match");
            UserStateHUD state = UserStateHUD.Instance;
            state.Reset();
            GameApp app = GameApp.Instance;
            INetRecord[] before = app.playerData.netRecords;
            int account = app.playerData.record.serverId;
            try
            {
                // Another player's data holds an empty entry of its own.
                var peer = new Player { displayName = "Peer", data = new PlayerData() };
                var hero = new Player { displayName = "Aria", data = app.playerData };
                app.playerData.netRecords = new INetRecord[0];
                state.GetShownUsers()["8"] = new HudTarget(peer, HudTarget.KindUser);
                state.GetShownUsers()["7"] = new HudTarget(hero, HudTarget.KindLocal);
                root.SetActive(false);
                MatchQueuePanel panel = root.AddComponent<MatchQueuePanel>();
                panel.roster = List(LobbyRig.Child(root, "Roster"), 4);
                List<VersusUser> users = VersusUser.ListOf(state.GetShownUsers().Values);
                Assert.True(users.Count == 1 && users[0].displayName == "Peer" && users[0].kind == HudTarget.KindUser, "a user without an entry is left out");

                MatchQueuePanel.Instance = panel;
                var reply = new RecordReply();
                reply.Deserialize(new byte[] { 0, 0, 0, 7, 0, 3, 0x41, 0x72, 0x69, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5, 0xDC, 0, 0, 0, 0 });
                reply.Handle();
                Assert.True(panel.roster.rows[1].gameObject.activeSelf && !panel.roster.rows[2].gameObject.activeSelf, "her own entry brings her line");
                PlayerStatsRecord line = panel.roster.rows[1].pending;
                Assert.True(line.name == "Aria" && line.isLocalPlayer && line.score == 1500 && line.count1 == 3, "her line from her entry");
                Assert.True(!panel.roster.rows[0].pending.isLocalPlayer && panel.roster.rows[0].pending.score == 0, "the peer's first, of zeros");
            }
            finally
            {
                MatchQueuePanel.Instance = null;
                Object.DestroyImmediate(root);
                app.playerData.netRecords = before;
                app.playerData.record.serverId = account;
                RecordReply.Own = null;
                state.Reset();
            }
        }
    }
}
