using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The item record's texts and prices, over the English texts and the game's prefix tables.
    public static class ItemDataTests
    {
        static void English()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
        }

        static ItemData Chip(int quality, params float[] stats)
        {
            var chip = new ItemData { kind = ItemData.kChipKind, quality = quality };
            for (int i = 0; i < stats.Length; ++i)
                chip.stats.Add(new ItemStat(i, stats[i]));
            return chip;
        }

        static List<string> Errors(System.Action action)
        {
            var errors = new List<string>();
            foreach (KeyValuePair<LogType, string> message in EngineHost.CaptureLog(action))
            {
                if (message.Key == LogType.Error)
                    errors.Add(message.Value);
            }
            return errors;
        }

        public static void ANewRecordAndItsName()
        {
            English();
            var item = new ItemData { kind = 1 };
            Assert.Equal("0 1 1 0", item.GetPrice() + " " + item.level + " " + item.quality + " " + item.stats.Count, "price, level, quality, stats");
            Assert.Equal("SMG", item.GetDisplayName(), "just the kind name");
            // The guns' kind names follow the item table's codes and the weapons the factory makes.
            string[] guns = { "SMG", "Assault rifle", "Pistol", "Revolver", "Shotgun", "Sniper rifle", "Launcher" };
            for (int kind = 1; kind <= guns.Length; ++kind)
                Assert.Equal(guns[kind - 1], new ItemData { kind = kind }.GetDisplayName(), "kind " + kind);
            item.quality = 5;
            item.uniqueNameKey = "special.medal";
            Assert.Equal("Medal", item.GetDisplayName(), "quality 5 gear: its unique name");
            ItemData chip = Chip(5);
            chip.uniqueNameKey = "special.medal";
            Assert.Equal("Chip", chip.GetDisplayName(), "a quality-5 chip: the kind name");
            var badge = new ItemData { kind = ItemData.kNamedByModelKind, modelName = "special.key" };
            Assert.Equal("Camp Key", badge.GetDisplayName(), "kind 14 by its model name");
            Assert.Equal("", new ItemData { kind = 12 }.GetDisplayName(), "a kind without a name: the empty key");
        }

        public static void PrefixesAndAMissingOne()
        {
            English();
            GameConfig config = GameConfig.Instance;
            RecordTableStore store = RecordTableStore.Instance;
            store.EnsureLoaded();
            store.MarkSlotUsed(GameConfig.EquipPrefixTable);
            store.MarkSlotUsed(GameConfig.ChipPrefixTable);
            store.ResetHeader(true, 100);
            store.Step();
            config.LoadEquipPrefixes();
            config.LoadChipPrefixes();
            var item = new ItemData { kind = 1 };
            item.prefixIds.Add(1);
            item.prefixIds.Add(99);
            item.prefixIds.Add(2);
            string name = null;
            List<string> errors = Errors(() => name = item.GetDisplayName());
            Assert.Equal("Sturdy Keen SMG", name, "known prefixes in order, the missing one left out");
            Assert.Equal("item: no equipment prefix 99, left out of the name", string.Join("|", errors.ToArray()), "logged");
            ItemData chip = Chip(1);
            chip.prefixIds.Add(2);
            Assert.Equal("Swift Chip", chip.GetDisplayName(), "a chip's prefix from the chip table");
        }

        public static void ChipAndSupplyStatTexts()
        {
            English();
            Assert.Equal("", Chip(1, new float[26]).GetStatText(), "all stats 0");
            var stats = new float[26];
            stats[3] = 0.25f;
            stats[13] = 3f;
            stats[17] = 2f;
            Assert.Equal("Reload speed 25\nFire 3\nRange 2", Chip(1, stats).GetStatText(), "percent and plain numbers; stat 17 without a line end");
            var supply = new ItemData { kind = ItemData.kSupplyKind };
            supply.stats.Add(new ItemStat(0, 2.5f));
            Assert.Equal("Supplies +2.5", supply.GetStatText(), "kind 11 unrounded");
            Assert.Equal("", new ItemData { kind = ItemData.kSupplyKind }.GetStatText(), "kind 11 without its stat");
            Assert.Equal("", new ItemData { kind = 1 }.GetStatText(), "another kind");
        }

        public static void MithrilPrices()
        {
            ItemData chip = Chip(3);
            chip.discount = 10;
            Assert.Equal(810, chip.GetMithrilPrice(), "a quality-3 chip at 10 percent off");
            chip.discount = 0;
            Assert.Equal(900, chip.GetMithrilPrice(), "without discount");
            var gear = new ItemData { kind = 1 };
            gear.SetPrice(4500);
            CharacterRecord record = GameApp.Instance.playerData.record;
            var cases = new[] { new { Level = 10, Price = 30 }, new { Level = 7, Price = 43 }, new { Level = 0, Price = 300 } };
            foreach (var c in cases)
            {
                record.level = (short)c.Level;
                Assert.Equal(c.Price, gear.GetMithrilPrice(), "price 4500 at level " + c.Level + (c.Level == 0 ? " (counted as 1)" : ""));
            }
        }

        public static void QualityColoursAndTexts()
        {
            var item = new ItemData();
            var white = new Color(1f, 1f, 1f, 0.75f);
            foreach (int quality in new[] { 0, 1, 6 })
            {
                item.quality = quality;
                Assert.True(item.GetQualityColor().Equals(white), "quality " + quality + " is white");
                Assert.Equal("frame_white item.quality.1 item.grade.1", item.GetQualityFrame() + " " + item.GetQualityTextA() + " "
                    + item.GetQualityTextB(), "quality " + quality + ": the default texts");
            }
            item.quality = 3;
            Assert.True(item.GetQualityColor().Equals(new Color(0.16f, 0.72f, 0.93f, 0.75f)), "quality 3");
            Assert.Equal("frame_blue", item.GetQualityFrame(), "quality 3's frame");
            var entry = new SlotEntry(7);
            Assert.True(entry.ModelName == null && entry.count == 1 && entry.ItemId == 7, "an entry without data");
            Assert.Equal("M", new SlotEntry(7, new ItemData { modelName = "M" }).ModelName, "with data");
        }
    }
}
