using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // Gear: its base values from the item table, the prefixes' changes, the places it is put in and
    // the top prefix of items that carry one.
    public static class GearPickupTests
    {
        const string kModel = "TestGear01";

        static GearPickup Gear(PickupStage stage, int kind, byte stat9 = 0)
        {
            var row = new StatItemConfig { name = kModel, description = "gear.unique", kind = kind, value1 = 2, value3 = 100, value4 = 80, float5 = 2f, float6 = 1f };
            byte[] bytes = { 7, 7, 10, 20, stat9, 11, 0, 0 };
            bytes.CopyTo(row.stats, 0);
            stage.Put(GameConfig.Instance.statItems, kModel, row);
            float saved = ItemPickup.qualityStatFactors[2];
            ItemPickup.qualityStatFactors[2] = 1f;
            stage.Undo(() => ItemPickup.qualityStatFactors[2] = saved);
            var gear = PickupStage.Lying<GearPickup>(Vector3.zero);
            gear.modelName = kModel;
            gear.kind = kind;
            gear.category = (byte)(kind == 8 ? 1 : 0);
            gear.level = 5;
            gear.quality = 2;
            gear.ReadConfig();
            return gear;
        }

        static ItemPrefix Prefix(params int[] positionValuePairs)
        {
            var prefix = new ItemPrefix { id = 101, level = 1 };
            for (int i = 0; i < positionValuePairs.Length; i += 2)
                prefix.stats[positionValuePairs[i]] = (short)positionValuePairs[i + 1];
            return prefix;
        }

        static float Stat(GearPickup gear, int position)
        {
            return gear.data.stats[position].value;
        }

        public static void WithoutPrefixesTheBaseValuesAreReported()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    GearPickup gear = Gear(stage, 2);
                    gear.ComputeValue();
                    Assert.Equal(18, gear.data.stats.Count, "18 stats");
                    Assert.Near((5 * 20 + 40) * GearPickup.kindFactors[2], Stat(gear, 0), 1e-3f, "(level x 20 + 40) x kind factor x 100 %");
                    Assert.Near(1.5f, Stat(gear, 8), 1e-6f, "stat 8 as 1.5");
                    Assert.Equal(10, gear.data.stats[14].statId, "position 14 is stat 10");
                    Assert.Exactly(0f, Stat(gear, 14), "stat 10 is 0");
                    Assert.Near(0.5f, Stat(gear, 2), 1e-6f, "stat 2 reported as 1 / factor 1");
                    Assert.Equal(2, gear.subKind, "the entry's id is the sub-kind");
                }
            });
        }

        public static void PrefixesChangeTheBaseValues()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    GearPickup gear = Gear(stage, 2);
                    gear.prefixes.Add(Prefix(1, 50, 4, 10, 5, 50, 6, 3));
                    gear.prefixes.Add(Prefix(6, 0, 10, 4));
                    gear.ComputeValue();
                    Assert.Near(86.6667f, Stat(gear, 1), 1e-3f, "100 - 20 / 1.5");
                    Assert.Exactly(8f, Stat(gear, 4), "7 x 1.1 rounded up");
                    Assert.Exactly(4f, Stat(gear, 5), "7 / 1.5 truncated");
                    Assert.Exactly(3f, Stat(gear, 11), "s(6) 3 then 0: stat 13a stays 3");
                    Assert.Near(0.24f, Stat(gear, 7), 1e-6f, "stat 7 grows by s(10)");
                    GearPickup again = Gear(stage, 2);
                    again.prefixes.Add(Prefix(6, 3));
                    again.prefixes.Add(Prefix(6, 5));
                    again.ComputeValue();
                    Assert.Exactly(5f, Stat(again, 11), "3 then 5: the last wins");
                    Assert.Equal(2, again.data.prefixIds.Count, "each prefix's id listed");
                }
            });
        }

        public static void GearGoesToThePlacesOfItsCategory()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    GearPickup helm = Gear(stage, 8);
                    helm.AddToBag();
                    Assert.True(stage.bag.occupied[4], "category 1: place 4");
                    Gear(stage, 8).AddToBag();
                    Assert.True(!stage.bag.occupied[0] && stage.bag.slots[0] != null, "place 4 taken: backpack, though places 0-3 are free");
                    Gear(stage, 2).AddToBag();
                    Gear(stage, 3).AddToBag();
                    Assert.True(stage.bag.occupied[0] && stage.bag.occupied[1], "category 0: places 0, then 1");
                    Gear(stage, 4).AddToBag();
                    Assert.True(!stage.bag.occupied[2] && stage.bag.slots[1] != null, "locked place 2 skipped");
                    stage.bag.unlocked[ItemBag.LockIndex(3)] = true;
                    Gear(stage, 4).AddToBag();
                    Assert.True(stage.bag.occupied[3], "unlocked place 3");
                    stage.bag.Reset();
                    stage.PlayerLevel = 4;
                    Gear(stage, 2).AddToBag();
                    Assert.True(!stage.bag.occupied[0] && stage.bag.slots[0] != null, "level 5 over the player's 4: backpack");
                }
            });
        }

        public static void AnItemWithTheTopFlagGetsOneMorePrefix()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    stage.AllEquipPrefixes();
                    for (int i = 0; i < 20; ++i)
                    {
                        GearPickup plain = Gear(stage, 2);
                        plain.prefixBudgetMin = 1;
                        plain.prefixBudgetMax = 3;
                        plain.RollPrefixes();
                        Assert.Equal(1, plain.prefixes.Count, "budget 1-3: one prefix");
                        GearPickup top = Gear(stage, 2, 1);
                        top.prefixBudgetMin = 1;
                        top.prefixBudgetMax = 3;
                        top.RollPrefixes();
                        Assert.Equal(2, top.prefixes.Count, "stat9 = 1: one more");
                        Assert.Equal(99, top.prefixes[1].id % 100, "the top candidate");
                    }
                }
            });
        }
    }
}
