using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The summon skill's room checks ahead of the hero, the unit it makes and its cooldown stamp.
    public static class SummonSkillTests
    {
        static SummonSkill Skill(int kind, int effectCode = 2)
        {
            return new SummonSkill { effectCode = effectCode, unitKind = kind, summonLifetime = 30f, cooldown = 5f };
        }

        // A range with ground whose top is `groundTop` below the hero's feet, 3 m ahead.
        static WeaponRange Range(float groundTop)
        {
            var range = new WeaponRange();
            GameObject ground = range.Box("Ground", new Vector3(0f, -groundTop - 0.5f, 3f), LayerNumbers.groundLayer);
            ground.transform.localScale = new Vector3(20f, 1f, 20f);
            return range;
        }

        static void Drain()
        {
            HudMessageQueue queue = UserStateHUD.Instance.MessageQueue;
            while (queue.Count() > 0)
                queue.Dequeue();
        }

        static void Release(SummonSkill skill)
        {
            if (skill.lastSummon != null)
                skill.lastSummon.Release();
        }

        public static void AWallAheadRefusesTheSummon()
        {
            SceneObjects.Run(() => {
                var cases = new[] {
                    new { wall = 2f, layer = LayerNumbers.obstacleLayer, placed = false },
                    new { wall = 2f, layer = LayerNumbers.enemyBodyLayer, placed = false },
                    new { wall = 2f, layer = LayerNumbers.unitLayer, placed = false },
                    new { wall = 2f, layer = LayerNumbers.remotePlayerLayer, placed = false },
                    new { wall = 3.5f, layer = LayerNumbers.obstacleLayer, placed = true },
                };
                foreach (var c in cases)
                    using (WeaponRange range = Range(0f))
                    {
                        Drain();
                        range.Box("Wall", new Vector3(0f, 0f, c.wall + 0.5f), c.layer);
                        SummonSkill skill = Skill(0);
                        skill.Activate(range.hero);
                        string what = "a wall at " + c.wall + " on layer " + c.layer;
                        Assert.Equal(c.placed, skill.lastSummon != null, what);
                        Assert.Equal(c.placed, skill.lastUseTime > 0f, what + ": cooldown stamped only when placed");
                        Assert.Equal(c.placed ? 0 : 1, UserStateHUD.Instance.MessageQueue.Count(), what + ": the no-room text");
                        Release(skill);
                    }
            });
        }

        public static void GroundTooFarBelowRefusesTheSummon()
        {
            SceneObjects.Run(() => {
                foreach (float depth in new[] { 2.8f, 3.2f })
                    using (WeaponRange range = Range(depth))
                    {
                        SummonSkill skill = Skill(1);
                        skill.Activate(range.hero);
                        Assert.Equal(depth < 3f, skill.lastSummon != null, "ground " + depth + " below");
                        Release(skill);
                    }
                using (WeaponRange range = new WeaponRange())
                {
                    SummonSkill skill = Skill(1);
                    skill.Activate(range.hero);
                    Assert.True(skill.lastSummon == null, "no ground at all");
                }
            });
        }

        public static void TheUnitTakesTheCharacterLevel()
        {
            SceneObjects.Run(() => {
                using (WeaponRange range = Range(0f))
                {
                    short before = GameApp.Instance.playerData.record.level;
                    GameApp.Instance.playerData.record.level = 7;
                    try
                    {
                        SummonSkill skill = Skill(1);
                        skill.Activate(range.hero);
                        SummonAlly unit = skill.lastSummon;
                        Assert.True(unit is SupportSummon, "kind 1");
                        Assert.Equal(1400, unit.maxHealth, "health maximum");
                        Assert.Equal(1400, unit.Health, "health");
                        Assert.Equal(1400, unit.MaxShield, "shield maximum");
                        Assert.Equal(1400, unit.Shield, "shield");
                        Assert.Equal(20, unit.valueRegen, "20 shield points a second");
                        Assert.Equal((byte)7, unit.level, "level");
                        Assert.True(unit.isLocal && unit.owner == range.hero, "owned here by the hero");
                        Assert.Near(new Vector3(0f, 0f, 3f), unit.transform.position, 1e-4f, "3 m ahead");
                        Assert.True(range.context.GetControlledUnit(unit.objectName) == unit, "registered under its name");
                        Release(skill);
                    }
                    finally
                    {
                        GameApp.Instance.playerData.record.level = before;
                    }
                }
            });
        }

        public static void AnotherEffectCodeOnlyStampsTheUse()
        {
            SceneObjects.Run(() => {
                using (WeaponRange range = Range(0f))
                {
                    SummonSkill skill = Skill(2, 1);
                    skill.Activate(range.hero);
                    Assert.True(skill.lastSummon == null, "no unit");
                    Assert.True(skill.lastUseTime > 0f, "the use is stamped");
                    Assert.Equal(0, range.context.controlledUnits.Count, "nothing registered");
                    float stamped = skill.lastUseTime;
                    HostClock.Frames(1, 0.1f);
                    skill.Activate(range.hero);
                    Assert.Exactly(stamped, skill.lastUseTime, "within the cooldown nothing happens");
                }
            });
        }
    }
}
