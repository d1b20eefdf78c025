using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The skill classes' activations: cooldowns on the game clock and what each kind hands the hero.
    public static class SkillClassesTests
    {
        public static void ACooldownEndsStrictlyAfterItsLength()
        {
            HostClock.WarmUp();
            var skill = new TriggeredSkill { cooldown = 0.5f, lastUseTime = Time.time - 0.5f };
            Assert.True(!skill.IsReady(), "not ready at exactly its cooldown");
            skill.lastUseTime = Time.time - 0.3f;
            Assert.Equal(1, skill.GetRemainingSeconds(), "0.2 s left shows 1");
            HostClock.Frames(1, 0.25f);
            Assert.True(skill.IsReady() && skill.GetRemainingSeconds() == 0, "ready once the clock is past it");
        }

        public static void AModifierSkillWithoutItsTargetStillStartsItsCooldown()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            var target = new TriggeredSkill { id = 9, baseCooldown = 5f, cooldown = 5f };
            hero.skillSet.AddSkill(target);
            var shorten = new TriggeredSkill { id = 20, effectKind = 11, param1 = 8f, param2 = 2f };
            shorten.Activate(hero);
            Assert.True(target.cooldown == 5f && shorten.lastUseTime == Time.time, "id 8 is not held: nothing changes, the cooldown starts");
            shorten.param1 = 9f;
            HostClock.Frames(1, 0.1f);
            shorten.Activate(hero);
            Assert.Exactly(3f, target.cooldown, "id 9's cooldown shortened by 2");
        }

        public static void KindFourteenLeavesTheHeroOneHealth()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            hero.Health = 30;
            var skill = new TriggeredSkillKind14 { id = 14, effectKind = 14, param1 = -0.5f, param2 = 0f };
            skill.Activate(hero);
            Assert.Equal(1, hero.Health, "-50 on 30 health leaves 1");
        }

        public static void RefillAndHealOverTimeReachTheHero()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            var refill = new TriggeredSkillKind6 { id = 60, effectKind = 6, param1 = 12.2f };
            refill.parameters.Add(SkillTargetType.Kind2);
            refill.Activate(hero);
            Assert.Equal(1, hero.refillEffects.Count, "one refill");
            SkillModifier m = hero.refillEffects[0];
            Assert.Equal("60 13 2 10", m.id + " " + m.amount + " " + m.parameters[0] + " " + m.timer.data.duration,
                         "its id, ceil(param1), the parameters and a 10 s timer");
            var heal = new TriggeredSkillKind15 { id = 61, effectKind = 15, param1 = 0.05f, param2 = 3.2f };
            heal.Activate(hero);
            Assert.Equal(1, hero.healEffects.Count, "one heal over time");
            TimedModifier t = hero.healEffects[0];
            Assert.True(t.id == 61 && t.value == 0.05f && t.limit == 4 && t.timer.data.duration == 1f, "param1 each second, ceil(param2) times");
        }

        public static void TheSkillHitReportCarriesTheModifiersSize()
        {
            HostClock.WarmUp();
            SkillFixture.Buff(300, 1, 8, 5, 0);
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                float[] amounts = { -3f, 0f, 7.4f, 300f };
                byte[] carried = { 3, 0, 7, 255 };
                for (int i = 0; i < amounts.Length; ++i)
                {
                    var skill = new TriggeredSkillKind1 { id = 30, effectKind = 1, extraValue = 3, amount = 1.5f };
                    var effect = new TimedEffect(300) { modifierAmount = amounts[i], group = (byte)i };
                    skill.AddTimedEffect(effect);
                    var enemy = new Enemy { memberIndex = 4 };
                    connection.sent.Clear();
                    skill.ActivateOn(SkillFixture.Hero(), enemy);
                    Assert.Equal(1, connection.sent.Count, "one report for amount " + amounts[i]);
                    var report = (Message182)connection.sent[0];
                    Assert.Equal("4 300 15 " + carried[i], report.valueB + " " + report.valueC + " " + report.valueD + " " + report.valueE,
                                 "amount " + amounts[i]);
                }
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }
    }
}
