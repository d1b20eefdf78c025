using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The hit pipeline and the server's vitals setters on a hero without a body, playing alone.
    public static class PlayerVitalsTests
    {
        static LocalHero Hero(int health, int pool, int shield)
        {
            var hero = new LocalHero { maxHealth = 100, maxValue = 50 };
            hero.state = Player.IdleState;
            hero.actionGuard = new PlayerReviveWindow(hero);
            hero.Health = health;
            hero.ValuePool = pool;
            hero.shieldPoints = shield;
            hero.hitTimer.Start(0f, true);
            return hero;
        }

        public static void AReductionTruncatesAndClampsToAHundredPercent()
        {
            LocalHero hero = Hero(100, 0, 0);
            hero.damageReductionPercent = 25;
            hero.ReceiveHit(10, null);
            Assert.Equal(93, hero.Health, "10 with 25 percent is 7");
            hero.damageReductionPercent = 150;
            hero.ReceiveHit(10, null);
            Assert.Equal(93, hero.Health, "above 100 percent a hit does nothing, never heals");
        }

        public static void TheShieldThenThePoolThenHealthTakeAHit()
        {
            var cases = new[] {
                new { Shield = 5, Pool = 0, Hit = 5, Shield2 = 0, Pool2 = 0, Health2 = 100 },
                new { Shield = 5, Pool = 20, Hit = 8, Shield2 = 0, Pool2 = 17, Health2 = 100 },
                new { Shield = 5, Pool = 6, Hit = 8, Shield2 = 5, Pool2 = 0, Health2 = 98 },
                new { Shield = 0, Pool = 8, Hit = 8, Shield2 = 0, Pool2 = 0, Health2 = 100 },
                new { Shield = 0, Pool = 0, Hit = 250, Shield2 = 0, Pool2 = 0, Health2 = 0 },
            };
            foreach (var c in cases)
            {
                LocalHero hero = Hero(100, c.Pool, c.Shield);
                hero.ApplyDamage(c.Hit);
                Assert.Equal(c.Shield2 + " " + c.Pool2 + " " + c.Health2, hero.shieldPoints + " " + hero.ValuePool + " " + hero.Health,
                             "shield " + c.Shield + ", pool " + c.Pool + ", hit " + c.Hit);
            }
            LocalHero dead = Hero(10, 0, 0);
            dead.ApplyDamage(20);
            Assert.True(dead.state == Player.DeadState && dead.flagB, "health 0 playing alone: dead");
        }

        public static void LevelScalingOfAHit()
        {
            var player = new Player();
            int[] levels = { 1, 2, 3, -1, -2, -3, -6 };
            int[] damage = { 11, 14, 18, 8, 5, 3, 3 };
            for (int i = 0; i < levels.Length; ++i)
                Assert.Equal(damage[i], player.ScaleDamageByLevel(10, 10 + levels[i], 10 + levels[i], 10), "difference " + levels[i]);
            Assert.Equal(1, player.ScaleDamageByLevel(1, 1, 1, 10), "never below 1");
        }

        public static void ServerVitalsAreClampedAndAGrowingPoolDoesNotHurt()
        {
            LocalHero hero = Hero(50, 10, 0);
            hero.absorbFactor = 1f;
            hero.SetValuePool(40);
            Assert.Equal("50 40", hero.Health + " " + hero.ValuePool, "a grown pool heals nothing and hurts nothing");
            hero.SetValuePool(30);
            Assert.Equal("60 30", hero.Health + " " + hero.ValuePool, "ten absorbed heal ten");
            hero.SetValuePool(500);
            Assert.Equal(50, hero.ValuePool, "the pool clamped to its maximum");
            hero.SetShieldPoints(-4);
            Assert.Equal(0, hero.shieldPoints, "no negative shield");
            hero.SetHealth(1000);
            Assert.Equal(100, hero.Health, "health clamped to its maximum");
            hero.SetHealth(-20);
            Assert.True(hero.Health == 0 && hero.state != Player.IdleState, "a negative health is 0 and the hero does not stay standing");
        }

        public static void OnlineAHitIsSentAndNothingApplied()
        {
            RecordingConnection connection = RecordingConnection.Install(true);
            try
            {
                LocalHero hero = Hero(100, 0, 0);
                hero.ReceiveHit(10, null);
                hero.ReceiveHit(100000, null);
                Assert.Equal(100, hero.Health, "online the server answers with the vitals");
                Assert.Equal("110 HasSource=False Amount=10 SourceId=0|110 HasSource=False Amount=32767 SourceId=0",
                             string.Join("|", connection.Lines.ToArray()), "the hits sent, the second clamped to 16 bits");
                connection.sent.Clear();
                hero.ApplyKnockback(400f);
                hero.ChangeState(Player.IdleState);
                hero.ApplyKnockback(-1f);
                Assert.Equal("121 value=32767", string.Join("|", connection.Lines.ToArray()), "a knock-back's speed x 100 clamped; 1.0 sends none");
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }
    }
}
