using System.Collections.Generic;

namespace TarneGame.Tests
{
    // Skill and buff records put straight into the configuration, and a hero to hold the skills.
    public static class SkillFixture
    {
        public static SkillConfig Record(short id, int level, int type, int triggerKind = 0, short threshold = 0, int a = 0, int b = 0,
                                         float cooldown = 0f)
        {
            var record = new SkillConfig { id = id, level = (byte)level, name = "skill " + id, triggerKind = triggerKind,
                                           triggerThreshold = threshold, cooldown = cooldown };
            record.targetTypes.AddRange(new[] { SkillTargetType.All, SkillTargetType.None, SkillTargetType.None });
            record.values[0] = type;
            record.values[1] = a;
            record.values[2] = b;
            GameConfig.Instance.skills[SkillConfig.Key(id, level)] = record;
            return record;
        }

        public static BuffConfig Buff(short id, byte group, int type, int value, int amount)
        {
            var buff = new BuffConfig { id = id, group = group, name = "buff " + id };
            buff.values[0] = type;
            buff.values[1] = value;
            buff.values[2] = amount;
            GameConfig.Instance.buffs[id] = buff;
            return buff;
        }

        public static LocalHero Hero()
        {
            var hero = new LocalHero { maxHealth = 100, maxValue = 50, controller = new PlayerInputController(), aimAssist = new AimAssist(),
                                       viewKick = new ViewKick() };
            hero.actionGuard = new PlayerReviveWindow(hero);
            hero.state = Player.IdleState;
            hero.data.record.ResetForNewGame();
            hero.skillSet = new PlayerSkillSet { owner = hero };
            hero.Health = 100;
            return hero;
        }

        // A triggered skill that counts its activations.
        public sealed class Counting : TriggeredSkill
        {
            public readonly List<object> activations = new List<object>();

            public override void Activate(object owner)
            {
                activations.Add(owner);
            }
        }
    }
}
