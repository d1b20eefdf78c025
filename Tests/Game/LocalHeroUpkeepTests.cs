using System.Reflection;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The hero's scrambled vitals, regeneration, refills, the timed shield and the element ticks.
    public static class LocalHeroUpkeepTests
    {
        static LocalHero Hero()
        {
            var hero = new LocalHero { maxHealth = 100, maxValue = 50, controller = new PlayerInputController(), aimAssist = new AimAssist(), viewKick = new ViewKick() };
            hero.actionGuard = new PlayerReviveWindow(hero);
            hero.state = Player.IdleState;
            hero.data.record.ResetForNewGame();
            return hero;
        }

        public static void NoIntFieldHoldsTheHealth()
        {
            LocalHero hero = Hero();
            hero.Health = 4321;
            hero.ValuePool = 1234;
            for (System.Type t = hero.GetType(); t != null; t = t.BaseType)
                foreach (FieldInfo field in t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly))
                    if (field.FieldType == typeof(int))
                    {
                        int value = (int)field.GetValue(hero);
                        Assert.True(value != 4321 && value != 1234, t.Name + "." + field.Name + " holds a vital");
                    }
            Assert.Equal("4321 1234", hero.Health + " " + hero.ValuePool, "read back through the scrambler");
        }

        public static void RegenerationLowersTheBonusToWhatIsMissing()
        {
            LocalHero hero = Hero();
            hero.data.record.level = 1;
            hero.Health = 235;
            hero.baseBonusA = 10;
            hero.healthRegenTimer.Start(0f, true);
            hero.Update(0f);
            Assert.Equal("5 240", hero.bonusA + " " + hero.Health, "lowered to 5 of level 1's 240, health full");
        }

        public static void OfflineValueRegenerationDropsTheRemainder()
        {
            LocalHero hero = Hero();
            hero.ValuePool = 10;
            hero.valueRegen = 3;
            hero.regenDelayTimer.Start(0f, true);
            hero.RegenerateValuePool(0.2f);
            Assert.Equal(10, hero.ValuePool, "0.6 is not above 1");
            hero.RegenerateValuePool(0.2f);
            Assert.Equal(11, hero.ValuePool, "1.2: one added, the rest dropped");
        }

        public static void AnOfflineShieldEndsWithItsTimer()
        {
            LocalHero hero = Hero();
            // A timer is ready strictly past its duration, and the test's clock stands still.
            hero.StartShieldBuff(30, -1f);
            Assert.True(hero.shieldPoints == 30 && hero.controller.paused, "granted at once offline, the controls paused");
            hero.Update(0f);
            Assert.True(hero.shieldPoints == 0 && !hero.controller.paused, "its timer ran out: broken");
        }

        // Online the shield is the server's answer to its start (180), and its end (181) goes out
        // once, however many frames the answer that breaks it takes.
        public static void AnOnlineShieldIsAskedForAndItsEndToldOnce()
        {
            LocalHero hero = Hero();
            RecordingConnection net = RecordingConnection.Install(true);
            try
            {
                hero.StartShieldBuff(30, -1f);
                Assert.Equal("180 value=30", string.Join(",", net.Lines.FindAll(l => l.StartsWith("18"))), "asked for, not granted here");
                Assert.True(hero.shieldPoints == 0 && hero.controller.paused, "no shield before the answer, the controls paused");
                hero.GrantShield(30);
                hero.Update(0f);
                hero.Update(0f);
                Assert.Equal(1, net.sent.FindAll(m => m.opcode == 181).Count, "its end told once while the answer is on its way");
                Assert.True(!hero.controller.paused && hero.shieldPoints == 30, "steerable again, the shield kept until the answer breaks it");
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }

        public static void AnElementTickHitsOncePerSecond()
        {
            LocalHero hero = Hero();
            hero.Health = 100;
            hero.hitTimer.Start(0f, true);
            hero.AddElementDot(2, 7, 2, false, 0, 0, 0, 0);
            hero.dotTimer.Start(0f, true);
            hero.Update(0f);
            Assert.Equal(93, hero.Health, "one tick of 7");
            Assert.Equal(1, hero.elementDots[0].ticksLeft, "one tick left");
        }

        // An element-3 tick beyond the value pool (none here) is scaled by the armour class's factor.
        public static void AnElementThreeTickBeyondThePoolIsScaledByTheArmourClass()
        {
            foreach (int[] row in new[] { new[] { 0, 85 }, new[] { 1, 93 }, new[] { 2, 90 } })
            {
                LocalHero hero = Hero();
                hero.Health = 100;
                hero.armourClass = row[0];
                hero.hitTimer.Start(0f, true);
                hero.AddElementDot(3, 10, 2, false, 0, 0, 0, 0);
                hero.dotTimer.Start(0f, true);
                hero.Update(0f);
                Assert.Equal(row[1], hero.Health, "armour class " + row[0]);
            }
        }

        public static void ARefillOfAKindWithoutStockIsSkippedAndAWeaponIndexOutsideIgnored()
        {
            LocalHero hero = Hero();
            hero.currentWeapon = new ZoneBoltGun();
            hero.ammoRefillTimer.Start(0f, true);
            hero.bonusD = 100;
            hero.Update(0f);
            hero.currentWeapon = new Weapon();
            hero.Update(0f);
            hero.items.Add(new SMG());
            hero.SelectWeapon(-1);
            hero.SelectWeapon(1);
            Assert.True(hero.state == Player.IdleState && hero.spareWeapon == null, "a negative index and one past the end are ignored");
            hero.currentWeapon = new ZoneBoltGun { ClipSize = 5 };
            hero.Reload();
            Assert.True(hero.state == Player.ReloadState, "above 8 the reserve is unlimited: the reload goes on");
        }

        // The HUD's buff icons read the active list: it follows the timed effects that run out,
        // one entry each that keeps its identity while the effect lasts. The test's clock stands
        // at its start, where the effects are stamped.
        public static void TheActiveListFollowsTheTimedEffectsThatRunOut()
        {
            LocalHero hero = Hero();
            var first = new TimedEffect { id = 1151, duration = 8f, stampTime = Time.time };
            var second = new TimedEffect { id = 1153, duration = 6f, stampTime = Time.time };
            var lasting = new TimedEffect { id = 5, duration = 0f, stampTime = Time.time };
            var unstamped = new TimedEffect { id = 4, duration = 4f };
            foreach (TimedEffect e in new[] { first, lasting, second, unstamped })
                hero.skillSet.timedEffects.Add(e);
            hero.Update(0f);
            Assert.Equal(2, hero.activeItems.Count, "the two that run out; none for one without an end or one not yet stamped");
            ActiveItem item = hero.activeItems[0];
            Assert.True((string)item.id == "buff_1151" && item.typeNumber == 1151 && item.GetRemainingSeconds() == 8 && !item.expired &&
                        (string)hero.activeItems[1].id == "buff_1153", "in the effects' order, by the buff's icon name");
            hero.Update(0f);
            Assert.True(hero.activeItems.Count == 2 && ReferenceEquals(item, hero.activeItems[0]), "the same entry the next frame");
            hero.skillSet.timedEffects.Remove(first);
            hero.Update(0f);
            Assert.True(hero.activeItems.Count == 1 && (string)hero.activeItems[0].id == "buff_1153", "a removed effect leaves the list");
            hero.skillSet.timedEffects.Add(first);
            hero.Update(0f);
            Assert.True(hero.activeItems.Count == 2 && !ReferenceEquals(item, hero.activeItems[1]), "and comes back as a new entry");
        }
    }
}
