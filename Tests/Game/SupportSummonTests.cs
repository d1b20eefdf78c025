using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Summon kind 1: the heal of an allied hero nearby, the abilities a value of 0 keeps off, the
    // one-frame spawn, the blast's damage and its targets offline, the remote parameters' bounds,
    // and in versus play the area record and the blast sent to the opponents and their summons.
    public static class SupportSummonTests
    {
        static SupportSummon Placed(WeaponRange range, Vector3 at)
        {
            var unit = new SupportSummon { isLocal = true, maxHealth = 100 };
            unit.Health = 100;
            unit.Bind(range.Make("Support", at));
            unit.levelContext = range.context;
            unit.SetOwner(range.hero);
            unit.SetState(SummonedUnit.SpawnState);
            return unit;
        }

        public static void BlastDamageIsThreePercentWithinOneAndTwoHundred()
        {
            var cases = new[] { new[] { 1000, 500, 45 }, new[] { 10000, 0, 200 }, new[] { 20, 0, 1 }, new[] { 0, 0, 1 } };
            foreach (int[] c in cases)
            {
                var target = new GameUnit { maxHealth = c[0], maxValue = c[1] };
                Assert.Equal(c[2], SupportSummon.BlastDamage(target), c[0] + " and " + c[1]);
            }
        }

        public static void TheSpawnLastsOneFrameAndTheHealComesOnceASecond()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    LocalHero hero = range.hero;
                    hero.maxHealth = 1000;
                    hero.Health = 500;
                    SupportSummon unit = Placed(range, new Vector3(0f, 0f, 9.9f));
                    unit.state.Update(unit);
                    Assert.True(unit.state == SummonedUnit.ActiveState, "active after one frame");
                    unit.state.Update(unit);
                    Assert.Equal(510, hero.Health, "1 % of 1000 at once, with ability value 0");
                    unit.state.Update(unit);
                    Assert.Equal(510, hero.Health, "not twice in one second");
                    HostClock.Frames(11, 0.1f);
                    unit.state.Update(unit);
                    Assert.Equal(520, hero.Health, "again a second later");
                    Assert.Equal(0, hero.skillBar.passiveSkills.Count + hero.skillBar.activeSkills.Count, "abilities of value 0 give nothing");
                    unit.transform.position = new Vector3(0f, 0f, 10.5f);
                    HostClock.Frames(11, 0.1f);
                    unit.state.Update(unit);
                    Assert.Equal(520, hero.Health, "out of reach: no heal");
                    unit.transform.position = new Vector3(0f, 0f, 5f);
                    unit.state.Update(unit);
                    Assert.Equal(520, hero.Health, "back in reach: not at once");
                    HostClock.Frames(11, 0.1f);
                    unit.state.Update(unit);
                    Assert.Equal(530, hero.Health, "a second after returning");
                }
            });
        }

        // The heal's aura is put back on the first frame of the gate that finds it gone, not only
        // with the next heal; out of reach it is taken off.
        public static void TheAuraShowsOnEveryFrameOfTheGate()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    LocalHero hero = range.hero;
                    hero.maxHealth = 1000;
                    hero.Health = 500;
                    SupportSummon unit = Placed(range, new Vector3(0f, 0f, 5f));
                    // The effect library places one an instant at most: each placement gets a frame.
                    HostClock.Frames(1, 0.1f);
                    unit.state.Update(unit);
                    unit.state.Update(unit);
                    Assert.True(hero.auraEffect != null && hero.Health == 510, "the first heal with its aura");
                    Object.DestroyImmediate(hero.auraEffect);
                    hero.auraEffect = null;
                    HostClock.Frames(1, 0.1f);
                    unit.state.Update(unit);
                    Assert.True(hero.auraEffect != null && hero.Health == 510, "the aura back at once, no heal due yet");
                    SceneObjects.Keep(hero.auraEffect);
                    unit.transform.position = new Vector3(0f, 0f, 12f);
                    unit.state.Update(unit);
                    Assert.True(hero.auraEffect == null, "out of reach: the aura goes");
                }
            });
        }

        // Parameters come from the network: below zero reads as 0, a value beyond a byte as 255
        // (its low eight bits would turn 300 into 44), for each kind that takes them.
        public static void RemoteParametersAreReadAsNoLessThanZero()
        {
            var copy = new SupportSummon();
            copy.ApplySpawnParams(new short[] { 5, -10, -3, 8, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
            Assert.Equal("5 0 0 8 255", copy.ability1Value + " " + copy.ability1Range + " " + copy.ability2Value + " " + copy.ability2Range + " " + copy.ability3Value,
                "negative values and reaches read as 0, 300 as 255");
            var trap = new TrapSummon();
            trap.ApplySpawnParams(new short[] { -300, -5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
            Assert.Equal("0 0 0 0", trap.maxHealth + " " + trap.Health + " " + trap.maxValue + " " + trap.Shield,
                "a trap's negative health and shield read as 0, as the server reads them");
            copy.ApplySpawnParams(new short[16]);
            Assert.Equal(0, copy.ability1Range + copy.ability5Range + copy.ability2Value, "all zero: every ability off");
            var ranged = new RangedSummon { maxHealth = 1000, maxValue = 1000 };
            ranged.ApplySpawnParams(new short[] { -50, 20, 0, 0, -4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
            Assert.Equal("1000 1200 0", ranged.maxHealth + " " + ranged.maxValue + " " + ranged.GetSpawnParam(5),
                "a negative health bonus and reach read as 0, the shield bonus applies");
        }

        public static void TheAreaRecordIsSharedByTheEnemiesInReach()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    SupportSummon unit = Placed(range, Vector3.zero);
                    unit.ability4Value = 30;
                    TargetEnemy a = range.Enemy("a", new Vector3(3f, 0f, 0f));
                    TargetEnemy b = range.Enemy("b", new Vector3(-4f, 0f, 0f));
                    TargetEnemy far = range.Enemy("far", new Vector3(0f, 0f, 12f));
                    unit.state.Update(unit);
                    unit.state.Update(unit);
                    Assert.Equal(1, a.skillContainer.passiveSkills.Count, "a record on the near enemy");
                    Assert.True(ReferenceEquals(a.skillContainer.passiveSkills[0], b.skillContainer.passiveSkills[0]), "one record for both");
                    Assert.Equal(0, far.skillContainer.passiveSkills.Count, "none beyond 10 m");
                    var record = (PassiveSkill)a.skillContainer.passiveSkills[0];
                    Assert.Exactly(-30f, record.effectValue, "a slow of the value");
                    Assert.Exactly(5f, record.cooldown, "for 5 s");
                }
            });
        }

        // Offline the blast hits every enemy in sight within its radius by 3 % of its maxima, as pure
        // damage; a wall or the distance spares the others.
        public static void OfflineTheBlastHitsTheEnemiesInSight()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    TargetEnemy near = range.Enemy("near", new Vector3(3f, 0f, 0f));
                    near.maxHealth = 1000;
                    near.maxValue = 500;
                    TargetEnemy walled = range.Enemy("walled", new Vector3(0f, 0f, -4f));
                    range.Box("Wall", new Vector3(0f, 0f, -2f), LayerNumbers.obstacleLayer);
                    TargetEnemy far = range.Enemy("far", new Vector3(0f, 0f, 9f));
                    SupportSummon unit = Placed(range, Vector3.zero);
                    unit.blastEnabled = 1;
                    unit.blastRadius = 6;
                    EngineHost.RunFrame(0.02f);
                    unit.state.Update(unit);
                    unit.state.Update(unit);
                    Assert.Equal(1, near.hits.Count, "the enemy in sight within 6 m");
                    Assert.Equal("45 2", near.hits[0].Amount + " " + near.hits[0].damageType, "3 % of 1500, pure damage");
                    Assert.Equal("0 0", walled.hits.Count + " " + far.hits.Count, "none behind the wall, none beyond the radius");
                    unit.state.Update(unit);
                    Assert.Equal(1, near.hits.Count, "no second blast within the second");
                }
            });
        }

        // The tree's Mender Ward (1061) and Mender Frost (1063), read at spawn: the ward's kept skill
        // is on the hero only within its reach (8 m), and the frost's value comes from the amount of
        // the passive its record names (25 % a level), slowing the foes within 10 m.
        public static void TheTreesWardAndFrostComeFromTheirRecords()
        {
            SaveFixture.LoadTables(GameConfig.SkillTable);
            GameConfig.Instance.skills.Clear();
            GameConfig.Instance.LoadSkills();
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                {
                    LocalHero hero = range.hero;
                    hero.skillBar.AddSkill(1061, 2);
                    hero.skillBar.AddSkill(1063, 3);
                    SupportSummon unit = Placed(range, new Vector3(0f, 0f, 7.9f));
                    unit.EnterSpawnState();
                    Assert.Equal("50 8 75 10", unit.ability3Value + " " + unit.ability3Range + " " + unit.ability4Value + " " + unit.ability4Range,
                        "the ward's level 2 and the frost's level 3");
                    TargetEnemy near = range.Enemy("near", new Vector3(0f, 0f, 3f));
                    int held = hero.skillBar.activeSkills.Count;
                    unit.state.Update(unit);
                    unit.state.Update(unit);
                    Assert.True(unit.ability3Added && hero.skillBar.activeSkills.Count == held + 1, "within reach: the ward once on the bar");
                    Assert.Exactly(-75f, ((PassiveSkill)near.skillContainer.passiveSkills[0]).effectValue, "the frost on the foe");
                    unit.transform.position = new Vector3(0f, 0f, 8f);
                    unit.state.Update(unit);
                    Assert.True(!unit.ability3Added && hero.skillBar.activeSkills.Count == held, "at 8 m: off the bar");
                }
            });
        }

        // The summoner's copy sends the area record (192) to each opponent in reach and the blast's
        // hits to the opponents (115) and their summons (173) in sight; the enemies get nothing, and
        // a wall hides a player from the blast.
        public static void InVersusPlayTheAreaRecordAndTheBlastGoToTheOpponents()
        {
            SceneObjects.Run(() => {
                using (var range = new WeaponRange())
                using (var versus = new OnlinePlayers(range))
                {
                    Player near = versus.Player(42, new Vector3(3f, 0f, 0f));
                    near.maxHealth = 1000;
                    near.maxValue = 500;
                    versus.Player(43, new Vector3(0f, 0f, -4f));
                    range.Box("Wall", new Vector3(0f, 1f, -2f), LayerNumbers.obstacleLayer).transform.localScale = new Vector3(3f, 3f, 0.2f);
                    Player far = versus.Player(44, new Vector3(0f, 0f, 14f));
                    RangedSummon theirs = versus.Summon(far, 0x21, new Vector3(-4f, 0f, 0f));
                    TargetEnemy enemy = range.Enemy("e", new Vector3(0f, 0.5f, 3f));
                    SupportSummon unit = Placed(range, Vector3.zero);
                    unit.ability4Value = 30;
                    unit.blastEnabled = 1;
                    unit.blastRadius = 10;
                    EngineHost.RunFrame(0.02f);
                    unit.state.Update(unit);
                    unit.state.Update(unit);
                    var records = versus.Sent<UnitReportMessage>();
                    Assert.Equal(2, records.Count, "a record for each opponent within 10 m: " + string.Join(", ", versus.connection.Lines.ToArray()));
                    Assert.Equal("42 10630 1063 50 1 19 30", records[0].valueA + " " + records[0].unitId + " " + records[0].valueB + " " + records[0].valueV + " "
                                 + records[0].valueC + " " + records[0].valueD + " " + records[0].valueE, "the record: 5 s of a 30 % slow, from 1063");
                    Assert.Equal(43, records[1].valueA, "the walled player is in reach too");
                    var hits = versus.Sent<DamageRequest>();
                    Assert.Equal(1, hits.Count, "one blast hit: the walled and the far player take none");
                    Assert.Equal("42 " + DamageRequest.Scale(45) + " 2", hits[0].TargetId + " " + hits[0].Damage + " " + hits[0].ExtraB,
                                 "3 % of 1500, from the support kind");
                    var onSummons = versus.Sent<DamageMessage>();
                    Assert.True(onSummons.Count == 1 && onSummons[0].valueB == 0x21 && onSummons[0].Amount == 1, "the far player's summon in reach: 173 of 1");
                    Assert.Equal(0, enemy.skillContainer.passiveSkills.Count + enemy.hits.Count, "the enemy is left alone");
                    Assert.True(theirs.IsInPlay(), "the summon's own copy takes nothing here");
                }
            });
        }
    }
}
