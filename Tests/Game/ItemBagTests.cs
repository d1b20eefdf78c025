using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The bag: counted stock beside the backpack, removal, the online quest check, usable items and
    // the merchant's rolled items.
    public static class ItemBagTests
    {
        public static void StockCountsIgnoreTheBackpackAndRemovalTakesTheWholeEntry()
        {
            var bag = new ItemBag();
            bag.slots[2] = new SlotEntry(40, new ItemData());
            bag.slots[5] = new SlotEntry(40, new ItemData());
            Assert.Equal(2, bag.CountItems(40), "two backpack entries");
            bag.AddStock(40, false);
            Assert.Equal(1, bag.CountItems(40), "a stock entry: its count, not the backpack's");
            for (int i = 0; i < 4; ++i)
                bag.AddItem(40);
            Assert.Equal(5, bag.CountItems(40), "offline the quest is not asked");
            bag.RemoveItems(40, 6);
            Assert.Equal(5, bag.CountItems(40), "more than held: nothing changes");
            bag.RemoveItems(40, 1);
            Assert.True(!bag.stock.ContainsKey(40), "n = 1 removes the whole stock entry");
            Assert.True(bag.slots[2] == null && bag.slots[5] != null, "and frees one backpack slot of the id");
            Assert.True(bag.HasItems(40, 1) && !bag.HasItems(40, 2), "one left in the backpack");
        }

        // A restock rolls both lists and starts its countdown; a shop open on a page of them shows
        // the new stock at once, and the game is saved.
        public static void ARestockShowsOnAnOpenShopPageAndSaves()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    GameObject shopObject = SceneObjects.Make("Shop", Vector3.zero);
                    var shop = shopObject.AddComponent<ItemShopScreen>();
                    GameObject cellObject = SceneObjects.Make("Cell", Vector3.zero);
                    cellObject.transform.parent = shopObject.transform;
                    var cell = cellObject.AddComponent<ItemShopCell>();
                    ItemShopScreen.Instance = shop;
                    try
                    {
                        int saves = GameApp.Instance.profile.saveCount;
                        List<string> lines = PickupStage.Logged(LogType.Log, () => stage.bag.RefreshShop());
                        Assert.True(stage.bag.shopLists[0].Count == 16 && stage.bag.shopLists[3].Count == 9, "both lists rolled");
                        Assert.True(cell.entry != null && cell.entry == stage.bag.shopLists[0][0], "the open main page shows the new stock");
                        Assert.True(GameApp.Instance.worldState.dropTimer.counting, "the countdown runs");
                        Assert.True(GameApp.Instance.profile.saveCount > saves || lines.Exists(l => l.Contains("no profile loaded, nothing saved")), "the game is saved");
                        shop.state = ItemShopScreen.kShopPage;
                        SlotEntry shown = cell.entry;
                        stage.bag.RefreshShop();
                        Assert.True(cell.entry == shown, "another page is left as it is");
                        // The armoury's old stock, still bound after its list went, would be bought a second time.
                        SlotEntry old = new SlotEntry(0, new ItemData());
                        stage.bag.shopLists[ItemBag.kArmourySection].Add(old);
                        shop.state = ItemShopScreen.kArmouryPage;
                        cell.source = ItemBag.kArmourySection;
                        cell.Bind();
                        stage.bag.RefreshShop();
                        List<SlotEntry> armoury = stage.bag.shopLists[ItemBag.kArmourySection];
                        Assert.True(cell.entry != old && cell.entry == (armoury.Count == 0 ? null : armoury[0]), "the open armoury shows its new stock");
                    }
                    finally
                    {
                        ItemShopScreen.Instance = null;
                        Object.DestroyImmediate(shopObject);
                    }
                }
            });
        }

        // The quests count, add and take back through the bag's own rules.
        public static void TheQuestsSeeTheBagsOwnCountsAndRemoval()
        {
            var bag = new ItemBag();
            var quests = new ItemBagQuestItems(bag);
            for (int i = 0; i < 5; ++i)
                quests.AddStock(42, false);
            Assert.True(quests.HasItems(42, 5) && !quests.HasItems(42, 6), "five in the stock");
            quests.RemoveItems(42, 0);
            Assert.Equal(5, bag.CountItems(42), "a counter at 0 takes nothing back");
            quests.RemoveItems(42, 6);
            Assert.Equal(5, bag.CountItems(42), "more than held: nothing changes");
            quests.RemoveItems(42, 3);
            Assert.True(!bag.stock.ContainsKey(42), "handing three in drops the whole stock entry");
        }

        public static void OnlineAStockItemNeedsItsQuest()
        {
            var bag = new ItemBag();
            RecordingConnection.Install(true);
            try
            {
                bag.AddItem(41);
                Assert.True(!bag.stock.ContainsKey(41), "refused without the quest");
                bag.AddStock(41, false);
                Assert.Equal(1, bag.CountItems(41), "the unchecked add takes it");
            }
            finally
            {
                RecordingConnection.Uninstall();
            }
        }

        public static void OnlyAUsableItemIsUsed()
        {
            var bag = new ItemBag();
            var gear = new SlotEntry(0, new ItemData { bagSection = 1 });
            bag.slots[0] = gear;
            Assert.True(!bag.UseEntry(gear), "section 1: not usable");
            Assert.True(!bag.UseEntry(null) && !bag.UseEntry(new SlotEntry(0)), "absent entry or data");
            Assert.True(bag.slots[0] == gear && !bag.HasPotion(), "nothing changed");
            for (int i = 0; i < ItemBag.slotCount; ++i)
                bag.slots[i] = gear;
            Assert.True(bag.AllSlotsFilled() && bag.FirstFreeSlot() < 0, "full");
            bag.occupied[3] = true;
            Assert.True(bag.AnyFirstPlacesOccupied(), "a locked place's flag counts");
        }

        public static void TheMerchantsItemsFollowThePlayersLevel()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    var seen = new HashSet<int>();
                    stage.bag.GenerateShopItems(0, 1, 16);
                    Assert.Equal(16, stage.bag.shopLists[0].Count, "16 items");
                    foreach (SlotEntry e in stage.bag.shopLists[0])
                        Assert.Equal((byte)1, e.data.level, "level 1 for a level-1 player");
                    stage.bag.GenerateShopItems(1, 2, 40);
                    foreach (SlotEntry e in stage.bag.shopLists[1])
                        seen.Add(e.data.level);
                    Assert.True(seen.SetEquals(new[] { 1, 2 }), "level 1 or 2 for a level-2 player");
                    stage.bag.GenerateShopItems(3, 12, 9);
                    foreach (SlotEntry e in stage.bag.shopLists[3])
                    {
                        Assert.Equal(1, e.data.quality, "potions are quality 1");
                        Assert.Equal(ItemBag.kPotionSection, e.data.bagSection, "potions");
                        Assert.Equal(10 * 24, e.data.GetPrice(), "ten times the price of a level-10 potion");
                    }
                    stage.bag.ClearShop();
                    Assert.True(stage.bag.shopLists[0].Count == 0 && stage.bag.shopLists[3].Count == 0, "the shop cleared");
                }
            });
        }

        // The armoury's page: a hand weapon of each of its types, of the type's first item row (a
        // code another item takes is passed over), shown under its family's kind; a bought cell
        // stays empty until a restock clears the page. The rows are the test's own.
        public static void TheArmouryHoldsAWeaponOfEachOfItsTypesUntilARestock()
        {
            Dictionary<string, StatItemConfig> rows = GameConfig.Instance.statItems;
            var kept = new Dictionary<string, StatItemConfig>(rows);
            int[,] kinds = GameLiterals.ItemScreens.ArmouryKinds;
            rows.Clear();
            // A chip of the grenade launcher's first code: its row names another type.
            rows["GL01"] = new StatItemConfig { name = "GL01", value1 = 300, kind = 10 };
            for (int i = 0; i < kinds.GetLength(0); ++i)
            {
                string code = DropGenerator.WeaponItemCode(kinds[i, 0], 2);
                var row = new StatItemConfig { name = code, value1 = kinds[i, 0], kind = kinds[i, 0], value3 = 90, value4 = 80, float5 = 2f, float6 = 2f };
                row.stats[0] = 10;
                rows[code] = row;
            }
            int elementType = GameLiterals.ItemScreens.ArmouryElementWeapon;
            string elementCode = DropGenerator.WeaponItemCode(elementType, 2);
            var elementRow = new StatItemConfig { name = elementCode, value1 = elementType, kind = elementType, value3 = 90, value4 = 80, float5 = 2f, float6 = 2f };
            elementRow.stats[0] = 10;
            rows[elementCode] = elementRow;
            try
            {
                SceneObjects.Run(() => {
                    using (var stage = new PickupStage())
                    {
                        // The chip prefixes of the chip's grade: the first is the armoury's, any may be rolled first.
                        for (short id = 101; id <= 126; ++id)
                            stage.Put(GameConfig.Instance.chipPrefixes, id, new ChipPrefixConfig { id = id, value3 = 1 });
                        // The element pistol's fixed prefix replaces what its row rolled.
                        stage.AllEquipPrefixes();
                        stage.bag.StockArmoury(10);
                        List<SlotEntry> list = stage.bag.shopLists[ItemBag.kArmourySection];
                        int stocked = kinds.GetLength(0) + 3;
                        Assert.Equal(stocked, list.Count, "one weapon of each type, the element pistol and the two chips");
                        ItemData element = list[stocked - 3].data;
                        Assert.Equal(elementType + " " + elementCode + " " + GameLiterals.ItemScreens.ArmouryElementPrefix,
                                     element.subKind + " " + element.modelName + " " + string.Join(",", element.prefixIds), "the element pistol and its one prefix");
                        // The chips' bases are the first chip prefix's and the magazine's on every visit: the rolled one is replaced, not kept first.
                        foreach (int i in new[] { stocked - 2, stocked - 1 })
                        {
                            ItemData chip = list[i].data;
                            Assert.Equal("10 4 " + (i == stocked - 2 ? 101 : 105) + " 1 100", chip.kind + " " + chip.bagSection + " " + string.Join(",", chip.prefixIds) + " "
                                         + chip.quality + " " + chip.GetPrice(), "the chip: kind, section, prefixes, grade, 40 % of its price");
                        }
                        for (int i = 0; i < stocked - 3; ++i)
                        {
                            ItemData d = list[i].data;
                            Assert.Equal(kinds[i, 0] + " " + kinds[i, 1] + " 1 10 " + DropGenerator.WeaponItemCode(kinds[i, 0], 2),
                                         d.subKind + " " + d.kind + " " + d.bagSection + " " + d.level + " " + d.modelName, "weapon type " + kinds[i, 0]);
                            Assert.True(d.GetPrice() > 0 && d.stats.Count > 4 && d.stats[4].value == 10f, d.modelName + ": a price and its magazine");
                        }
                        list[0] = null;
                        stage.bag.StockArmoury(10);
                        Assert.True(list[0] == null && list.Count == stocked, "a bought cell stays empty");
                        stage.bag.ClearShop();
                        stage.bag.StockArmoury(10);
                        Assert.True(list.Count == stocked && list[0] != null, "stocked again after a restock");
                    }
                });
            }
            finally
            {
                rows.Clear();
                foreach (KeyValuePair<string, StatItemConfig> row in kept)
                    rows.Add(row.Key, row.Value);
            }
        }

        // A shot spends no round, so a launcher's magazine stays full and its reload does nothing;
        // the armoury's magazine chip, worn, makes the magazine larger (2 % of 2 rounds up to a
        // whole one), and the reload starts and its end fills the room from the reserve.
        public static void TheArmourysMagazineChipGivesAFullMagazineRoomForAReload()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    for (short id = 101; id <= 126; ++id)
                    {
                        var prefix = new ChipPrefixConfig { id = id, value3 = 1 };
                        prefix.slots[id - 101] = 2;
                        stage.Put(GameConfig.Instance.chipPrefixes, id, prefix);
                    }
                    stage.Put(GameConfig.Instance.statItems, GameLiterals.ItemScreens.ArmouryChip,
                              new StatItemConfig { name = GameLiterals.ItemScreens.ArmouryChip, value1 = 300, kind = 10 });
                    stage.bag.StockArmoury(10);
                    ItemData magazine = null;
                    foreach (SlotEntry e in stage.bag.shopLists[ItemBag.kArmourySection])
                        if (e != null && e.data.kind == ItemData.kChipKind && e.data.prefixIds[0] == GameLiterals.ItemScreens.ArmouryMagazineChip)
                            magazine = e.data;
                    Assert.True(magazine != null && magazine.stats.Count > 4 && Mathf.Approximately(magazine.stats[4].value, 0.02f),
                                "the armoury's magazine chip: 2 % magazine");
                    int kept = RocketLauncher.SharedClip;
                    LocalHero hero = stage.hero;
                    short[] stock = hero.data.record.stock, capacity = hero.data.record.capacity;
                    short keptStock = stock[6], keptCapacity = capacity[6];
                    try
                    {
                        var launcher = new RocketLauncher { BaseClipSize = 2, ClipSize = 2 };
                        launcher.Clip = 2;
                        stock[6] = 5;
                        capacity[6] = 10;
                        hero.currentWeapon = launcher;
                        hero.RecomputeStats();
                        hero.Reload();
                        Assert.True(hero.state == Player.IdleState && launcher.ClipSize == 2, "without the chip: full, no reload");
                        stage.bag.places[6] = new SlotEntry(0, magazine);
                        stage.bag.occupied[6] = true;
                        hero.RecomputeStats();
                        hero.Reload();
                        Assert.True(hero.state == Player.ReloadState && launcher.ClipSize == 3, "worn: a magazine of 3, the reload on");
                        hero.FinishReload();
                        Assert.Equal("3 4", launcher.Clip + " " + stock[6], "the room filled from the reserve");
                    }
                    finally
                    {
                        RocketLauncher.SharedClip = kept;
                        stock[6] = keptStock;
                        capacity[6] = keptCapacity;
                    }
                }
            });
        }

        // The world's restock countdown running out restocks the shop and starts the next one.
        public static void TheRestockCountdownRefillsTheShop()
        {
            SceneObjects.Run(() => {
                using (var stage = new PickupStage())
                {
                    WorldState world = GameApp.Instance.GetWorldState();
                    world.dropTimer.Start(0f, true);
                    world.UpdateDropTimer();
                    Assert.True(stage.bag.shopLists[0].Count == 16 && stage.bag.shopLists[3].Count == 9, "16 + 9 items");
                    Assert.True(!world.dropTimer.IsReady() && world.dropTimer.GetRemaining() > ItemBag.kRestockSeconds - 1f, "the next restock in 600 s");
                    world.dropTimer.counting = false;
                }
            });
        }
    }
}
