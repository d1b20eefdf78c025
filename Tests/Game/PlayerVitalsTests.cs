using TarneEngine;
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

        // The overlay under the main camera does not outlast the vitals the server overwrote; another
        // player's vitals are no business of the hero's view.
        public static void TheServersVitalsClearTheCameraOverlayForTheHeroOnly()
        {
            SceneObjects.Run(() =>
            {
                GameObject camera = SceneObjects.Make("Vitals Camera");
                camera.tag = "MainCamera";
                camera.AddComponent<Camera>();
                GameObject child = SceneObjects.Make(GameLiterals.Hero.CameraOverlayChild);
                child.transform.parent = camera.transform;
                CameraOverlay overlay = child.AddComponent<CameraOverlay>();
                var other = new Player { maxHealth = 100, maxValue = 50, state = Player.IdleState };
                other.actionGuard = new PlayerReviveWindow(other);
                overlay.active = true;
                other.SetHealth(80);
                other.SetValuePool(20);
                Assert.True(overlay.active, "another player's vitals leave it");
                LocalHero hero = Hero(100, 10, 0);
                hero.SetHealth(90);
                Assert.True(!overlay.active, "the hero's health clears it");
                overlay.active = true;
                hero.SetValuePool(5);
                Assert.True(!overlay.active, "and his value pool");
            });
        }

        public static void APickupNamedByItsIdAddsItsKindAndAmount()
        {
            SceneObjects.Run(() =>
            {
                LocalHero hero = Hero(100, 0, 0);
                int points = hero.data.points;
                try
                {
                    int[][] pickups = { new[] { 12, 0, 5 }, new[] { 13, 1, 7 }, new[] { 14, 3, 9 } };
                    foreach (int[] p in pickups)
                    {
                        SpinningPickup pickup = SceneObjects.Make(GameLiterals.Hero.PickupObjectPrefix + p[0]).AddComponent<SpinningPickup>();
                        pickup.pickupKind = p[1];
                        pickup.pickupAmount = p[2];
                    }
                    SceneObjects.Make(GameLiterals.Hero.PickupObjectPrefix + 15);
                    foreach (short id in new short[] { 12, 13, 14, 15, 16 })
                        hero.AddPickupValueByName(id);
                    Assert.Equal("5 5 7", hero.data.points - points + " " + hero.pickupCountA + " " + hero.pickupCountB,
                                 "kind 0 to the points and the first count, kind 1 to the second; kind 3, an object without a pick-up and a missing one add nothing");
                }
                finally
                {
                    hero.data.points = points;
                }
            });
        }

        // Only a weapon with a view mode swaps the panel's objects.
        public static void TheViewModeSwapsTheViewPanelsObjects()
        {
            SceneObjects.Run(() =>
            {
                ViewPanel panel = SceneObjects.Make("View Panel").AddComponent<ViewPanel>();
                panel.first = SceneObjects.Make("First");
                panel.second = SceneObjects.Make("Second");
                Assert.True(ViewPanel.Current == panel, "the HUD's panel");
                LocalHero hero = Hero(100, 0, 0);
                hero.currentWeapon = new Sniper { viewModeFlag = true };
                hero.ResetState(true);
                Assert.True(!panel.first.activeSelf && panel.second.activeSelf, "in the view mode the first is hidden");
                hero.ResetState(false);
                Assert.True(panel.first.activeSelf && !panel.second.activeSelf, "out of it the second hidden and the first shown again");
                panel.second.SetActive(true);
                hero.currentWeapon = new Sniper();
                hero.ResetState(true);
                Assert.True(hero.viewMode && panel.first.activeSelf && panel.second.activeSelf, "a weapon without the view mode leaves the panel");
            });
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
