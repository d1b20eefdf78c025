using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Table 42 through the record store: the content's demo class layout, and both loaders over
    // one fixture table with rows out of range.
    public static class SkillTreeTableTests
    {
        const int kDemoClass = 4;

        static void WithTable(PackedRecordTable table, System.Action body)
        {
            RecordTableStore store = RecordTableStore.Instance;
            PackedRecordTable before = store.tables[SkillTree.kLayoutTable];
            store.tables[SkillTree.kLayoutTable] = table;
            try
            {
                body();
            }
            finally
            {
                store.tables[SkillTree.kLayoutTable] = before;
            }
        }

        public static void TheDemoClassHasItsSummonsAndRaises()
        {
            SaveFixture.LoadTables(SkillTree.kLayoutTable, GameConfig.SkillTable);
            GameConfig.Instance.skills.Clear();
            GameConfig.Instance.LoadSkills();
            var tree = new SkillTree(null);
            tree.LoadFor(new CharacterRecord { job = kDemoClass });
            var places = new[] {
                new { tier = -1, column = 0, option = 0, id = 1 },
                new { tier = 0, column = 0, option = 0, id = 1020 },
                new { tier = 0, column = 0, option = 1, id = 1021 },
                new { tier = 0, column = 1, option = 0, id = 1022 },
                new { tier = 0, column = 1, option = 1, id = 1060 },
                new { tier = 0, column = 2, option = 0, id = 1055 },
                new { tier = 0, column = 2, option = 1, id = 1035 },
                new { tier = 1, column = 0, option = 0, id = 1042 },
                new { tier = 1, column = 0, option = 1, id = 1046 },
                new { tier = 1, column = 1, option = 1, id = 1023 },
                new { tier = 1, column = 2, option = 0, id = 1068 },
                new { tier = 2, column = 0, option = 2, id = 1088 },
            };
            foreach (var p in places)
            {
                short id = tree.GetSkillId(p.tier, p.column, p.option);
                Assert.Equal((short)p.id, id, "tier " + p.tier + " column " + p.column + " option " + p.option);
                Assert.True(GameConfig.Instance.skills.ContainsKey(SkillConfig.Key(id, 1)), id + " has a first level");
            }
            SkillConfig trap = GameConfig.Instance.skills[SkillConfig.Key(1022, 1)];
            Assert.True(PlayerUi.Make(trap) is SummonSkill && ((SummonSkill)PlayerUi.Make(trap)).slot == 0, "the trap is a summon skill for button A");
            Assert.Equal(2, ((SummonSkill)PlayerUi.Make(trap)).unitKind, "of kind 2");
            // Tier 1's mender is the support summon a drone's owner can learn beside it (the two
            // drones share tier 0's first place), with a HUD button of its own.
            var mender = PlayerUi.Make(GameConfig.Instance.skills[SkillConfig.Key(1023, 1)]) as SummonSkill;
            Assert.True(mender != null && mender.unitKind == 1 && mender.slot == 0, "the field mender is a kind-1 summon skill with a HUD button");
            // Learned in the tree's order, each of the three has its own button: Summon the first
            // summon skill, A and B the two with a button slot.
            var bar = new PlayerUi();
            foreach (short id in new short[] { 1020, 1022, 1023 })
                bar.AddSkill(id, 1);
            Assert.Equal((short)1020, bar.FindByEffectCode(PlayerUi.kSummonEffectCode).skillId, "Summon places the drone");
            Assert.Equal((short)1022, bar.FindButtonSkill(0).skillId, "A the trap");
            Assert.Equal((short)1023, bar.FindButtonSkill(1).skillId, "B the mender");
            Assert.True(PlayerUi.Make(GameConfig.Instance.skills[SkillConfig.Key(1035, 3)]) is PassiveSkill, "the health raise is passive");
        }

        // Each class the table lays out loads its own icon atlas, and that atlas draws every skill
        // its tree can show (the prefab's own sprite would otherwise stand for all of them).
        public static void EveryClassHasAnIconForEachSkillOfItsTree()
        {
            SaveFixture.LoadTables(SkillTree.kLayoutTable);
            var tree = new SkillTree(null);
            for (int job = 1; job <= 4; ++job)
            {
                tree.LoadFor(new CharacterRecord { job = job });
                UiAtlas atlas = SkillTree.skillIconAtlas;
                Assert.True(atlas != null, "class " + job + " has an icon atlas");
                int shown = 0;
                foreach (short id in SkillTree.skillIdTable)
                {
                    if (id == 0)
                        continue;
                    ++shown;
                    Assert.True(atlas.GetSprite(SkillNode.IconName(id)) != null, "class " + job + " draws skill " + id);
                }
                Assert.True(shown > 0, "class " + job + " lays out skills");
            }
            tree.LoadFor(new CharacterRecord { job = 9 });
            Assert.True(SkillTree.skillIconAtlas == null, "a class without a layout has no atlas");
        }

        // Tier 2's second place holds Searing Rounds in its third option: its hits hand the foe
        // they hit a burn that fills the fire counter to the full tint for a few seconds.
        public static void SearingRoundsBurnsTheFoeItHitsToTheFullFireTint()
        {
            SaveFixture.LoadTables(SkillTree.kLayoutTable, GameConfig.SkillTable, GameConfig.BuffTable);
            GameConfig.Instance.skills.Clear();
            GameConfig.Instance.LoadSkills();
            GameConfig.Instance.buffs.Clear();
            GameConfig.Instance.LoadBuffs();
            var tree = new SkillTree(null);
            tree.LoadFor(new CharacterRecord { job = kDemoClass });
            Assert.Equal((short)1111, tree.GetSkillId(2, 1, 2), "tier 2, second place, third option");
            SkillConfig row = GameConfig.Instance.skills[SkillConfig.Key(1111, 1)];
            Assert.True(row.values[0] == 3 && row.extraValue == 3, "a skill that hands its effect to the unit it hits");
            var burn = new TimedEffect((short)row.values[1]);
            var foe = new Enemy();
            burn.Activate(foe);
            Assert.Equal(10, foe.statusEffects.elementBonus[0], "the fire counter full");
            Assert.True(GameUnit.TintOf(foe.statusEffects.elementBonus).Equals(GameUnit.TintOf(new[] { 10, 0, 0 })) && burn.duration > 0f,
                        "the full fire tint, for a while");
        }

        // The first levels of the mender's blast and the trap's burst, learned, set what the two
        // summons read at spawn: a blast of 6 m switched on (1 % of the record read back as a whole
        // 1, not truncated to 0), a burst of 20 % within 8 m.
        public static void TheBlastAndTheBurstTakeTheirLearnedValues()
        {
            SaveFixture.LoadTables(GameConfig.SkillTable);
            GameConfig.Instance.skills.Clear();
            GameConfig.Instance.LoadSkills();
            LocalHero hero = SkillFixture.Hero();
            hero.skillBar.AddSkill(1068, 1);
            hero.skillBar.AddSkill(1088, 1);
            var support = new SupportSummon { isLocal = true };
            support.SetOwner(hero);
            support.EnterSpawnState();
            Assert.Equal("1 6", support.blastEnabled + " " + support.blastRadius, "the blast on, within 6 m");
            var trap = new TrapSummon { isLocal = true };
            trap.SetOwner(hero);
            trap.EnterSpawnState();
            Assert.Equal("20 8", trap.burstPercent + " " + trap.burstRadius, "a burst of 20 % within 8 m");
        }

        // The tree's weapon skill is one of the skill set's: learned, it waits for its owner's hits,
        // and the enemy one of them meets carries its slow; another player's hit gives nothing.
        public static void TheTreesWeaponSkillChillsTheEnemyItsOwnersHitMeets()
        {
            HostClock.WarmUp();
            SaveFixture.LoadTables(GameConfig.SkillTable, GameConfig.BuffTable);
            GameConfig.Instance.skills.Clear();
            GameConfig.Instance.LoadSkills();
            GameConfig.Instance.buffs.Clear();
            GameConfig.Instance.LoadBuffs();
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero previous = world.LocalPlayer;
            LocalHero hero = SkillFixture.Hero();
            world.LocalPlayer = hero;
            try
            {
                hero.skillBar.AddSkill(1060, 1);
                Assert.True(hero.skillSet.triggeredSkills.Count == 1 && hero.skillSet.triggeredSkills[0] is TriggeredSkillKind1,
                            "a kind-1 skill of the skill set");
                var enemy = new Enemy();
                PlayerSkillSet.OnUnitHitByUser(enemy, GameFlags.Instance.playerId + 1, false, 1, null);
                Assert.Equal(0, enemy.timedEffects.Count, "another player's hit");
                PlayerSkillSet.OnUnitHitByUser(enemy, GameFlags.Instance.playerId, false, 1, null);
                Assert.True(enemy.timedEffects.Count == 1 && enemy.timedEffects[0].modifierKind == 19 && enemy.timedEffects[0].modifierAmount < 0f,
                            "the owner's hit slows the enemy");
                Assert.Equal(0, hero.skillSet.timedEffects.Count, "and not the owner");
                HitsOnAnotherPlayerAnswerTheOwnersOnly(hero);
            }
            finally
            {
                world.LocalPlayer = previous;
            }
        }

        // Online, the server's reply to a hit on another player (115) fires the skill for the
        // owner's hits only, and the player is sent its slow (192).
        static void HitsOnAnotherPlayerAnswerTheOwnersOnly(LocalHero hero)
        {
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            LevelContext level = app.levelContext;
            var other = new RemotePlayer { playerId = GameFlags.Instance.playerId + 5, maxHealth = 300 };
            world.players.Add(other);
            app.levelContext = new LevelContext();
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                foreach (int attacker in new[] { other.playerId + 1, GameFlags.Instance.playerId })
                {
                    HostClock.Frames(40, 0.1f);
                    new UnitDamageResponse { attackerId = attacker, targetId = other.playerId, health = 200, silent = true }.Handle();
                }
                Assert.Equal(1, connection.sent.Count, "one effect sent, for the owner's hit");
                Assert.True(RecordingConnection.Describe(connection.sent[0]).StartsWith("192 valueA=" + other.playerId + " "), "to the player hit");
            }
            finally
            {
                RecordingConnection.Uninstall();
                app.levelContext = level;
                world.players.Remove(other);
            }
        }

        public static void BothLoadersReadOneLayoutAndSkipBadRows()
        {
            PackedRecordTable table = SkillLayoutFixture.Table(
                new[] { kDemoClass, 0, 255, 1, 0, 7 },
                new[] { kDemoClass, 0, 0, 1, 2, 1020 },
                new[] { kDemoClass, 0, 2, 3, 1, 1068 },
                new[] { kDemoClass, 0, 5, 1, 0, 9999 },
                new[] { kDemoClass + 1, 0, 0, 1, 0, 8888 });
            WithTable(table, () => {
                var owner = new PlayerData();
                owner.record.job = kDemoClass;
                System.Collections.Generic.List<string> lines = LogLines.While(() => owner.skillTree.LoadLocal());
                Assert.Equal(1, LogLines.Count(lines, "SkillTree: table 42 row 3 out of range"), "the bad row named");
                short[,,] local = (short[,,])SkillTree.skillIdTable.Clone();
                short basic = owner.skillTree.basicSkillId;
                var other = new SkillTree(null);
                other.LoadFor(new CharacterRecord { job = kDemoClass });
                Assert.Equal(basic, other.basicSkillId, "the same basic skill");
                for (int t = 0; t < 4; ++t)
                    for (int c = 0; c < 4; ++c)
                        for (int o = 0; o < 3; ++o)
                            Assert.Equal(local[t, c, o], SkillTree.skillIdTable[t, c, o], "place " + t + "/" + c + "/" + o);
                Assert.Equal((short)1068, other.GetSkillId(2, 2, 1), "column + 1 and option");
                Assert.Equal((short)0, other.GetSkillId(0, 0, 0), "another class's row is not read");
            });
        }
    }
}
