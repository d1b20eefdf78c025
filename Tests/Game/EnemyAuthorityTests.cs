using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Which client decides for an enemy online: the engaged lists from the server, players
    // joining and leaving, the take-over, and what the authority reports. The local player is 3,
    // a remote player 7.
    public static class EnemyAuthorityTests
    {
        const int LocalId = 3;
        const int RemoteId = 7;

        sealed class Stage
        {
            public Enemy enemy;
            public LocalHero hero;
            public RemotePlayer remote;
            public RecordingConnection connection;
        }

        sealed class Probe : Enemy
        {
            public override bool CanNavigateTo(Vector3 point) { return true; }
        }

        static void Run(System.Action<Stage> body)
        {
            SceneObjects.Run(() => EnemyFixture.With(() =>
            {
                GameApp app = GameApp.Instance;
                var stage = new Stage();
                stage.hero = SkillFixture.Hero();
                stage.hero.playerId = LocalId;
                stage.hero.Bind(SceneObjects.Make("Hero", new Vector3(0f, 0f, 2f)));
                stage.remote = new RemotePlayer { playerId = RemoteId };
                stage.remote.Bind(SceneObjects.Make("Remote", new Vector3(0f, 0f, 4f)));
                LocalHero previousHero = app.GetWorldState().LocalPlayer;
                app.GetWorldState().LocalPlayer = stage.hero;
                app.GetWorldState().players.Add(stage.remote);
                stage.connection = RecordingConnection.Install(true);
                try
                {
                    stage.enemy = EnemyFixture.Spawned<Probe>(Vector3.zero, Vector3.zero);
                    stage.enemy.localPlayer = stage.hero;
                    stage.enemy.worldState = app.GetWorldState();
                    body(stage);
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    app.GetWorldState().players.Clear();
                    app.GetWorldState().LocalPlayer = previousHero;
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        public static void TheFirstEngagedPlayerDecidesAndTheNextTakesOver()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                e.ApplyNetworkState(new List<int> { RemoteId, LocalId });
                Assert.True(!e.isAuthority, "7 first: not this client");
                Assert.True(e.engagedPlayers.Count == 2 && e.engagedPlayers[0] == s.remote && e.engagedPlayers[1] == s.hero, "both, in the server's order");
                Assert.True(e.damageByPlayer.Count == 2 && e.damageByPlayer[s.hero] == 0, "each at no damage");
                e.target = s.remote;
                e.RemoveTrackedEntry(RemoteId);
                Assert.True(e.isAuthority, "7 left: this client decides");
                Assert.True(e.target == null, "the leaver is no longer the target");
                e.RemoveTrackedEntry(LocalId);
                Assert.True(!e.isAuthority && e.engagedPlayers.Count == 0, "nobody left: no authority until the next list");
            });
        }

        public static void UnknownIdsAndRepeatsAreSkipped()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                e.ApplyNetworkState(new List<int> { LocalId, 99, LocalId, RemoteId });
                Assert.True(e.isAuthority, "this client first");
                Assert.Equal(2, e.engagedPlayers.Count, "the unknown and the repeat are not engaged");
                e.ApplyNetworkState(new List<int>());
                Assert.True(!e.isAuthority && e.engagedPlayers.Count == 0 && e.damageByPlayer.Count == 0, "an empty list: nobody");
                e.ResetEngagement();
                Assert.True(e.isAuthority && e.engagedPlayers.Count == 1 && e.engagedPlayers[0] == s.hero, "taken over alone");
            });
        }

        public static void AJoiningPlayerLearnsTheTargetAndStopsTheChase()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                e.ResetEngagement();
                e.SetTarget(s.hero);
                e.EnterChase();
                s.connection.sent.Clear();
                e.AddTrackedEntry(RemoteId);
                Assert.True(e.engagedPlayers.Contains(s.remote), "engaged");
                Assert.True(e.state == Enemy.CombatReadyState, "the chase starts over");
                Assert.Equal(1, s.connection.sent.Count, "the target goes out");
                var report = (UnitStateMessage)s.connection.sent[0];
                Assert.True(report.opcode == 105 && report.kind == 1 && report.value == LocalId, "105 names the local player");
                s.connection.sent.Clear();
                e.ApplyNetworkState(new List<int> { RemoteId });
                e.AddTrackedEntry(LocalId);
                Assert.Equal(0, s.connection.sent.Count, "not the authority: nothing is sent");
            });
        }

        public static void OnlyTheOthersGlideToTheReportedPosition()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                e.ResetEngagement();
                e.ApplyNetworkPosition(new Vector3(3f, 0f, 0f));
                e.UpdateFrame(0.1f);
                Assert.Near(0f, e.transform.position.x, 0.0001f, "the authority keeps its own position");
                e.ApplyNetworkState(new List<int> { RemoteId });
                e.ApplyNetworkPosition(new Vector3(3f, 0f, 0f));
                e.UpdateFrame(0.1f);
                Assert.Near(0.1f, e.transform.position.x, 0.0001f, "a thirtieth of the correction per frame");
            });
        }

        public static void TheShieldReportCarriesTheRegenerationOnTheAuthority()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                e.maxValue = 100;
                e.ResetEngagement();
                e.ValuePool = 40;
                e.lastSyncedValue = 25;
                s.connection.sent.Clear();
                e.ReportValuePool();
                var report = (Message135)s.connection.sent[0];
                Assert.True(report.opcode == 135 && RecordingConnection.Describe(report).Contains("=15"), "135 carries 15: " + RecordingConnection.Describe(report));
                Assert.Equal(40, e.lastSyncedValue, "synced");
                e.ApplyNetworkState(new List<int> { RemoteId });
                e.ValuePool = 50;
                e.ReportValuePool();
                Assert.Equal(1, s.connection.sent.Count, "the others send nothing");
                Assert.Equal(50, e.lastSyncedValue, "but they sync too");
            });
        }
        // Online in co-op the authority tells its poses: alerted (6) when it engages, home (3)
        // with the destination when its leash pulls it back, the reset (187) once home; the others
        // tell nothing.
        public static void TheAuthorityTellsItsPoses()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                GameApp.Instance.netSession.playMode = 0;
                e.ApplyNetworkState(new List<int> { RemoteId, LocalId });
                e.EngageTarget(s.hero);
                Assert.True(!s.connection.sent.Exists(m => m.opcode == 105 || m.opcode == 106), "a follower tells nothing");
                e.ResetEngagement();
                e.EngageTarget(s.hero);
                var alerted = s.connection.sent.Find(m => m.opcode == 106) as UnitActionMessage;
                Assert.True(alerted != null && alerted.kind == 6 && alerted.valueA == e.GroupId && alerted.valueB == e.memberIndex, "alerted: 6");
                int told = s.connection.sent.FindIndex(m => m.opcode == 105);
                var target = told < 0 ? null : s.connection.sent[told] as UnitStateMessage;
                Assert.True(target != null && target.kind == 1 && target.value == LocalId && told < s.connection.sent.IndexOf(alerted),
                            "the target (105: the hero) before the alerted pose");
                s.connection.sent.Clear();
                e.leashRange = 1;
                e.transform.position = e.GetHomePoint() + new Vector3(5f, 0f, 0f);
                e.leashCheckTimer.Restart();
                bool pulled = false;
                for (int frame = 0; frame < 30 && !pulled; ++frame)
                {
                    EngineHost.RunFrame(0.1f);
                    pulled = e.CheckLeash();
                }
                Assert.True(pulled, "the leash pulls it home");
                var home = s.connection.sent.Find(m => m.opcode == 106) as UnitActionMessage;
                Assert.True(home != null && home.kind == 3 && home.direction == e.GetHomePoint() && home.Serialize().Length == 17,
                            "home: 3 with the destination, 17 bytes");
                e.ExitReturnHome();
                Assert.True(s.connection.sent.Exists(m => m.opcode == 187), "the reset at home");
            });
        }

        public static void AHitDealtOnlineWaitsForTheServersResult()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                GameApp.Instance.netSession.playMode = 0;
                try
                {
                    e.ResetEngagement();
                    int before = e.Health;
                    e.TakeHit(new HitReport { Amount = 40, AttackerValue = 1, attackerLevelB = 1, FromWeapon = true });
                    Assert.Equal(before, e.Health, "no damage before the server answers");
                    Assert.True(s.connection.sent.Exists(m => m.opcode == 108), "the hit goes to the server");
                    e.ApplyNetworkHit(LocalId, 40, 0, before - 40, false, 0, 1, 0);
                    Assert.Equal(before - 40, e.Health, "the server's health");
                    Assert.Equal(40, e.damageByPlayer[s.hero], "the dealer's threat");
                    Assert.True(e.wasDamaged && e.killerId == LocalId, "damaged, by the local player");
                    e.ApplyNetworkHit(RemoteId, 10, 0, before - 30, false, 0, 1, 0);
                    Assert.Equal(before - 40, e.Health, "a higher health is no hit");
                    e.ApplyNetworkHit(RemoteId, 500, 0, 0, false, 0, 1, 0);
                    Assert.True(!e.IsInPlay(), "0 health dies");
                }
                finally
                {
                    GameApp.Instance.netSession.playMode = 0;
                }
            });
        }

        // The server's result of the hero's hit feeds his life steal, and any player's hit delays
        // the shield's regeneration; the ticks of damage over time go as damage type 4.
        public static void TheServersResultStealsLifeForTheDealerAndTicksGoAsType4()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                GameApp.Instance.netSession.playMode = 0;
                e.ResetEngagement();
                s.hero.lifeSteal = 0.5f;
                s.hero.Health = 50;
                int before = e.Health;
                e.ApplyNetworkHit(LocalId, 40, 0, before - 40, false, 0, 1, 0);
                Assert.Equal(70, s.hero.Health, "the dealer steals half of 40");
                e.regenDelayTimer.Start(5f, true);
                e.ApplyNetworkHit(RemoteId, 20, 0, before - 60, false, 0, 1, 0);
                Assert.Equal(70, s.hero.Health, "another's hit steals nothing here");
                Assert.True(!e.regenDelayTimer.IsReady(), "the threat restarts the shield's delay");

                s.connection.sent.Clear();
                e.elementDots.Add(new GameUnit.ElementDotData { element = 2, damagePerTick = 12, ticksLeft = 2, tickValueA = 1, tickValueB = 1 });
                e.dotTimer.Start(1f, true);
                e.UpdateDamageOverTime();
                var tick = s.connection.sent.Find(m => m.opcode == 108) as Message108;
                Assert.True(tick != null && tick.value == 12 && tick.valueC == 2 && !tick.flagA && tick.valueD == 0 && tick.valueE == 4,
                            "a tick: 12 of element 2, not critical, kind 0, type 4");
            });
        }

        public static void TheAuthoritysActionsEnterTheirStatesHere()
        {
            Run(s =>
            {
                Enemy e = s.enemy;
                GameApp app = GameApp.Instance;
                LevelContext previous = app.levelContext;
                app.levelContext = new LevelContext();
                try
                {
                    e.ApplyNetworkState(new List<int> { RemoteId });
                    app.levelContext.enemies[EnemyLiterals.UnitNamePrefix + "4" + EnemyLiterals.UnitNameSeparator + "2"] = e;
                    Deliver(106, new byte[] { 4, 4, 2, 0, 0, 0, 30, 0, 0, 0, 0 });
                    Assert.True(e.state == Enemy.ChaseState, "code 4 chases");
                    Assert.Near(3f, e.syncCorrection.x, 0.0001f, "towards the sent position");
                    Deliver(106, new byte[] { 5, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0 });
                    Assert.True(e.state == Enemy.WanderState, "code 5 wanders");
                    Deliver(106, new byte[] { 4, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0 });
                    Assert.True(e.state == Enemy.WanderState, "another slot is another enemy");
                }
                finally
                {
                    app.levelContext = previous;
                }
            });
        }

        static void Deliver(short opcode, byte[] payload)
        {
            NetReply reply = NetReply.Create(opcode);
            reply.Deserialize(payload);
            reply.Handle();
        }
    }
}
