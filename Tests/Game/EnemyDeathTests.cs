using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Death: the body falls onto the slope and lies along it, rolls its drops (with the effects
    // off too), and is removed 3 s after landing once its clip has played, then despawned; the
    // kill's experience by killer, party size and match, with the factors' single precision.
    public static class EnemyDeathTests
    {
        static Enemy Body(Vector3 at)
        {
            var e = EnemyFixture.Spawned<Enemy>(at, Vector3.zero);
            var rig = SceneObjects.Keep((GameObject)Object.Instantiate(Resources.Load("Rigs/Charger")));
            rig.transform.position = at;
            e.Bind(rig);
            e.animation = rig.GetComponent<Animation>();
            e.ApplySkin();
            return e;
        }

        static float FramesUntil(Enemy e, System.Func<bool> done, float seconds)
        {
            float start = Time.time;
            while (!done() && Time.time - start < seconds)
            {
                EngineHost.RunFrame(0.1f);
                e.UpdateFrame(0.1f);
            }
            return Time.time - start;
        }

        public static void TheBodyLiesOnTheSlopeDropsAndIsRemovedAfterItsClip()
        {
            PlayerProfile profile = GameApp.Instance.profile;
            bool effects = profile.switch4;
            profile.switch4 = false;
            GameConfig.Instance.drops[3] = new DropConfig { id = 3 };
            if (GameApp.Instance.DropGenerator == null)
                GameApp.Instance.CreateDropGenerator();
            try
            {
                SceneObjects.Run(() => EnemyFixture.With(() => {
                    GameObject ground = SceneObjects.Make("Slope", Vector3.zero);
                    ground.layer = LayerNumbers.groundLayer;
                    ground.transform.rotation = Quaternion.Euler(20f, 0f, 0f);
                    ground.AddComponent<BoxCollider>().size = new Vector3(20f, 0.1f, 20f);
                    Enemy e = Body(new Vector3(0f, 4f, 0f));
                    e.Health = 0;
                    e.UpdateFrame(0.1f);
                    Assert.True(e.state == Enemy.DeadState && e.gameObject.layer == LayerNumbers.layer15, "dead, on the dead-body layer");
                    FramesUntil(e, () => e.corpseLanded, 2f);
                    Vector3 normal = ground.transform.up;
                    Assert.Near(normal, e.transform.up, 0.01f, "it lies along the slope");
                    bool dropped = false;
                    foreach (string line in FlowLog.Recent)
                        dropped |= line.StartsWith("drops: enemy_test kind ");
                    Assert.True(dropped, "drops with the effects off");
                    // The test host does not advance clips: the test sets the death clip's time.
                    AnimationState clip = e.animation[EnemyLiterals.DeathClip];
                    clip.time = 0.5f;
                    float taken = FramesUntil(e, () => e.state == Enemy.RemovedState, 3.5f);
                    Assert.True(e.state == Enemy.DeadState, "3.5 s after landing with the clip unfinished: still there");
                    clip.time = clip.length;
                    e.UpdateFrame(0.1f);
                    Assert.True(e.state == Enemy.RemovedState, "removed once the clip has played");
                    e.Despawn();
                    e.Bind(SceneObjects.Make("Again", Vector3.zero));
                    e.isActive = true;
                    e.Health = 0;
                    e.SetState(Enemy.IdleState);
                    e.UpdateFrame(0.1f);
                    e.corpseLanded = true;
                    e.corpseTimer.Start(3f, false);
                    taken = FramesUntil(e, () => e.state == Enemy.RemovedState, 5f);
                    Assert.True(taken > 2.95f && taken < 3.25f, "no clip to wait for: removed 3 s after landing: " + taken);
                    FramesUntil(e, () => !e.isActive, 4f);
                    Assert.True(e.gameObject == null && e.navAgent == null, "despawned 3 s later");
                }, EnemyFixture.Record(EnemyFixture.kRecord)));
            }
            finally
            {
                profile.switch4 = effects;
                GameConfig.Instance.drops.Remove(3);
            }
        }

        public static void ExperienceByKillerPartyAndMatch()
        {
            var cases = new[] {
                new { killer = true, coop = false, match = false, players = 1, exp = 100, what = "offline" },
                new { killer = true, coop = true, match = false, players = 3, exp = 126, what = "co-op of 3, the killer: 110 x 1.15" },
                new { killer = false, coop = true, match = false, players = 3, exp = 114, what = "co-op of 3, another: 100 x 1.15" },
                new { killer = false, coop = true, match = false, players = 2, exp = 104, what = "1.05 is below 1.05" },
                new { killer = false, coop = true, match = false, players = 4, exp = 139, what = "4 players, another" },
                new { killer = true, coop = true, match = false, players = 2, exp = 115, what = "2 players, the killer" },
                new { killer = true, coop = true, match = false, players = 4, exp = 153, what = "4 players, the killer" },
                new { killer = true, coop = false, match = true, players = 1, exp = 10, what = "a match: a tenth" },
            };
            foreach (var c in cases)
                Assert.Equal(c.exp, Enemy.ExperienceFor(100, c.killer, c.coop, c.match, c.players), c.what);
        }

        public static void AKillRewardsTheHeroAndSaysSo()
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                LocalHero hero = SkillFixture.Hero();
                Enemy e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                e.localPlayer = hero;
                int gold = hero.data.GetGold(), exp = hero.gainedExperience;
                PrefabBatchLoader labels = PrefabBatchLoader.Instance;
                labels.DestroyAll();
                labels.LoadDefault();
                // The labels put themselves back into their pools as they start.
                HostClock.Frames(1, 0.01f);
                try
                {
                    e.AwardKill(true);
                    Assert.Equal((exp + e.expReward) + " " + (gold + e.goldReward), hero.gainedExperience + " " + hero.data.GetGold(), "experience and gold");
                    List<string> lines = FlowLog.Recent;
                    Assert.Equal("enemy enemy_test died: +" + e.expReward + " exp, +" + e.goldReward + " gold", lines[lines.Count - 1], "the flow line");
                    FloatingTextLabel shown = labels.secondaryLabels.Find(l => l != null && l.gameObject.activeSelf);
                    Assert.True(shown != null && shown.label.text.Contains("+" + e.expReward), "the experience floats over the enemy");
                }
                finally
                {
                    labels.DestroyAll();
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        // An online session's rates (101) scale a kill's experience and its gold, truncated.
        public static void ASessionsRatesScaleTheKillsRewards()
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                LocalHero hero = SkillFixture.Hero();
                Enemy e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                e.localPlayer = hero;
                LevelContext kept = e.levelContext;
                var context = new LevelContext { experienceRate = 1.5f, goldRate = 0.5f };
                e.levelContext = context;
                int gold = hero.data.GetGold(), exp = hero.gainedExperience;
                try
                {
                    e.AwardKill(true);
                    Assert.Equal((exp + (int)(e.expReward * 1.5)) + " " + (gold + e.goldReward / 2), hero.gainedExperience + " " + hero.data.GetGold(),
                                 "half again the experience, half the gold");
                }
                finally
                {
                    e.levelContext = kept;
                    PrefabBatchLoader.Instance.DestroyAll();
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        // Offline every kill is the player's: the tally counting the enemy's kind code steps once,
        // a counter of another kind does not.
        public static void AKillStepsTheTallyOfItsKind()
        {
            QuestLog log = GameApp.Instance.playerData.questLog;
            var state = new QuestState { questId = 78, status = QuestState.kAccepted, quest = new TallyQuest(78) { kind = 1 } };
            state.counters[3] = new QuestState.Conter("", 3, 0, 0, 5);
            state.counters[4] = new QuestState.Conter("", 4, 0, 0, 5);
            log.active.Add(state);
            try
            {
                SceneObjects.Run(() => EnemyFixture.With(() => {
                    Enemy e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                    Assert.Equal(3, (int)e.kindCode, "the fixture's kind code");
                    e.Die();
                    e.Die();
                    Assert.Equal("1 0", state.counters[3].current + " " + state.counters[4].current, "one step for the kind killed, once per death");
                }, EnemyFixture.Record(EnemyFixture.kRecord)));
            }
            finally
            {
                log.active.Remove(state);
            }
        }

        // The killer's hooks: the kill skills, a second one for a last hit that counted, and the
        // kill while hasted (30, mode 3 by 1).
        public static void TheKillersHooksTellItsSkillsAndTheHastedKill()
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                var cases = new[] {
                    new { lastHit = true, hasted = true, kills = 1, seconds = 1, lines = "30 3 1 0", what = "a counted last hit while hasted" },
                    new { lastHit = false, hasted = false, kills = 1, seconds = 0, lines = "", what = "a plain kill" },
                };
                foreach (var c in cases)
                {
                    LocalHero hero = SkillFixture.Hero();
                    var kill = new SkillFixture.Counting { id = 51, triggerKind = 5 };
                    var second = new SkillFixture.Counting { id = 52, triggerKind = 6 };
                    hero.skillSet.AddSkill(kill);
                    hero.skillSet.AddSkill(second);
                    hero.hasteActive = c.hasted;
                    Enemy e = EnemyFixture.Spawned<Enemy>(Vector3.zero, Vector3.zero);
                    e.localPlayer = hero;
                    e.lastHitFlag = c.lastHit;
                    List<string> lines = AchievementRecorder.Run(() => e.Die(), 30);
                    Assert.Equal(c.kills + " " + c.seconds + " " + c.lines, kill.activations.Count + " " + second.activations.Count + " " + string.Join("|", lines.ToArray()),
                                 c.what);
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        // Each mode-3 request of the kill table counts 1.
        public static void TheKillTableCountsOneInItsModeThreeRequests()
        {
            int[] ids = { 5, 12, 13, 23, 25, 27, 28, 29, 37, 38 };
            var cases = new[] {
                new { kind = 6, type = 0, element = 0, lines = "23 3 1 0|25 3 1 0|28 3 1 0|13 3 1 0|29 1 0 0|38 0 0 0|38 3 1 0", what = "a kind-6 kill" },
                new { kind = 9, type = 0, element = 0, lines = "25 3 1 0|28 3 1 0|37 3 1 0|12 3 1 0|29 1 0 0|38 0 0 0|38 3 1 0", what = "a kind-9 kill" },
                new { kind = 0, type = 4, element = 4, lines = "29 0 0 0|29 3 1 0|38 0 0 0|38 3 1 0", what = "an element-4 tick" },
                new { kind = 0, type = 1, element = 0, lines = "27 3 1 0|29 1 0 0|38 0 0 0|38 3 1 0", what = "damage type 1" },
            };
            var e = new Enemy();
            foreach (var c in cases)
            {
                List<string> lines = AchievementRecorder.Run(() => e.ReportKillAchievements(c.kind, c.type, c.element), ids);
                Assert.Equal(c.lines, string.Join("|", lines.ToArray()), c.what);
            }
        }

        // A killing hit in the kind's bonus state counts for 5 although the death has left that
        // state before the kill is reported; the same hit out of it does not.
        public static void AKillInTheBonusStateCountsThoughTheDeathLeftIt()
        {
            SceneObjects.Run(() => EnemyFixture.With(() => {
                foreach (bool leaping in new[] { true, false })
                {
                    var e = EnemyFixture.Spawned<BerserkerEnemy>(Vector3.zero, Vector3.zero);
                    e.maxHealth = e.Health = 50;
                    if (leaping)
                        e.StartLeap();
                    List<string> lines = AchievementRecorder.Run(
                        () => e.ReceiveHit(new HitReport { Amount = 150, AttackerValue = 1, attackerLevelB = 1 }), 5);
                    Assert.Equal(leaping ? "5 3 1 0" : "", string.Join("|", lines.ToArray()), leaping ? "killed in its leap" : "killed standing");
                    Assert.True(e.state == Enemy.DeadState, "dead either way");
                }
            }, EnemyFixture.Record(EnemyFixture.kRecord)));
        }

        // The decal fades in over 0.1 s, stays, fades out over 0.3 s and is gone.
        public static void TheBloodDecalFadesInAndOutAndGoes()
        {
            var alphas = new[] {
                new { t = 0.05f, alpha = 0.5f }, new { t = 0.1f, alpha = 1f }, new { t = 8.1f, alpha = 1f },
                new { t = 8.25f, alpha = 0.5f }, new { t = 8.5f, alpha = 0f },
            };
            foreach (var a in alphas)
                Assert.Near(a.alpha, EffectFade.AlphaAt(a.t, 0.1f, 8f, 0.3f), 1e-4f, "alpha at " + a.t + " s");
            PlayerProfile profile = GameApp.Instance.profile;
            bool effects = profile.switch4;
            profile.switch4 = true;
            try
            {
                SceneObjects.Run(() => EnemyFixture.With(() => {
                    Enemy e = EnemyFixture.Spawned<Enemy>(new Vector3(2f, 0f, 3f), Vector3.zero);
                    e.groundHeight = 0f;
                    e.SpawnBloodDecal(Vector3.up);
                    var fade = Object.FindObjectOfType(typeof(EffectFade)) as EffectFade;
                    Assert.True(fade != null && fade.running && fade.fadeIn == 0.1f && fade.fadeOut == 0.3f && fade.destroyAtEnd, "the decal's fade begun: 0.1, 0.3, gone at its end");
                    Assert.Near(new Vector3(2f, 0.1f, 3f), fade.transform.position, 1e-4f, "on the ground under the enemy");
                    HostClock.Frames(90, 0.1f);
                    Assert.True(fade == null, "gone once faded");
                }, EnemyFixture.Record(EnemyFixture.kRecord)));
            }
            finally
            {
                profile.switch4 = effects;
            }
        }

        public static void TheRootSearchStopsBelowTheTaggedParent()
        {
            SceneObjects.Run(() => {
                GameObject root = SceneObjects.Make("Root");
                root.tag = EnemyLiterals.RootTag;
                GameObject body = SceneObjects.Make("Body");
                body.transform.parent = root.transform;
                GameObject hand = SceneObjects.Make("Hand");
                hand.transform.parent = body.transform;
                Assert.True(Enemy.FindRootObject(hand) == body, "below the tagged parent");
                root.tag = "Untagged";
                Assert.True(Enemy.FindRootObject(hand) == root, "without one: the top");
            });
        }
    }
}
