using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // Eight pellets summed into one blow per enemy, stopped by the first wall, with the fall-off
    // beyond the full-damage range from the kind table, the rectangle of the item code; and the
    // assault rifle the factory makes for three kinds.
    public static class ScatterGunShotsTests
    {
        // A gun whose pellets all go through the crosshair's centre.
        static ScatterGun Straight(WeaponRange range, float damage)
        {
            ScatterGun gun = range.Hold(new ScatterGun { Damage = damage, FireInterval = 0.5f, ItemCode = "SC01" });
            gun.SpreadWidth = 1;
            gun.SpreadHeight = 1;
            return gun;
        }

        public static void PelletsSumIntoOneBlowAndStopAtTheFirstWall()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    TargetEnemy near = range.Enemy("Near", new Vector3(0f, 1.5f, 5f));
                    range.Box("Wall", new Vector3(0f, 1.5f, 10f), LayerNumbers.wallLayer).transform.localScale = new Vector3(4f, 4f, 0.5f);
                    TargetEnemy behind = range.Enemy("Behind", new Vector3(0f, 1.5f, 15f));
                    TargetEnemy far = range.Enemy("Far", new Vector3(30f, 1.5f, 80f));
                    EngineHost.RunFrame(0.02f);
                    ScatterGun gun = Straight(range, 80f);
                    int clip = ScatterGun.SharedClip;
                    gun.Shoot(0f);
                    Assert.Equal("1 80 0", near.hits.Count + " " + near.hits[0].Amount + " " + behind.hits.Count,
                                 "eight pellets of 10 in one blow on the near enemy, none past the wall");
                    Assert.True(near.hits[0].Force == Vector3.zero && near.hits[0].WeaponKind == 20 && near.hits[0].FromWeapon, "a plain blow of kind 20");
                    Assert.True(near.hits[0].Point == near.Position + Vector3.up, "at the enemy's centre, a metre up");
                    Assert.Equal(clip, ScatterGun.SharedClip, "the magazine is not the scatter gun's cost");
                    Assert.Equal(95, range.data.points, "a pull spends its energy cost, 5, once for the eight pellets");

                    // 80 m off every pellet falls below 1: no blow at all.
                    range.camera.transform.position = new Vector3(30f, 1.5f, 0f);
                    gun.Shoot(0f);
                    Assert.Equal("0 0", far.hits.Count + " " + gun.HitCount, "pellets below 1 add nothing");
                }
            });
        }

        public static void PelletDamageFallsOffBeyondTheFullRange()
        {
            var gun = new ScatterGun { Damage = 99.9f, ValueD = 8f, Falloff = 0.01f };
            // r, pellet amount.
            float[,] cases = { { 0f, 12f }, { 8f, 12f }, { 18f, (int)(99 * 0.9f * 0.125f) } };
            for (int i = 0; i < cases.GetLength(0); ++i)
                Assert.Equal((int)cases[i, 1], gun.PelletAmount(cases[i, 0]), "at " + cases[i, 0] + " m");
            Assert.True(gun.PelletAmount(200f) < 1, "far beyond: below 1, which the shot drops");
        }

        public static void AttachTakesTheRangeFromTheKindTableAndTheRectangleFromTheCode()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    ScatterGun unknown = range.Hold(new ScatterGun { ItemCode = "XX01" });
                    Assert.Equal("8 0.0625", unknown.ValueD + " " + unknown.Falloff, "no range in the record: the table's 8 m, no division by zero");
                    Assert.Equal("100 70 20", unknown.SpreadWidth + " " + unknown.SpreadHeight + " " + unknown.PushForce, "an unknown code: 100 x 70");
                    ScatterGun wide = range.Hold(new ScatterGun { ItemCode = "SC04" });
                    Assert.Equal("160 120", wide.SpreadWidth + " " + wide.SpreadHeight, "code 4");
                    ScatterGun own = range.Hold(new ScatterGun { ItemCode = "SC02", ValueD = 5f });
                    Assert.Equal("5 130 100", own.ValueD + " " + own.SpreadWidth + " " + own.SpreadHeight, "a positive range of its own stays");
                }
            });
        }

        public static void TheParsedTableKeepsPositiveNumbersAndNamesItsFaults()
        {
            var problems = new System.Collections.Generic.List<string>();
            var table = WeaponKindConstants.Parse("# c\nkind\tname\tvalue\n20\tValueD\t8\r\n15\tValueD\tx\n12\tZoneDuration\n\n12\tZoneDuration\t3\n", problems);
            Assert.Equal(2, table.Count, "two good rows");
            Assert.Equal(2, problems.Count, "the unreadable number and the short row named");
            Assert.Equal(8f, WeaponKindConstants.Get(20, WeaponKindConstants.ValueD, 1f), "the content's table");
            Assert.Equal(3f, WeaponKindConstants.Get(15, WeaponKindConstants.ValueD, 1f), "the crossbow's range");
            Assert.Equal(7f, WeaponKindConstants.Get(99, WeaponKindConstants.ValueD, 7f), "a missing entry: the default");
            Assert.True(WeaponKindConstants.IsSet(6, WeaponKindConstants.ViewMode) && !WeaponKindConstants.IsSet(1, WeaponKindConstants.ViewMode),
                        "the sniper alone has the view mode");
        }

        public static void TheAssaultRifleServesThreeKindsWithEntrySix()
        {
            SceneObjects.Run(() =>
            {
                using (var range = new WeaponRange())
                {
                    foreach (int kind in new[] { 2, 8, 9 })
                    {
                        Weapon rifle = range.Hold(WeaponFactory.Instance.Create(kind));
                        Assert.Equal("AssaultRifle 2 True 0.25", rifle.GetType().Name + " " + rifle.WeaponType + " " + rifle.IsAutomatic + " " + rifle.RemoteFireInterval, "kind " + kind);
                        Assert.Equal(WeaponElementTables.ElementCharges[6], rifle.ElementCharges, "kind " + kind + " reads entry 6");
                    }
                }
            });
        }
    }
}
