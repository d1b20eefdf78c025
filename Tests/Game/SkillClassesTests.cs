using System.Collections.Generic;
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

        // Kind 13 raises the held kind-1 skill's amount from its base, and the effects it hands out
        // with it; a second raise starts from the base again.
        public static void AKindOneRaiseReachesItsEffects()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            var focus = new TriggeredSkillKind1 { id = 30, baseAmount = 10f, amount = 10f };
            focus.timedEffects.Add(new TimedEffect { id = 31, amount = 10f });
            hero.skillSet.AddSkill(focus);
            var raise = new TriggeredSkill { id = 21, effectKind = 13, param1 = 30f, param2 = 5f };
            raise.Activate(hero);
            HostClock.Frames(1, 0.1f);
            raise.Activate(hero);
            Assert.Equal("15 15", focus.amount + " " + focus.timedEffects[0].amount, "raised by 5 from its base, effects too");
        }

        static RemotePlayer Ally(int id, Vector3 at, bool inScene, List<GameObject> made)
        {
            GameApp app = GameApp.Instance;
            var body = new GameObject(id.ToString());
            made.Add(body);
            body.transform.position = at;
            var ally = new RemotePlayer { playerId = id, maxHealth = 300 };
            ally.Bind(body);
            ally.teamA = inScene ? app.playerData.currentArea : (byte)(app.playerData.currentArea + 1);
            ally.teamB = app.GetWorldState().LevelId;
            app.GetWorldState().players.Add(ally);
            return ally;
        }

        // An area heal of extra value 4 reports a heal for every co-op ally in the hero's scene
        // and in range, by the ally's own maximum health; one farther or elsewhere gets none, and
        // offline nothing is sent.
        public static void AnAreaHealReportsTheAlliesInRange()
        {
            HostClock.WarmUp();
            GameApp app = GameApp.Instance;
            WorldState world = app.GetWorldState();
            LocalHero previous = world.LocalPlayer;
            int mode = app.netSession.playMode;
            var made = new List<GameObject>();
            world.LocalPlayer = SkillFixture.Hero();
            app.netSession.playMode = 0;
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                Ally(11, new Vector3(3f, 0f, 0f), true, made);
                Ally(12, new Vector3(6f, 0f, 0f), true, made);
                Ally(13, new Vector3(1f, 0f, 0f), false, made);
                var heal = new TriggeredSkill { id = 70, effectKind = 0, extraValue = 4, range = 5, param1 = 0.1f, param2 = 2f };
                heal.ActivateAt(world.LocalPlayer, Vector3.zero);
                Assert.Equal("186 value=0, 178 UnitId=11 Value=32", Sent(connection),
                             "the heal's effect told, then one report: the near ally's 10% of 300 + 2");
                connection.sent.Clear();
                heal.extraValue = 0;
                heal.lastUseTime = -9999f;
                heal.ActivateAt(world.LocalPlayer, Vector3.zero);
                Assert.Equal("186 value=0", Sent(connection), "without extra value 4 the allies are not healed; the effect is told");
                connection.sent.Clear();
                RecordingConnection.Uninstall();
                heal.extraValue = 4;
                heal.lastUseTime = -9999f;
                heal.ActivateAt(world.LocalPlayer, Vector3.zero);
                Assert.Equal(0, connection.sent.Count, "offline: no report");
            }
            finally
            {
                RecordingConnection.Uninstall();
                app.netSession.playMode = mode;
                world.LocalPlayer = previous;
                world.players.Clear();
                foreach (GameObject body in made)
                    Object.DestroyImmediate(body);
            }
        }

        static string Sent(RecordingConnection connection)
        {
            var lines = new List<string>();
            foreach (NetMessage message in connection.sent)
                lines.Add(RecordingConnection.Describe(message));
            return string.Join(", ", lines.ToArray());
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

        // Kind 2 heals its amount in percent of the maximum health (flag 0) or refills the value
        // pool so (flag 1); kind 9 shields param1 percent of it plus param2 and heals a tenth of it
        // each second ten times.
        public static void PercentHealsRefillsAndTheShieldReachTheHero()
        {
            HostClock.WarmUp();
            LocalHero hero = SkillFixture.Hero();
            hero.maxHealth = 100;
            hero.Health = 50;
            new TriggeredSkillKind2 { id = 20, effectKind = 2, amount = 20f }.Activate(hero);
            Assert.Equal(70, hero.Health, "20 % of 100 healed");
            hero.maxValue = 50;
            hero.SetValuePool(0);
            new TriggeredSkillKind2 { id = 21, effectKind = 2, amount = 20f, flag = 1 }.Activate(hero);
            Assert.Equal(10, hero.ValuePool, "20 % of 50 refilled");
            new TriggeredSkillKind9 { id = 90, effectKind = 9, param1 = 20f, param2 = 5f }.Activate(hero);
            Assert.Equal(25, hero.shieldPoints, "20 % of 100 plus 5");
            TimedModifier heal = hero.healEffects[hero.healEffects.Count - 1];
            Assert.True(heal.id == 90 && heal.value == 0.1f && heal.limit == 10 && heal.timer.data.duration == 1f, "a tenth each second, ten times");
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

        // Extra value 3: the effects go to the enemy hit, which runs them from now, and not to the
        // owner; a player of another device is sent each one (192), a modifier effect (type 8) as
        // a slow of its negated value; with no target nothing is given.
        public static void EffectsForTheTargetGoToTheEnemyOrAreSentToThePlayer()
        {
            HostClock.WarmUp();
            SkillFixture.Buff(301, 1, 1, 119, -40).values[3] = 4;
            SkillFixture.Buff(302, 2, 8, 106, 25).values[3] = 2;
            LocalHero hero = SkillFixture.Hero();
            var skill = new TriggeredSkillKind1 { id = 1060, effectKind = 1, extraValue = 3 };
            var slow = new TimedEffect(301);
            var modifier = new TimedEffect(302);
            skill.AddTimedEffect(slow);
            skill.AddTimedEffect(modifier);
            var enemy = new Enemy();
            skill.ActivateOn(hero, enemy);
            Assert.True(enemy.timedEffects.Contains(slow) && enemy.timedEffects.Contains(modifier), "both effects on the enemy");
            Assert.True(slow.stampTime == Time.time && !slow.IsExpired(), "and running from now");
            Assert.Equal(0, hero.skillSet.timedEffects.Count, "none on the owner");
            skill.lastUseTime = -9999f;
            skill.ActivateOn(hero, null);
            Assert.True(hero.skillSet.timedEffects.Count == 0 && skill.lastUseTime == Time.time, "no target: nothing given, the cooldown starts");

            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                skill.lastUseTime = -9999f;
                skill.ActivateOn(hero, new RemotePlayer { playerId = 77 });
                Assert.Equal(2, connection.sent.Count, "one message per effect");
                Assert.Equal("192 valueA=77 unitId=301 valueB=1060 valueV=40 valueC=1 valueD=19 valueE=-40",
                             RecordingConnection.Describe(connection.sent[0]), "the slow: its mode, stat and value");
                Assert.Equal("192 valueA=77 unitId=302 valueB=1060 valueV=20 valueC=1 valueD=19 valueE=-25",
                             RecordingConnection.Describe(connection.sent[1]), "the modifier as a slow of its negated value");
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }
    }
}
