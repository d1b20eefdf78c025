using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The concrete pickups: potion values, the chip's one-of-a-kind rule, the weapon's level rule,
    // coins and the kinds the drop code gives no class.
    public static class PickupKindsTests
    {
        static readonly DropGenerator Drops = new DropGenerator();

        public static void APotionOfLevelTwelveHealsNineHundred()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    var potion = (PotionPickup)Drops.SpawnDropObject(SceneObjects.Make("Potion"), 12, 11, 1, 3, 0);
                    Assert.Equal((byte)10, potion.level, "rounded down to 10");
                    Assert.Equal(900, (int)potion.amount, "300 x 2 + 300");
                    Assert.Equal(24, potion.data.GetPrice(), "8 x 3");
                    Assert.Equal((byte)3, potion.data.level, "shown as level 3");
                    Assert.Equal(ItemBag.kPotionSection, potion.data.bagSection, "a usable item");
                    Assert.True(potion.data.stats.Count == 2 && potion.data.stats[0].statId == 21 && potion.data.stats[1].statId == 22, "stats 21 and 22");
                    potion.AddToBag();
                    Assert.True(stage.bag.UsePotion(), "the bag uses it");
                    Assert.True(stage.bag.slots[0] == null, "and frees its slot");
                }
            });
        }

        // Touched by the player's body (not by anything else): the heal its percent of his maximum
        // health, the stock its amount of its kind; each goes.
        public static void HealAndStockPickupsTouchedByThePlayer()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    GameObject body = SceneObjects.Make("Body");
                    body.layer = LayerNumbers.playerBodyLayer;
                    var player = (Collider)body.AddComponent("BoxCollider");
                    var stranger = (Collider)SceneObjects.Make("Stranger").AddComponent("BoxCollider");
                    stage.hero.maxHealth = 200;
                    stage.hero.Health = 50;
                    HealPickup heal = PickupStage.Lying<HealPickup>(Vector3.zero);
                    heal.healPercent = 25;
                    heal.OnTriggerEnter(stranger);
                    Assert.Equal(50, stage.hero.Health, "another collider: nothing");
                    heal.OnTriggerEnter(player);
                    Assert.Equal(100, stage.hero.Health, "25 % of 200 healed");

                    CharacterRecord record = GameApp.Instance.playerData.record;
                    short keptStock = record.stock[2], keptCapacity = record.capacity[2];
                    try
                    {
                        record.stock[2] = 0;
                        record.capacity[2] = 100;
                        StockPickup ammo = PickupStage.Lying<StockPickup>(Vector3.zero);
                        ammo.stockKind = 3;
                        ammo.amount = 40;
                        ammo.OnTriggerEnter(player);
                        Assert.Equal(40, (int)record.stock[2], "40 of kind 3");
                        StockPickup more = PickupStage.Lying<StockPickup>(Vector3.zero);
                        more.stockKind = 3;
                        more.amount = 80;
                        more.OnTriggerEnter(player);
                        Assert.Equal(100, (int)record.stock[2], "held to the kind's capacity");
                        EngineHost.RunFrame(0.1f);
                        Assert.True(heal == null && ammo == null && more == null, "each taken away");
                    }
                    finally
                    {
                        record.stock[2] = keptStock;
                        record.capacity[2] = keptCapacity;
                    }
                }
            });
        }

        static ChipPickup Chip(PickupStage stage, short prefixId, int level)
        {
            var chip = PickupStage.Lying<ChipPickup>(Vector3.zero);
            chip.level = (byte)level;
            chip.quality = 2;
            chip.category = 3;
            chip.prefixes.Add(new ItemPrefix { id = prefixId, level = 3 });
            return chip;
        }

        static void WearChip107WithPlace7Free(PickupStage stage)
        {
            var worn = new ItemData();
            worn.prefixIds.Add(107);
            stage.bag.Wear(6, new SlotEntry(0, worn));
            stage.bag.unlocked[ItemBag.LockIndex(7)] = true;
        }

        public static void AChipOfAWornPrefixGoesToTheBackpack()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    WearChip107WithPlace7Free(stage);
                    Chip(stage, 307, 1).AddToBag();
                    Assert.True(stage.bag.slots[0] != null && !stage.bag.occupied[7], "307 is 107's kind: backpack");
                    Chip(stage, 108, 1).AddToBag();
                    Assert.True(stage.bag.occupied[7] && stage.bag.slots[1] == null, "108 into the free unlocked place 7");
                    stage.bag.unlocked[ItemBag.LockIndex(8)] = true;
                    stage.PlayerLevel = 1;
                    Chip(stage, 109, 5).AddToBag();
                    Assert.True(!stage.bag.occupied[8] && stage.bag.slots[1] != null, "above the player's level: backpack");
                }
            });
        }

        // With the backpack full, a chip like a worn one has nowhere to go although a chip place is
        // free: it stays lying rather than vanishing into the full backpack.
        public static void AChipOfAWornPrefixStaysLyingWhenTheBackpackIsFull()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    WearChip107WithPlace7Free(stage);
                    stage.FillBackpack();
                    Assert.True(!Chip(stage, 307, 1).CanCollect(), "307 is 107's kind: only the full backpack would take it");
                    ChipPickup other = Chip(stage, 108, 1);
                    Assert.True(other.CanCollect(), "108 takes the free place 7");
                    other.AddToBag();
                    Assert.True(stage.bag.occupied[7], "and wears it there");
                }
            });
        }

        public static void AChipOfQualityFiveCostsFiftyThousand()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    for (int id = 1; id <= 26; ++id)
                    {
                        var row = new ChipPrefixConfig { id = (short)(900 + id), value3 = 9, value31 = 2 };
                        row.slots[0] = 5;
                        row.slots[6] = 3;
                        stage.Put(GameConfig.Instance.chipPrefixes, (short)(900 + id), row);
                    }
                    var chip = (ChipPickup)Drops.SpawnDropObject(SceneObjects.Make("Chip"), 1, 10, 1, 5, 0);
                    Assert.Equal(1, chip.prefixes.Count, "exactly one chip prefix, of level 9");
                    Assert.Equal(50000, chip.data.GetPrice(), "quality 5's price");
                    Assert.Equal(2, chip.subKind, "the sub-kind of the prefix");
                    Assert.Equal(26, chip.data.stats.Count, "26 stats");
                    Assert.Near(0.05f, chip.data.stats[0].value, 1e-6f, "chip stat 0 in hundredths");
                    Assert.Near(3f, chip.data.stats[6].value, 1e-6f, "chip stat 6 as it is (from position 9)");
                }
            });
        }

        public static void AWeaponAboveThePlayersLevelGoesToTheBackpack()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    stage.PlayerLevel = 3;
                    var weapon = PickupStage.Lying<WeaponPickup>(Vector3.zero);
                    weapon.level = 5;
                    weapon.AddToBag();
                    Assert.True(!stage.bag.occupied[5] && stage.bag.slots[0] != null, "level 5 over 3: backpack with place 5 free");
                    weapon.level = 3;
                    weapon.AddToBag();
                    Assert.True(stage.bag.occupied[5] && stage.bag.places[5].data == weapon.data, "at the player's level: place 5");
                    weapon.AddToBag();
                    Assert.True(stage.bag.slots[1] != null, "place 5 taken: backpack");
                }
            });
        }

        // The chest's weapon and weapon pair come as prefabs that carry their pickup: their items
        // take their kinds' places, not none ("does not fit here" on every drag).
        public static void PrefabPickupsTakeTheirKindsSection()
        {
            SceneObjects.Run(() => {
                using (new PickupStage())
                {
                    foreach (string[] row in new[] { new[] { "Drops/Potions/Potion01", "9", "3" }, new[] { "Drops/Weapons/Weapon_Pistol", "15", "1" } })
                    {
                        var prefab = Resources.Load(row[0]) as GameObject;
                        Assert.True(prefab != null && prefab.GetComponent<ItemPickup>() != null, row[0] + " carries its pickup");
                        GameObject go = SceneObjects.Keep((GameObject)Object.Instantiate(prefab));
                        ItemPickup pickup = Drops.SpawnDropObject(go, 1, int.Parse(row[1]), 1, 1, 0);
                        Assert.Equal(int.Parse(row[2]), pickup.data.bagSection, row[0] + " as kind " + row[1]);
                    }
                }
            });
        }

        public static void KindsWithoutAClassGiveNothingAndCoinsVary()
        {
            SceneObjects.Run(() => {
                foreach (int kind in new[] { 12, 13, 15, 0, 17 })
                {
                    GameObject bare = SceneObjects.Make("Bare");
                    Assert.True(Drops.SpawnDropObject(bare, 1, kind, 1, 1, 0) == null, "kind " + kind + ": nothing");
                    Assert.True(bare.GetComponent<ItemPickup>() == null, "kind " + kind + ": no component added");
                }
                for (int i = 0; i < 40; ++i)
                {
                    var coins = PickupStage.Lying<CurrencyPickup>(Vector3.zero);
                    coins.amount = 100;
                    coins.ReadConfig();
                    Assert.True(coins.amount >= 90 && coins.amount <= 110, "100 becomes 90-110: " + coins.amount);
                }
            });
        }

        // The table drop's prefab names its row of record table 7, which gives its value and factors.
        public static void TheTableDropReadsItsRowByThePrefabsKey()
        {
            SceneObjects.Run(() => {
                SaveFixture.LoadTables(TablePickup.kTable);
                var prefab = Resources.Load("Drops/Items/Ticket", typeof(GameObject)) as GameObject;
                Assert.True(prefab != null, "the table drop's prefab");
                var made = (GameObject)Object.Instantiate(prefab);
                TablePickup pickup = made.GetComponent<TablePickup>();
                pickup.ReadConfig();
                Assert.True(pickup.tableValue == 10 && pickup.factorA == 2 && pickup.factorB == 3,
                            "the row of " + pickup.configKey + ": " + pickup.tableValue + ", " + pickup.factorA + ", " + pickup.factorB);
                Object.DestroyImmediate(made);
            });
        }
    }
}
