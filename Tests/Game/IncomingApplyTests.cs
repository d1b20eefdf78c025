using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The server's unit messages applied on a small world: the local hero (id 77) and one remote
    // figure (id 9) in the world state's unit list, with or without a loaded level.
    public static class IncomingApplyTests
    {
        const int HeroId = 77;
        const int RemoteId = 9;

        sealed class World
        {
            public LocalHero hero;
            public RemotePlayer remote;
            public readonly List<string> log = new List<string>();
        }

        static void Run(bool inLevel, Action<World> test)
        {
            GameApp app = GameApp.Instance;
            LevelContext previousContext = app.levelContext;
            LocalHero previousHero = app.GetWorldState().LocalPlayer;
            int previousId = GameFlags.Instance.playerId;
            var made = new List<GameObject>();
            var world = new World();
            var heroBody = new GameObject("hero");
            var remoteBody = new GameObject(RemoteId.ToString());
            made.Add(heroBody);
            made.Add(remoteBody);
            world.hero = new LocalHero { transform = heroBody.transform, playerId = HeroId };
            world.remote = new RemotePlayer { playerId = RemoteId };
            world.remote.Bind(remoteBody);
            app.levelContext = inLevel ? new LevelContext() : null;
            app.GetWorldState().LocalPlayer = world.hero;
            app.GetWorldState().players.Add(world.remote);
            GameFlags.Instance.playerId = HeroId;
            Application.RegisterLogCallback((text, trace, type) => world.log.Add(text));
            try
            {
                test(world);
            }
            finally
            {
                Application.RegisterLogCallback(null);
                app.levelContext = previousContext;
                app.GetWorldState().LocalPlayer = previousHero;
                app.GetWorldState().players.Clear();
                GameFlags.Instance.playerId = previousId;
                foreach (GameObject each in made)
                    if (each != null)
                        TarneEngine.Object.DestroyImmediate(each);
            }
        }

        static byte[] Bytes(string hex)
        {
            hex = hex.Replace(" ", "");
            var bytes = new byte[hex.Length / 2];
            for (int i = 0; i < bytes.Length; ++i)
                bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
            return bytes;
        }

        static void Apply(short opcode, string payload)
        {
            ServerReplies.Receive(opcode, payload);
        }

        // 138 names who fights group 2, the authority first; 141 takes one out, and the next
        // decides; 137 hands the group back to the local player alone; 139 asks for its state.
        public static void EngagedListsDecideWhoRunsAnEnemyGroup()
        {
            EnemyFixture.With(() => Run(true, world =>
            {
                WorldState state = GameApp.Instance.GetWorldState();
                state.CreateSceneEnemy(2, 0, 0, 0, 3, 77, new Vector3(1f, 0f, 2f));
                Enemy e = state.GetCurrentSceneEntry(2, 0);
                Assert.True(e != null, "the enemy placed");
                Apply(138, "00 02 01 01 00 00000064 00000005 0064 0000 0000 0000 02 00000009 0000004D");
                Assert.Equal("100 5 9", e.Health + " " + e.ValuePool + " " + e.trackedIds[0], "the server's vitals, the remote player first");
                Assert.True(!e.isAuthority, "the remote player decides");
                Apply(138, "00 07 01 01 00 00000001 00000001 0064 0000 0000 0000 01 0000004D");
                Assert.True(!e.isAuthority, "another group's state leaves this one alone");
                Apply(141, "02 00000009");
                Assert.True(e.isAuthority && e.trackedIds.Count == 1 && e.trackedIds[0] == HeroId, "the remote player left: the hero decides");
                Apply(140, "01 02 05 00000009");
                Assert.Equal(1, e.trackedIds.Count, "an enemy number the group lacks changes nothing");
                Apply(138, "00 02 01 01 00 00000064 00000005 0064 0000 0000 0000 02 00000009 0000004D");
                Apply(137, "02 00");
                Assert.True(e.isAuthority, "reset: the hero alone");

                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    Apply(139, "02 00");
                    Apply(139, "02 01 05");
                    var list = connection.sent[0] as SceneStateRequest;
                    var single = connection.sent[1] as SceneStateRequest;
                    Assert.True(list != null && !list.Single && list.Units.Count == 1 && list.Units[0].ConfigValue == 77
                                && list.Units[0].Level == 3 && list.Units[0].SpawnPosition == new Vector3(1f, 0f, 2f), "the group's record");
                    Assert.True(single != null && single.Single && single.Units[0].ConfigValue == 0, "an enemy the group lacks: a record of zeros");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    state.cities.Clear();
                }
            }), EnemyFixture.Record(77));
        }

        // Another player's launch flies here as a projectile that deals nothing.
        public static void AnotherPlayersLaunchFliesHere()
        {
            Run(true, world =>
            {
                int before = TarneEngine.Object.FindObjectsOfType(typeof(ProjectileScript)).Length;
                Apply(114, "15 000A 0014 FFEC 0000 0000 000A 03");
                TarneEngine.Object[] shots = TarneEngine.Object.FindObjectsOfType(typeof(ProjectileScript));
                Assert.Equal(before + 1, shots.Length, "one projectile");
                ProjectileScript shot = null;
                foreach (TarneEngine.Object each in shots)
                    if (((ProjectileScript)each).WeaponKind == 21)
                        shot = (ProjectileScript)each;
                Assert.True(shot != null && !shot.IsLocal && shot.Speed == 16f && shot.LifeTime == 8f && shot.PassThrough && shot.Element == 3,
                            "type 21's shot: not local, 16 a second for 8 s, passing through");
                Assert.True((shot.transform.position - new Vector3(1f, 2f, -2f)).magnitude < 0.01f, "where it was launched");
                TarneEngine.Object.DestroyImmediate(shot.gameObject);
            });
        }

        // Marker kind 8 puts the slot's head marker 2.6 above the figure; other kinds none.
        public static void HeadMarkersOfKindEight()
        {
            Run(true, world =>
            {
                Apply(195, "00000009 03");
                Assert.True(world.remote.transform.Find(GameLiterals.Hero.HeadMarkerName) == null, "kind 3 shows nothing");
                Apply(195, "00000009 08");
                Transform marker = world.remote.transform.Find(GameLiterals.Hero.HeadMarkerName);
                Assert.True(marker != null && Mathf.Abs(marker.position.y - world.remote.Position.y - 2.6f) < 0.01f, "the marker above the head");
                Assert.Equal(Color.white, world.remote.HeadMarkerColour(), "white offline");
            });
        }

        // 178 records an item's state; 168 answers with the group's states (165), group object or not.
        public static void ExploreGroupStatesGoBothWays()
        {
            Run(true, world =>
            {
                WorldState state = GameApp.Instance.GetWorldState();
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    Apply(164, "04 00000009");
                    Apply(165, "05 00000009");
                    Assert.True(state.HasExploreBlock(4) && state.HasExploreBlock(5), "164 and 165 open the group's records");
                    Apply(178, "06 03 0005 02");
                    ExploreItemStatesInfo item = state.EnsureCurrentSceneInfo(6).items[3];
                    Assert.True(item.itemCode == 5 && item.state == ExploreItemStates.Taken, "178 recorded");
                    Apply(168, "06");
                    var answer = connection.sent[0] as ExploreGroupStatesRequest;
                    Assert.True(answer != null && answer.GroupKey == 6 && answer.Slots.Count == 1 && answer.Slots[0] == 3
                                && answer.Values[0] == 5 && answer.Flags[0] == 2, "168 answered with the group's states");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    state.cities.Clear();
                }
            });
        }

        public static void PosesReachTheRemoteFigureOnlyInALevel()
        {
            const string pose = "00000009 000A 0000 0014 0384 000003E8";
            Run(false, world =>
            {
                Apply(102, pose);
                Assert.Equal(0, world.remote.MotionFollower.Count, "no level: the pose is dropped");
            });
            Run(true, world =>
            {
                Apply(102, pose);
                NetworkMotionFollower follower = world.remote.MotionFollower;
                Assert.Equal(1, follower.Count, "queued");
                Assert.True(follower.samples[0].position == new Vector3(1f, 0f, 2f) && follower.samples[0].stamp == 1000, "the pose and its stamp");
                Assert.True(follower.Transform == world.remote.transform, "it moves the figure's own transform");
                Apply(102, "0000000C 000A 0000 0014 0384 000003E8");
                Assert.True(world.log.Exists(line => line.Contains("unit 12")), "a pose for an absent unit is logged");
            });
        }

        public static void ALeavingPlayerLeavesTheListInALevelOnly()
        {
            Run(false, world =>
            {
                Apply(113, "00000009");
                Assert.True(GameApp.Instance.GetWorldState().FindUnitById(RemoteId) == world.remote, "no level: nothing changes");
                Assert.True(world.remote.gameObject != null, "no level: the figure is not released");
            });
            Run(true, world =>
            {
                Apply(113, "00000008");
                Assert.True(GameApp.Instance.GetWorldState().FindUnitById(RemoteId) != null, "another id leaves it");
                Apply(113, "00000009");
                Assert.True(GameApp.Instance.GetWorldState().FindUnitById(RemoteId) == null, "gone from the list");
            });
        }

        public static void UnitValuesLandWhereTheyBelong()
        {
            Run(true, world =>
            {
                Apply(103, "00000009 01 00");
                Assert.True(world.remote.MotionLocked, "103: its device holds the attack");
                Apply(103, "00000009 00 01");
                Assert.True(!world.remote.MotionLocked, "flag B is not the attack");

                Apply(122, "00000009 00000001 00000002 00000003 00000004 00000005 00000006");
                int[] a = world.remote.Attributes;
                Assert.True(a[0] == 1 && a[2] == 2 && a[5] == 3 && a[1] == 4 && a[3] == 5 && a[4] == 6, "attributes 1, 3, 6, 2, 4, 5 in wire order");

                Apply(124, "00000009 0007");
                Assert.True(world.remote.NetScale == 7f && world.remote.aimAngleB == 7f, "124: the value, the aim pitch the figure eases to");

                Apply(111, "00000009 03");
                Assert.Equal(0, world.remote.remoteValue, "111 for an empty slot changes nothing");

                Apply(129, "00000009 0B");
                Assert.True(world.remote.Grade == 11 && world.remote.GradeTier == 2, "grade 11 is tier 2");
                Transform emblem = world.remote.transform.Find(GameLiterals.Hero.GradeEmblemName);
                Assert.True(emblem != null && emblem.Find("Pip3") != null && Mathf.Abs(emblem.position.y - world.remote.Position.y - 2.6f) < 0.01f,
                            "grade 11's emblem, its fourth pip, 2.6 above the figure");
                Apply(129, "00000009 15");
                emblem = world.remote.transform.Find(GameLiterals.Hero.GradeEmblemName);
                Assert.True(emblem != null && emblem.Find("Pip1") != null && emblem.Find("Pip2") == null && world.remote.transform.childCount == 1,
                            "grade 21's emblem, two pips, in place of grade 11's");
                Apply(129, "00000009 1E");
                emblem = world.remote.transform.Find(GameLiterals.Hero.GradeEmblemName);
                Assert.True(emblem != null && emblem.Find("Pip3") != null && world.remote.transform.childCount == 1,
                            "grade 30, past the last emblem, shows the last one");
                Apply(129, "0000004D 08");
                Assert.True(world.hero.Grade == 8 && world.hero.GradeTier == 2, "the local player's own grade");
                Assert.True(world.hero.transform.Find(GameLiterals.Hero.GradeEmblemName) == null, "and no emblem over him");

                Apply(180, "00000009 00000000");
                Assert.Equal(0, world.remote.shieldPoints, "an emblem value below 1 changes nothing");
                Apply(180, "00000009 00000004");
                Assert.True(world.remote.shieldPoints == 4 && world.remote.shieldEffect != null, "the emblem and its object");
                Apply(181, "00000009");
                Assert.True(world.remote.shieldPoints == 0 && world.remote.shieldEffect == null, "taken away");

                Apply(170, "00000009 0A0B0C");
                Apply(188, "00000009 0007");
                CharacterRecord record = world.remote.data.record;
                Assert.True(record.appearance[0] == 10 && record.appearance[2] == 12 && record.level == 7, "appearance and level");

                // 157 revives only a downed player, each value within its maximum.
                world.remote.maxHealth = 100;
                world.remote.maxValue = 20;
                world.remote.Health = 5;
                Apply(157, "00000009 000000C8 00000010");
                Assert.Equal(5, world.remote.Health, "a player who is not down is left alone");
                world.remote.actionGuard = new PlayerReviveWindow(world.remote) { active = true };
                Apply(157, "00000009 000000C8 00000010");
                Assert.True(!world.remote.IsDown && world.remote.Health == 100 && world.remote.ValuePool == 16, "revived: health at most 100");

                // 158 ends a downed player's window; a standing one is left alone.
                Apply(158, "00000009");
                Assert.True(world.remote.state != Player.DeadState, "158 does not kill a player who is not down");
                world.remote.actionGuard.active = true;
                Apply(158, "00000009");
                Assert.True(!world.remote.IsDown && world.remote.state == Player.DeadState, "158 ends the downed player");
            });
            Run(false, world =>
            {
                Apply(103, "00000009 01 00");
                Apply(124, "00000009 0007");
                Assert.True(!world.remote.MotionLocked && world.remote.NetScale == 0f, "no level: nothing changes");
            });
        }
        public static void MatchStatisticsAndRewards()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                int mode = app.netSession.playMode;
                try
                {
                    // A statistics message read while the old mode held, applied after a start
                    // changed it: the entry is the new mode's.
                    app.netSession.playMode = 3;
                    NetReply stats = NetReply.Create(305);
                    stats.Deserialize(Bytes("00000009 0004 0001 0002 0000 0000"));
                    app.netSession.playMode = 4;
                    stats.Handle();
                    ModeStats team = world.remote.data.ModeStats[1];
                    Assert.True(team.kills == 4 && team.deaths == 1 && team.assists == 2, "entry 1 in mode 4");
                    Assert.Equal((short)0, world.remote.data.ModeStats[0].kills, "entry 0 untouched");
                    Apply(305, "0000004D 0007 0000 0000 0000 0000");
                    Assert.Equal((short)7, world.hero.data.ModeStats[1].kills, "the local player's own");
                    Apply(300, "01");
                    Assert.True(team.kills == 0 && world.hero.data.ModeStats[1].kills == 0, "a match start resets entry 1 of everyone");
                    // A versus match's start also resets entry 0, which its kills count up.
                    app.netSession.playMode = 3;
                    world.remote.data.ModeStats[0].kills = 2;
                    world.remote.data.ModeStats[1].kills = 2;
                    Apply(300, "01");
                    Assert.True(world.remote.data.ModeStats[0].kills == 0 && world.remote.data.ModeStats[1].kills == 0, "mode 3 resets entries 0 and 1");
                }
                finally
                {
                    app.netSession.playMode = mode;
                }

                PlayerData previous = app.playerData;
                var data = new PlayerData();
                data.record.ResetForNewGame();
                app.playerData = data;
                var screens = new ScreenDataRecorder();
                GameScreenManager.Instance.Register(screens);
                try
                {
                    int gold = data.GetGold();
                    Apply(304, "01 0032");
                    Assert.Equal(gold + 50, data.GetGold(), "the reward is credited");
                    Assert.Equal(1, screens.reloads, "the screens' data reloaded");
                    Apply(304, "02 FF9C");
                    Assert.Equal(gold + 50, data.GetGold(), "a negative reward credits nothing");
                    Assert.True(world.log.Exists(line => line.Contains("negative match reward -100")), "and is logged");
                    // The last kill's 302 and the 304 come in one frame: the result takes the 302's scores.
                    Apply(302, "0000 0003 00");
                    Apply(304, "02 0000");
                    Assert.True(VersusResultDialog.ResultA.value1 == 0 && VersusResultDialog.ResultB.value1 == 3,
                                "the result's scores " + VersusResultDialog.ResultA.value1 + " to " + VersusResultDialog.ResultB.value1);
                }
                finally
                {
                    GameScreenManager.Instance.Unregister(screens);
                    app.playerData = previous;
                    app.versusMatch.scoreA = app.versusMatch.scoreB = 0;
                    VersusResultDialog.Close();
                }
            });
        }
        // 115 sets the target's vitals, the local player's too; 197 is a hit on the local player
        // alone, at the base amount times the factor's tenths.
        public static void HitResultsSetVitals()
        {
            Run(true, world =>
            {
                world.remote.maxHealth = 200;
                world.remote.maxValue = 50;
                Apply(115, "0000004D 00000009 00000003 00000028 00000064 01 00000006 00 00 00 00");
                Assert.True(world.remote.Health == 100 && world.remote.ValuePool == 40 && world.remote.shieldPoints == 3,
                    "health, energy and shield of the target");
                world.hero.maxHealth = 500;
                Apply(115, "00000009 0000004D 00000000 00000000 0000012C 01 00000006 00 00 00 00");
                Assert.Equal(300, world.hero.Health, "the local player's own");
                Apply(115, "00000009 00000063 00000000 00000000 00000001 01 00000006 00 00 00 00");
                Assert.Equal(100, world.remote.Health, "an unknown target changes nothing");
                Apply(115, "0000004D 00000009 00000003 00000028 00000064 00 00000006 01 00 00 00");
                GameObject splash = GameObject.Find("HitSplash(Clone)");
                Assert.True(splash != null, "a critical hit splashes on the target");
                TarneEngine.Object.DestroyImmediate(splash);

                // As after the level's placement: the hit window is open.
                world.hero.hitTimer.Start(-1f, true);
                Apply(197, "00000009 00000064 02 000F 0000 00 00000000");
                Assert.Equal(300, world.hero.Health, "a hit on another player is not the local player's");
                Apply(197, "0000004D 00000064 02 000F 0000 00 00000000");
                Assert.Equal(150, world.hero.Health, "100 times 1.5 taken");
                Assert.True(world.hero.state != Player.KnockbackState, "no stagger, no push");
                bool fixture = !GameConfig.Instance.buffs.ContainsKey(4);
                if (fixture)
                    GameConfig.Instance.buffs[4] = new BuffConfig { id = 4, name = "slow", values = new[] { 8, 119, -40, 4, 0, 0, 0, 0, 0 } };
                try
                {
                    Apply(197, "0000004D 0000000A 00 000A 0019 00 00000004");
                    TimedEffect slow = world.hero.skillSet.timedEffects.Find(t => t.id == 4);
                    Assert.True(world.hero.Health == 140 && world.hero.state == Player.KnockbackState && world.hero.knockbackSpeed == 2.5f
                                && slow != null, "a stagger of 25 tenths pushes him back, the effect's record slows him");
                    world.hero.skillSet.timedEffects.Remove(slow);
                    world.hero.ChangeState(Player.IdleState);
                    Apply(197, "0000004D 0000000A 00 000A 0005 01 00007FFF");
                    Assert.True(world.hero.Health == 130 && world.hero.state == Player.KnockbackState && world.hero.knockbackSpeed == 3f
                                && world.hero.skillSet.timedEffects.Count == 0, "a knock-down throws him back at its speed; an unknown effect puts none");
                }
                finally
                {
                    if (fixture)
                        GameConfig.Instance.buffs.Remove(4);
                }
            });
            Run(false, world =>
            {
                world.remote.maxHealth = 200;
                world.remote.Health = 200;
                Apply(115, "0000004D 00000009 00000000 00000000 00000064 01 00000006 00 00 00 00");
                Assert.Equal(200, world.remote.Health, "no level: nothing changes");
            });
        }

        static string Tally(HitTally tally)
        {
            return tally.hits + " hits, " + tally.criticalHits + " critical, " + tally.kills + " kills";
        }

        // 115's plain hit on another player sparks above it from the level's first pool, paced by
        // its timer and the profile's switch; the local player's hits count in his tally, a
        // critical one, and the one that left the figure without health once as a kill, while
        // another's hit and one the server marks as earning nothing count none.
        public static void HitResultsSparkAndCreditTheLocalPlayer()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                var prefab = new GameObject("spark");
                var pool = new ObjectPool();
                pool.Create("sparks", prefab, 2, 10f);
                app.levelContext.effectPools = new[] { pool };
                bool effects = app.profile.switch4;
                HitTally tally = app.playerData.hitTally;
                tally.Reset();
                try
                {
                    world.remote.maxHealth = 200;
                    world.remote.actionGuard = new PlayerReviveWindow(world.remote);
                    world.remote.ChangeState(Player.IdleState);
                    world.remote.transform.position = new Vector3(1f, 0f, 2f);
                    app.profile.switch4 = true;
                    Apply(115, "0000004D 00000009 00000000 00000000 00000064 00 00000006 00 00 00 00");
                    GameObject spark = pool.objects.Find(o => o.activeSelf);
                    Assert.True(spark != null && spark.transform.position == new Vector3(1f, 1.5f, 2f), "a spark 1.5 above the figure");
                    Apply(115, "0000004D 00000009 00000000 00000000 0000005A 00 00000006 00 00 00 00");
                    Assert.Equal(1, pool.objects.FindAll(o => o.activeSelf).Count, "the next at once makes none");
                    world.remote.hitEffectTimer.Start(0.3f, true);
                    app.profile.switch4 = false;
                    Apply(115, "0000004D 00000009 00000000 00000000 00000050 00 00000006 00 00 00 00");
                    Assert.Equal(1, pool.objects.FindAll(o => o.activeSelf).Count, "with hit effects off none either");
                    Assert.Equal("3 hits, 0 critical, 0 kills", Tally(tally), "the local player's three hits");
                    Apply(115, "00000063 00000009 00000000 00000000 00000046 00 00000006 00 00 00 00");
                    Apply(115, "0000004D 00000009 00000000 00000000 0000003C 00 00000006 00 00 01 00");
                    Assert.Equal("3 hits, 0 critical, 0 kills", Tally(tally), "another's hit and a hit without credit count none");
                    Apply(115, "0000004D 00000009 00000000 00000000 00000000 00 00000006 01 00 00 00");
                    Apply(115, "0000004D 00000009 00000000 00000000 00000000 00 00000006 00 00 00 00");
                    Assert.Equal("5 hits, 1 critical, 1 kills", Tally(tally), "the critical, felling hit a kill, the hit on the fallen none");
                }
                finally
                {
                    app.profile.switch4 = effects;
                    tally.Reset();
                    foreach (GameObject copy in pool.objects)
                        TarneEngine.Object.DestroyImmediate(copy);
                    TarneEngine.Object.DestroyImmediate(pool.root);
                    TarneEngine.Object.DestroyImmediate(prefab);
                    GameObject splash = GameObject.Find("HitSplash(Clone)");
                    if (splash != null)
                        TarneEngine.Object.DestroyImmediate(splash);
                }
            });
        }

        // 126 in a versus match: the killer's kill, the assistant's assist and the victim's death
        // in the mode's entry, then the kill feed's lines; outside versus play only the log.
        public static void KillReportsCountAndFeedInVersusMatches()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                int mode = app.netSession.playMode;
                HudMessageQueue queue = UserStateHUD.Instance.MessageQueue;
                while (queue.Dequeue() != null)
                {
                }
                // The hero's data is the app's own: its name and counters are put back.
                string heroName = world.hero.data.record.name;
                world.hero.data.record.name = "Ann";
                world.remote.data.record.name = "Jo";
                LocalizationManager texts = LocalizationManager.Instance;
                string defeated = texts.GetText(GameLiterals.Hud.KillKey), special = texts.GetText(GameLiterals.Hud.SpecialKillKey);
                try
                {
                    app.netSession.playMode = 1;
                    Apply(126, "0000004D 00000063 00000009 0002 0000 01");
                    Assert.True(world.hero.data.ModeStats[0].kills == 0 && world.hero.data.ModeStats[1].kills == 0 && queue.Count() == 0,
                                "nothing counted or shown outside versus play");
                    Assert.True(world.log.Exists(text => text.Contains("kill 77 99 9 2 0")), "but logged");

                    // Play mode 3 counts in entry 0; a streak of 1 has no line.
                    app.netSession.playMode = 3;
                    Apply(126, "00000009 00000063 0000004D 0001 0000 00");
                    Assert.True(world.remote.data.ModeStats[0].kills == 1 && world.hero.data.ModeStats[0].deaths == 1
                                && world.remote.data.ModeStats[1].kills == 0, "the peer's kill and the hero's death in entry 0");
                    HudMessage line = queue.Dequeue();
                    Assert.True(line != null && line.Text == "Jo " + defeated + " Ann", "the kill line: " + (line == null ? "none" : line.Text));
                    Assert.Equal(0, queue.Count(), "no streak line for a streak of 1");

                    // Play mode 4 counts in entry 1; the streak and the special kill follow the kill line.
                    app.netSession.playMode = 4;
                    Apply(126, "0000004D 00000009 00000063 0003 0000 01");
                    Assert.True(world.hero.data.ModeStats[1].kills == 1 && world.remote.data.ModeStats[1].assists == 1
                                && world.hero.data.ModeStats[0].kills == 0, "the kill and the assist in entry 1, an absent victim skipped");
                    line = queue.Dequeue();
                    string streak = "Ann " + texts.GetText(GameLiterals.Hud.StreakKey).Replace(GameLiterals.Hud.CountMarker, "3");
                    Assert.True(line != null && line.Text == streak, "the streak line, no kill line without a victim: " + (line == null ? "none" : line.Text));
                    line = queue.Dequeue();
                    Assert.True(line != null && line.Text == "Ann " + special, "the special kill's line");

                    // Without a killer there is nothing to name.
                    Apply(126, "00000063 00000000 00000009 0005 0000 01");
                    Assert.True(world.remote.data.ModeStats[1].deaths == 1 && queue.Count() == 0, "the death counted, no line");
                }
                finally
                {
                    app.netSession.playMode = mode;
                    world.hero.data.record.name = heroName;
                    world.hero.data.ModeStats[0].Reset();
                    world.hero.data.ModeStats[1].Reset();
                    while (queue.Dequeue() != null)
                    {
                    }
                }
            });
        }

        // 303 lays the board out, 302 updates it: a state above 2 keeps the row's owner, an unknown
        // key is skipped; without a board both do nothing.
        public static void TeamScoresFillTheBoard()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                TeamState previous = app.teamState;
                try
                {
                    app.teamState = null;
                    Apply(303, "0064 0005 0006 01 01 02 0003 0009");
                    Assert.True(app.teamState == null, "no board, nothing made");
                    var board = new TeamState();
                    board.points[4] = new TargetPointInfo(null, 0, 0, 0);
                    app.teamState = board;
                    Apply(303, "0064 0005 0006 02 01 02 0003 0009 02 01 0007 0000");
                    Assert.True(board.total == 100 && board.team0.TeamValue == 5 && board.team1.TeamValue == 6, "total and scores");
                    Assert.True(!board.points.ContainsKey(4) && board.points[1].State == 2 && board.points[1].ValueA == 3
                        && board.points[1].ValueB == 9, "the map is replaced, each row with its extra");
                    Apply(302, "0008 0009 02 01 03 000A 07 01 0001");
                    Assert.True(board.team0.TeamValue == 8 && board.team1.TeamValue == 9, "302 scores");
                    Assert.True(board.points[1].State == 2 && board.points[1].ValueA == 10, "state 3 keeps the owner, the points change");
                    Assert.True(!board.points.ContainsKey(7), "an unknown key is skipped");
                }
                finally
                {
                    app.teamState = previous;
                }
            });
        }

        // 159 appends to the HUD's chat log without the sender's or the text's colour codes.
        public static void ChatLinesReachTheLog()
        {
            Run(true, world =>
            {
                HudMessageLog log = UserStateHUD.Instance.MessageLog;
                log.Clear();
                Apply(159, "02 4A6F 0D 5B6666303030305D7265642069");
                List<string> lines = log.TakeLines();
                Assert.Equal(1, lines.Count, "one line");
                Assert.True(!lines[0].Contains("[ff0000]") && lines[0].StartsWith("Jo" + ChatLineResponse.Separator), lines[0]);
                log.Clear();
            });
        }

        // 171 makes the copy of another player's summon under its slot's name, and only group 0
        // makes one; 172 corrects its place, 174 aims it, 175 ends it, and an enemy's target of
        // kind 4 (105) finds it by the same name.
        public static void RemoteSummonsFollowTheirOwner()
        {
            EnemyFixture.With(() => Run(true, world =>
            {
                LevelContext context = GameApp.Instance.levelContext;
                WorldState state = GameApp.Instance.GetWorldState();
                Apply(171, "00000009 01 04 05 00 00000064 00000032 000A 0000 0014 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000");
                Assert.True(context.FindControlledUnit(4) == null, "a group other than 0 makes nothing");
                Apply(171, "00000063 00 04 05 00 00000064 00000032 000A 0000 0014 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000");
                Assert.True(context.FindControlledUnit(4) == null, "nor does an unknown owner");
                Apply(171, "00000009 00 04 05 00 00000064 00000032 000A 0000 0014 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000");
                var summon = context.FindControlledUnit(4) as RangedSummon;
                Assert.True(summon != null && !summon.isLocal && summon.owner == world.remote, "a remote copy of the owner's");
                try
                {
                    // The maxima follow its level (the kind's start then fills health and pool to them).
                    Assert.True(summon.maxHealth == 500 && summon.maxValue == 500 && summon.valueRegen == 10 && summon.level == 5,
                                "its values: " + summon.maxHealth + ", " + summon.maxValue + ", " + summon.valueRegen);
                    Assert.True(summon.transform.position == new Vector3(1f, 0f, 2f), "at its place");

                    Apply(172, "00 04 00 000A 0000 001E");
                    Assert.True(summon.positionCorrection == new Vector3(0f, 0f, 1f) && summon.correctionStep == 0, "172 corrects the place");
                    Apply(172, "01 04 00 0064 0000 0064");
                    Assert.True(summon.positionCorrection == new Vector3(0f, 0f, 1f), "owner kind 1 is not this level's");

                    state.CreateSceneEnemy(2, 0, 0, 0, 3, 77, new Vector3(1f, 0f, 2f));
                    Enemy e = state.GetCurrentSceneEntry(2, 0);
                    Apply(174, "00 04 02 00");
                    Assert.True(summon.target == null, "174 finds no enemy of those keys before it is in the level");
                    context.RegisterEnemy(e.unitName, e);
                    Apply(174, "00 04 02 00");
                    Assert.True(summon.target == e, "174 aims it at the level's enemy of those keys");
                    e.isActive = true;
                    Apply(105, "02 00 04 00 04");
                    Assert.True(e.target == summon, "an enemy's target of kind 4 is the summon of that key");

                    Apply(198, "01 00000009 00 04");
                    Assert.True(summon.target == world.remote, "198 aims it at a player");
                    Apply(198, "00 00000004 00 04");
                    Assert.True(summon.target == summon, "or at the controlled unit of the id's key");
                    Apply(198, "01 00000063 00 04");
                    Assert.True(summon.target == null, "an absent player is no target");

                    Apply(175, "00 04");
                    Assert.True(!summon.IsInPlay(), "175 ends it");
                }
                finally
                {
                    context.RemoveControlledUnit(summon.key);
                    summon.DestroyModel();
                    context.UnregisterEnemy(EnemyLiterals.UnitNamePrefix + 2 + EnemyLiterals.UnitNameSeparator + 0);
                    state.cities.Clear();
                }
            }), EnemyFixture.Record(77));
        }

        // A remote copy as its owner drives it: 171's health and shield bonus scale its maxima once
        // (the kind's start, then the parameters), 184 moves and turns it, each action of 172 puts
        // it in that state (the heavy one launching a projectile that is not this device's), 173
        // reports its health and shield, and a dead copy takes no more commands.
        public static void RemoteSummonCopiesReplayTheirOwner()
        {
            EnemyFixture.With(() => Run(true, world =>
            {
                LevelContext context = GameApp.Instance.levelContext;
                world.remote.data.record.name = "Jo";
                Apply(171, "00000009 00 04 05 00 00000258 00000226 000A 0000 0014 0000 0000 0000 0014 000A 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000");
                var summon = context.FindControlledUnit(4) as RangedSummon;
                Assert.True(summon != null, "a copy");
                try
                {
                    Assert.True(summon.maxHealth == 600 && summon.maxValue == 550, "level 5 with 20 % and 10 % more, scaled once: "
                                + summon.maxHealth + ", " + summon.maxValue);
                    Assert.True(summon.Health == 600 && summon.Shield == 550, "the reported health and shield: " + summon.Health + ", " + summon.Shield);
                    Assert.True(summon.GetSpawnParam(1) == 20 && summon.GetSpawnParam(2) == 10, "its parameters kept");

                    Apply(184, "00 04 0014 0000 001E 0000 0384 0000");
                    Assert.True(summon.positionCorrection == new Vector3(1f, 0f, 1f) && summon.correctionStep == 0, "184 corrects the place");
                    Assert.True(Mathf.Abs(summon.transform.eulerAngles.y - 90f) < 0.01f, "and turns it at once");

                    var states = new[]
                    {
                        new { Code = "01", State = (SummonState)RangedSummon.RegroupState, What = "regroup" },
                        new { Code = "02", State = (SummonState)RangedSummon.BurstState, What = "burst" },
                        new { Code = "03", State = (SummonState)RangedSummon.HeavyState, What = "heavy" },
                        new { Code = "04", State = (SummonState)RangedSummon.MovingBurstState, What = "moving burst" },
                        new { Code = "05", State = (SummonState)RangedSummon.MovingHeavyState, What = "moving heavy" },
                        new { Code = "06", State = (SummonState)SummonAlly.RetreatState, What = "retreat" },
                    };
                    foreach (var k in states)
                    {
                        Apply(172, "00 04 " + k.Code + " 000A 0000 0014");
                        Assert.True(summon.state == k.State, "172 action " + k.Code + ": " + k.What);
                    }
                    summon.EnterActiveState();
                    Apply(172, "00 04 03 000A 0000 0014");
                    Assert.Equal(1, summon.heavyLoops, "the heavy action launches its first projectile");
                    var launched = TarneEngine.Object.FindObjectsOfType(typeof(ProjectileScript));
                    Assert.True(launched.Length > 0, "a projectile in flight");
                    foreach (TarneEngine.Object o in launched)
                    {
                        Assert.True(!((ProjectileScript)o).IsLocal && ((ProjectileScript)o).Damage == summon.heavyDamage, "not this device's");
                        TarneEngine.Object.DestroyImmediate(((ProjectileScript)o).gameObject);
                    }

                    Apply(173, "00 04 000001F4 00000000");
                    Assert.True(summon.Health == 500 && summon.Shield == 0, "173 reports health and shield: " + summon.Health + ", " + summon.Shield);
                    Apply(173, "00 04 00000258 00000010");
                    Assert.True(summon.Health == 500 && summon.Shield == 16, "a report never raises health, the shield it sets");
                    Apply(173, "00 04 00000000 00000000");
                    Assert.True(summon.state == SummonedUnit.DeadState, "a report of no health ends it");
                    Apply(172, "00 04 02 000A 0000 0014");
                    Assert.True(summon.state == SummonedUnit.DeadState, "a dead copy takes no command");
                }
                finally
                {
                    context.RemoveControlledUnit(summon.key);
                    summon.DestroyModel();
                }
            }), EnemyFixture.Record(77));
        }

        // 189 names the player before the notice's text; kind 2 names only the local player, a
        // kind above 3 has no text, and an absent player is logged with nothing shown.
        public static void PlayerNoticesNameThePlayer()
        {
            Run(true, world =>
            {
                HudMessageQueue queue = UserStateHUD.Instance.MessageQueue;
                while (queue.Dequeue() != null)
                {
                }
                world.remote.data.record.name = "Jo";
                Apply(189, "00000009 02");
                Assert.Equal(0, queue.Count(), "kind 2 of another player shows nothing");
                Apply(189, "00000063 01");
                Assert.Equal(0, queue.Count(), "an absent player shows nothing");
                Assert.True(world.log.Exists(line => line.Contains("player 99")), "and is logged");
                Apply(189, "00000009 09");
                HudMessage shown = queue.Dequeue();
                Assert.True(shown != null && shown.Text == "Jo" + PlayerNoticeResponse.Separator, "a kind above 3 has no text");
                Apply(189, "00000009 01");
                shown = queue.Dequeue();
                Assert.True(shown != null && shown.Text.StartsWith("Jo" + PlayerNoticeResponse.Separator) && shown.Text.Length > 3, "its name, then its text");
            });
        }

        // One apply each, the edges that matter: a row sets the world up, applies its messages and
        // says what must hold afterwards.
        sealed class Row
        {
            public string name;
            public Action<World> act;
            public Func<World, bool> check;
        }

        static Row R(string name, Action<World> act, Func<World, bool> check)
        {
            return new Row { name = name, act = act, check = check };
        }

        static readonly Row[] UnitRows = {
            R("121: another player's knock-back in hundredths", w => Apply(121, "00000009 00FA"),
              w => w.remote.state == Player.KnockbackState && w.remote.knockbackSpeed == 2.5f),
            R("121: half a unit is no knock-back", w => Apply(121, "00000009 0032"),
              w => w.remote.state != Player.KnockbackState),
            R("121: the local player's own is not taken again", w => Apply(121, "0000004D 00FA"),
              w => w.hero.state != Player.KnockbackState),
            R("121: a knocked-out figure is pushed back and stays knocked out", w =>
              {
                  w.remote.ChangeState(Player.ProtectedState);
                  Apply(121, "00000009 012C");
              },
              w => w.remote.state == Player.ProtectedState && w.remote.knockbackSpeed == 3f && !w.remote.IsKnockbackOver()),
            R("125: another player back at full health, standing", w =>
              {
                  w.remote.maxHealth = 80;
                  w.remote.Health = 0;
                  w.remote.ChangeState(Player.DeadState);
                  Apply(125, "00000009 0001");
              },
              w => w.remote.Health == 80 && w.remote.state == Player.IdleState),
            R("125: the local player back, his companion state ended", w =>
              {
                  w.hero.maxHealth = 90;
                  w.hero.Health = 0;
                  w.hero.companionCount = 2;
                  Apply(125, "0000004D 0001");
              },
              w => w.hero.Health == 90 && w.hero.companionCount == 0),
            R("187: another player's value pool, held to the maximum that comes first", w => Apply(187, "00000009 00000028 0000001E"),
              w => w.remote.MaxValue == 30 && w.remote.ValuePool == 30),
            R("199: the local player's own id shows nothing and changes nothing", w => Apply(199, "0000004D"),
              w => true),
        };

        public static void UnitAppliesByRow()
        {
            foreach (Row row in UnitRows)
                Run(true, world =>
                {
                    world.remote.actionGuard = new PlayerReviveWindow(world.remote);
                    world.hero.actionGuard = new PlayerReviveWindow(world.hero);
                    world.remote.maxHealth = world.remote.Health = 50;
                    world.hero.maxHealth = world.hero.Health = 50;
                    world.remote.ChangeState(Player.IdleState);
                    world.hero.ChangeState(Player.IdleState);
                    row.act(world);
                    Assert.True(row.check(world), row.name);
                });
            Run(false, world =>
            {
                world.remote.Health = 0;
                Apply(125, "00000009 0001");
                Assert.Equal(0, world.remote.Health, "125 outside a level changes nothing");
            });
        }

        // 125 for the local player: his view is level behind his heading again, his focus gone
        // and his skill buttons take the bar anew; another player's focus goes too.
        public static void ComingBackIntoPlayLooksAhead()
        {
            Run(true, world =>
            {
                var eye = new GameObject("Eye");
                eye.AddComponent<Camera>();
                eye.tag = "MainCamera";
                var view = eye.AddComponent<FollowCamera>();
                var button = new GameObject("SkillA").AddComponent<SkillHudButtonA>();
                SkillHudButtonA previousButton = SkillHudButtonA.instance;
                try
                {
                    world.hero.transform.rotation = Quaternion.Euler(0f, 30f, 0f);
                    view.pitch = 40f;
                    view.yaw = 120f;
                    UserStateHUD.Instance.SetCurrentTarget(world.remote);
                    world.hero.target = world.remote;
                    SkillHudButtonA.instance = button;
                    button.player = world.hero;
                    button.skill = new ActiveSkill();
                    button.refreshing = false;
                    world.remote.target = world.hero;
                    Apply(125, "0000004D 0001");
                    Assert.True(view.pitch == 0f && Mathf.Abs(Mathf.DeltaAngle(view.yaw, 30f)) < 0.01f, "level behind his heading: " + view.pitch + " " + view.yaw);
                    Assert.True(world.hero.target == null && UserStateHUD.Instance.CurrentTarget == UserStateHUD.Instance.NoTarget, "no focus");
                    Assert.True(button.skill == null && button.player == null && button.refreshing, "the skill button takes the bar anew");
                    Assert.True(world.remote.target == world.hero, "another player's focus is its own business");
                    Apply(125, "00000009 0001");
                    Assert.True(world.remote.target == null, "and goes when it comes back");
                }
                finally
                {
                    SkillHudButtonA.instance = previousButton;
                    UserStateHUD.Instance.ClearCurrentTarget();
                    TarneEngine.Object.DestroyImmediate(button.gameObject);
                    TarneEngine.Object.DestroyImmediate(eye);
                }
            });
        }

        // 156 from each side: the local rescuer kneels with his prompt, an onlooker sees the rescuer
        // kneel and stand, and the rescued player's countdown waits and then reports his rescue.
        // 152 shares another player's quests: his log holds them and the local log takes what it
        // can; 153 records his completed ones.
        public static void QuestsOfAnotherPlayer()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                PlayerData kept = app.playerData;
                app.playerData = new PlayerData();
                world.remote.data = new PlayerData();
                QuestManager.Instance.Clear();
                QuestManager.Instance.Add(new Quest { id = 1, chainId = 5, kind = 1, chained = 1 });
                try
                {
                    Apply(152, "00000009 01 0001");
                    Assert.True(world.remote.data.questLog.IsActive(1), "his log holds the shared quest");
                    Assert.True(app.playerData.questLog.IsActive(1), "the local log took it");
                    Apply(153, "00000009 01 0001");
                    Assert.True(world.remote.data.questLog.IsCompleted(1), "his completed quest");
                    Apply(153, "00000063 01 0002");
                    Assert.True(!world.remote.data.questLog.IsCompleted(2), "an unknown player changes nothing");
                }
                finally
                {
                    app.playerData = kept;
                    QuestManager.Instance.Clear();
                }
            });
        }

        public static void RescueStatesFromEachSide()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                UserStateHUD hud = UserStateHUD.Instance;
                HudMessageQueue queue = hud.MessageQueue;
                while (queue.Dequeue() != null)
                {
                }
                world.hero.actionGuard = new PlayerReviveWindow(world.hero);
                Apply(156, "0000004D 00000009 00");
                Assert.True(world.hero.state == Player.RescueState && world.hero.rescueTimer.IsRunning
                            && hud.ActivePrompt == UserStateHUD.RescuePrompt, "the rescuer kneels with his prompt");
                world.hero.state.Execute(world.hero, 0.1f);
                Assert.True(world.hero.state == Player.RescueState, "kneeling while his rescue time runs");
                Apply(156, "0000004D 00000009 01");
                Assert.True(hud.ActivePrompt == null && queue.Dequeue() != null, "interrupted: the prompt goes, the notice comes");

                byte area = app.playerData.currentArea;
                world.remote.teamA = area;
                world.remote.teamB = app.GetWorldState().LevelId;
                Apply(156, "00000009 00000063 00");
                Assert.True(world.remote.state == Player.RescueState, "another player's rescue: its figure kneels");
                world.remote.rescueTimer.Start(0f, true);
                world.remote.state.Execute(world.remote, 0.1f);
                Assert.True(world.remote.state == Player.RescueState, "its own timer does not stand it up: the server does");
                Apply(156, "00000009 00000063 02");
                Assert.True(world.remote.state == Player.IdleState, "and stands when it completes");
                world.remote.teamA = (byte)(area + 1);
                Apply(156, "00000009 00000063 00");
                Assert.True(world.remote.state == Player.IdleState, "a rescuer elsewhere is left alone");

                world.hero.ChangeState(Player.IdleState);
                world.hero.actionGuard.Open();
                CooldownTimer countdown = world.hero.actionGuard.timer;
                Apply(156, "00000009 0000004D 00");
                Assert.True(!countdown.counting && world.hero.rescuedTimer.IsRunning, "rescued: the countdown waits");
                Apply(156, "00000009 0000004D 01");
                Assert.True(countdown.counting && !world.hero.rescuedTimer.IsRunning, "interrupted: it runs on");
                RecordingConnection connection = RecordingConnection.Install(true);
                try
                {
                    world.hero.RescueValue = 0.375f;
                    Apply(156, "00000009 0000004D 02");
                    var ratio = connection.sent.Count == 1 ? connection.sent[0] as ReviveRatioRequest : null;
                    Assert.True(ratio != null && RecordingConnection.Describe(ratio).Contains("37"), "completed: 157 with the rescue value in hundredths");
                }
                finally
                {
                    RecordingConnection.Uninstall();
                    hud.ClearActivePrompt();
                }
            });
        }

        // 104 copies the host's level value into a level whose scene asks for it; 160 takes the
        // session's chain and tracks it when a held quest is of it; 142 reports a quest event; 185
        // opens the chest of that id.
        public static void WorldValuesAndChests()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                LevelContext context = app.levelContext;
                Apply(104, "01 0007 0000 0000 0000 0000 00 00 00");
                Assert.Equal((short)0, context.levelValue, "a scene without the object keeps its value");
                var holder = new GameObject(LevelValueResponse.ObjectName);
                try
                {
                    Apply(104, "01 0007 0000 0000 0000 0000 00 00 00");
                    Assert.Equal((short)7, context.levelValue, "the host's value");
                }
                finally
                {
                    TarneEngine.Object.DestroyImmediate(holder);
                }

                CharacterRecord record = app.playerData.record;
                QuestLog log = app.playerData.questLog;
                short tracked = record.trackedChain;
                short shared = GameFlags.Instance.sharedChain;
                var held = new QuestState { quest = new Quest { chainId = 42 } };
                try
                {
                    Apply(160, "0029");
                    Assert.True(GameFlags.Instance.sharedChain == 41 && record.trackedChain == tracked, "a chain no held quest is of: shared, not tracked");
                    log.active.Add(held);
                    Apply(160, "002A");
                    Assert.Equal((short)42, record.trackedChain, "a held quest's chain is tracked");
                }
                finally
                {
                    log.active.Remove(held);
                    record.trackedChain = tracked;
                    GameFlags.Instance.sharedChain = shared;
                }

                // 142 reports the value of its quest event entry to the local log; an unknown
                // entry is logged and reports nothing.
                var report = new QuestState { quest = new ReportQuest(33) { kind = 6 }, questId = 33, status = QuestState.kAccepted };
                var counter = new QuestState.Conter("report", 1, QuestState.Conter.kReportKind, 0, 1);
                report.counters.Add(1, counter);
                Dictionary<int, short> events = GameConfig.Instance.questEvents;
                const int eventId = 9001;
                try
                {
                    log.active.Add(report);
                    events[eventId] = 33;
                    world.log.Clear();
                    Apply(142, "00002328");
                    Assert.True(counter.current == 0 && world.log.Exists(l => l.Contains("quest event 9000")), "an unknown entry: logged, nothing reported");
                    Apply(142, "00002329");
                    Assert.True(counter.IsFull && report.status == QuestState.kMet, "the entry's value reported: the quest met");
                }
                finally
                {
                    log.active.Remove(report);
                    events.Remove(eventId);
                    record.trackedChain = tracked;
                }

                var box = new GameObject("Chest_remote");
                box.tag = TagNames.chest;
                var chest = box.AddComponent<TreasureChest>();
                try
                {
                    chest.chestId = 7;
                    Apply(185, "0008");
                    Assert.True(!chest.Opened, "another id leaves it shut");
                    Apply(185, "0007");
                    Assert.True(chest.Opened, "opened as on the other device");
                }
                finally
                {
                    TarneEngine.Object.DestroyImmediate(box);
                }
            });
        }

        // 182 slows an enemy for its duration, its strength less 256 the percent; a duration of 0
        // is refused; when the slow runs out the authority says so (183). 192 puts another player's
        // effect on the local player alone, by its buff record, and a slow asks for marker 8.
        public static void TimedEffectsOnUnits()
        {
            EnemyFixture.With(() => Run(true, world =>
            {
                WorldState state = GameApp.Instance.GetWorldState();
                state.CreateSceneEnemy(2, 0, 0, 0, 3, 77, new Vector3(1f, 0f, 2f));
                Enemy e = state.GetCurrentSceneEntry(2, 0);
                RecordingConnection connection = RecordingConnection.Install(true);
                int mode = GameApp.Instance.netSession.playMode;
                try
                {
                    GameApp.Instance.netSession.playMode = 0;
                    e.isActive = true;
                    e.isAuthority = true;
                    e.baseRunSpeed = 10f;
                    Apply(182, "02 00 0005 0000 E2");
                    Assert.True(e.timedEffects.Count == 0 && world.log.Exists(line => line.Contains("duration 0")), "no duration: refused, logged");
                    Apply(182, "02 00 0005 0032 E2");
                    Assert.True(e.timedEffects.Count == 1 && e.timedEffects[0].modifierAmount == -30f && e.timedEffects[0].duration == 5f, "-30 % for 5 s");
                    e.UpdateStatusEffects();
                    Assert.True(Mathf.Abs(e.runSpeed - 7f) < 0.001f && e.slowEffectShown, "the enemy runs at 70 % and shows it");
                    e.timedEffects[0].duration = 0.05f;
                    HostClock.Frames(2, 0.1f);
                    e.UpdateStatusEffects();
                    Assert.True(e.runSpeed == 10f && !e.slowEffectShown && e.timedEffects.Count == 0, "run out: full speed again");
                    var ended = connection.sent.Count == 1 ? connection.sent[0] as Message183 : null;
                    Assert.True(ended != null, "and the authority reports the slow's end");
                    Apply(182, "02 00 0005 0032 00");
                    e.UpdateStatusEffects();
                    Assert.Equal(0f, e.runSpeed, "strength 0 is -256 %: the enemy stops, it does not walk backwards");

                    connection.sent.Clear();
                    Apply(192, "00000009 0006 0000 0032 01 13 FFE2");
                    Assert.True(!world.hero.skillSet.timedEffects.Exists(t => t.id == 6) && connection.sent.Count == 0, "another player's id: nothing");
                    Apply(192, "0000004D 0006 01F4 0032 01 13 FFE2");
                    Assert.True(!world.hero.skillSet.timedEffects.Exists(t => t.id == 6) && world.log.Exists(line => line.Contains("no buff record")), "no buff record: refused, logged");
                    bool fixture = !GameConfig.Instance.buffs.ContainsKey(1);
                    if (fixture)
                        GameConfig.Instance.buffs[1] = new BuffConfig { id = 1, name = "slow" };
                    Apply(192, "0000004D 0006 0000 0032 01 13 FFE2");
                    if (fixture)
                        GameConfig.Instance.buffs.Remove(1);
                    TimedEffect put = world.hero.skillSet.timedEffects.Find(t => t.id == 6);
                    Assert.True(put != null && put.modifierKind == 19 && put.modifierAmount == -30f && put.duration == 5f, "the local player's effect");
                    var marker = connection.sent.Count == 1 ? connection.sent[0] as UnitMarkerRequest : null;
                    Assert.True(marker != null && RecordingConnection.Describe(marker).Contains("8"), "a slow asks for marker 8");
                    world.hero.skillSet.timedEffects.Remove(put);
                }
                finally
                {
                    GameApp.Instance.netSession.playMode = mode;
                    RecordingConnection.Uninstall();
                    state.cities.Clear();
                }
            }), EnemyFixture.Record(77));
        }

        static string Join(int id, int city, int scene)
        {
            return id.ToString("X8") + " 02 4A6F 09 " + city.ToString("X2") + scene.ToString("X2") + " 00 00000064 000000C8 00000032 00000064 00000000"
                + " 00 01 0005 0301 0000 0000 0000 000000 01";
        }

        // In a versus mode a joining player's figure is readied for the round and wears its grade
        // tier's insignia on its shoulder, once.
        public static void AVersusJoinWearsItsGradeTier()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                int mode = app.netSession.playMode;
                try
                {
                    app.netSession.playMode = 3;
                    Apply(132, Join(11, 1, 2));
                    var figure = app.GetWorldState().FindUnitById(11) as RemotePlayer;
                    Transform mount = figure == null || figure.transform == null ? null : figure.transform.Find(GameLiterals.Hero.GradeMount);
                    Assert.True(mount != null && mount.childCount == 1 && mount.GetChild(0).name == GameLiterals.Hero.GradeModelName
                                && mount.GetChild(0).Find("Bar2") != null && mount.GetChild(0).Find("Bar3") == null, "grade 9: the insignia of tier 2");
                    figure.SetGrade((byte)20);
                    figure.AttachGradeModel();
                    Assert.True(mount.childCount == 1 && mount.GetChild(0).Find("Bar3") == null, "attached once: a later tier changes nothing");
                }
                finally
                {
                    app.netSession.playMode = mode;
                    foreach (Player p in app.GetWorldState().players)
                        if (p != world.remote && p.gameObject != null)
                            TarneEngine.Object.DestroyImmediate(p.gameObject);
                }
            });
        }

        public static void AJoiningPlayerGetsAFigureWhereItIs()
        {
            Run(true, world =>
            {
                GameApp app = GameApp.Instance;
                byte area = app.playerData.currentArea;
                byte level = app.GetWorldState().LevelId;
                try
                {
                    app.playerData.currentArea = 1;
                    app.GetWorldState().LevelId = 2;
                    Apply(132, Join(11, 1, 2));
                    var here = app.GetWorldState().FindUnitById(11) as RemotePlayer;
                    Assert.True(here != null, "listed");
                    Assert.True(here.data.record.name == "Jo" && here.GradeTier == 2 && here.data.record.level == 5, "its name, grade and look");
                    Assert.True(here.Health == 100 && here.MaxHealth == 200 && here.ValuePool == 50 && here.MaxValue == 100, "its vitals");
                    Assert.True(here.gameObject != null && here.gameObject.activeSelf && here.gameObject.name == "11", "shown, named by its id");
                    Assert.True(here.items.Count == 4 && here.items[0] != null && here.items[0].Grade == 1, "its weapons");

                    Apply(132, Join(12, 1, 3));
                    var away = app.GetWorldState().FindUnitById(12) as RemotePlayer;
                    Assert.True(away != null && !away.gameObject.activeSelf, "elsewhere: listed, hidden");
                    Assert.Equal(0, away.items.Count, "and without a loadout");

                    Apply(132, Join(11, 1, 2));
                    Assert.Equal(3, app.GetWorldState().players.Count, "a repeated join makes no second figure");

                    away.ChangeState(Player.DeadState);
                    Apply(135, "0000000C 01 02 00 0501 0000 0000 0000");
                    Assert.True(away.gameObject.activeSelf && away.items.Count == 4 && away.items[0] != null, "moved here: shown with its weapon");
                    Assert.True(away.state == Player.IdleState, "defeated elsewhere, it stands here");
                    Apply(135, "0000000C 01 02 00 0000 0000 0000 0000");
                    Assert.True(!away.gameObject.activeSelf, "here without any weapon: hidden");

                    List<string> progress = AchievementRecorder.Run(
                        () => Apply(101, "02 " + Join(13, 1, 2) + " " + Join(HeroId, 1, 2) + " 96 01 02 32 0005 FFFA"),
                        PlayerJoinResponse.kUnitCountAchievement);
                    Assert.True(app.GetWorldState().FindUnitById(13) is RemotePlayer, "a roster's player gets its figure");
                    Assert.True(app.GetWorldState().FindUnitById(HeroId) == null, "the local player's own entry makes none");
                    LevelContext context = app.levelContext;
                    Assert.Equal("1.50 1 2 0.50, 5 -6", context.sessionSettings + ", " + context.sessionLimits, "the session's settings kept on the level");
                    Assert.True(context.experienceRate == 1.5f && context.goldRate == 0.5f, "its rates in effect");
                    Assert.Equal("17 3 4 0", string.Join("|", progress.ToArray()), "the world's units counted for achievement 17");
                    Apply(101, "00 00 00 00 00 0000 0000");
                    Assert.True(context.experienceRate == 1f && context.goldRate == 1f, "rates of 0 leave the plain gains");

                    Apply(200, "0000000B");
                    Assert.True(here.state == Player.ProtectedState, "200 puts the figure down");
                    here.downTime = Time.time - 5f;
                    Apply(200, "0000000B");
                    Assert.True(Time.time - here.downTime > 4f, "a second 200 while it goes down does not start its fall again");
                }
                finally
                {
                    foreach (Player p in app.GetWorldState().players)
                        if (p != world.remote && p.gameObject != null)
                            TarneEngine.Object.DestroyImmediate(p.gameObject);
                    app.playerData.currentArea = area;
                    app.GetWorldState().LevelId = level;
                }
            });
        }
    }
}
