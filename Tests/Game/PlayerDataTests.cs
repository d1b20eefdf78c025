using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The player data's operations on a character made by the record's reset, and a whole new game.
    public static class PlayerDataTests
    {
        // Counts the equipment set's per-level hook.
        class CountingEquipment : EquipmentSet
        {
            public int levels;

            public override void OnLevelGained()
            {
                ++levels;
            }
        }

        // A player unit with a loadout; records its level-ups.
        class Hero : LocalHero
        {
            public readonly List<string> calls = new List<string>();

            public override void ApplyLevelBase(int level)
            {
                calls.Add("level " + level);
            }

            public override void Heal(float amount, bool showEffect)
            {
                calls.Add("heal " + amount);
            }

            public override void AddValuePool(float amount)
            {
                calls.Add("pool " + amount);
            }
        }

        static PlayerData Fresh(out CountingEquipment equipment)
        {
            ExperienceTable.Build();
            var data = new PlayerData();
            data.record.ResetForNewGame();
            data.record.SetIdentity("Ann", 2, 1);
            equipment = new CountingEquipment();
            data.equipmentSet = equipment;
            GameApp.Instance.worldState = null;
            return data;
        }

        public static void AReset()
        {
            CountingEquipment equipment;
            PlayerData data = Fresh(out equipment);
            CharacterRecord r = data.record;
            Assert.Equal("Ann 2 1 1 0 3000 1 1 -1", r.name + " " + r.job + " " + r.bodyType + " " + r.level + " " + data.GetExperience() + " "
                + data.GetGold() + " " + r.weaponItemId + " " + r.weaponKind + " " + r.serverId, "identity, level, experience, gold, weapon");
            Assert.Equal("2 0", r.markers[0] + " " + r.markers[1], "markers");
            Assert.True(r.balanceCode != "3000", "gold is kept scrambled");
            Assert.Equal("36 30 30 12 9 6 3 1", string.Join(" ", System.Array.ConvertAll(r.packSize, b => b.ToString())), "pack sizes");
            Assert.True(data.subRecords[0] is BestTotalRecord && data.subRecords[1] is CounterRecord && data.subRecords[2] is TallyRecord,
                "the three sub-records by the factory");
            Assert.True(data.GetSecondSubRecord() == data.subRecords[1], "the second");
        }

        // The progress reset, the three starting items worn and in the backpack, every kind's reserve
        // full and the worn item's weapon equipped; what the last character left is gone.
        public static void ANewGame()
        {
            SceneObjects.Run(() => {
                ExperienceTable.Build();
                GameApp.Instance.worldState = null;
                var data = new PlayerData();
                data.record.weaponKind = 7;
                data.record.weaponItemId = 9;
                data.record.upgradeCount[3] = 4;
                data.itemBag.slots[5] = new SlotEntry(12);
                data.itemBag.Wear(6, new SlotEntry(13));
                var standing = (VersusEntry)data.netRecords[0];
                standing.PendingReward = 40;
                data.skillTree.AvailablePoints = 7;
                data.StartNewGame();
                Assert.True(data.netRecords.Length == 1 && data.netRecords[0] == standing && standing.PendingReward == 0 && standing.Name == "",
                            "the own versus entry kept and emptied");
                CharacterRecord r = data.record;
                Assert.Equal("1 0 3000 5000", r.level + " " + data.GetExperience() + " " + data.GetGold() + " " + data.points, "level, experience, gold, points");
                Assert.Equal(1, data.ProtectedCounter, "the last character's skill points gone, one to spend from the start");
                Assert.Equal("1 0 0 0|1 1 0 0", string.Join(" ", System.Array.ConvertAll(data.areaUnlocked, b => b.ToString())) + "|"
                    + data.levelStates[0] + " " + data.levelStates[1] + " " + data.levelStates[2] + " " + data.levelStates[16], "area 0, levels 32 and 33 open");
                string full = "216 180 180 72 54 36 18 3";
                Assert.Equal(full, string.Join(" ", System.Array.ConvertAll(r.stock, v => v.ToString())), "stock");
                Assert.Equal(full, string.Join(" ", System.Array.ConvertAll(r.capacity, v => v.ToString())), "capacity");
                Assert.Equal("0 0 0 0 0 0 0 0", string.Join(" ", System.Array.ConvertAll(r.upgradeCount, v => v.ToString())), "no upgrades");
                ItemBag bag = data.itemBag;
                Assert.True(bag.occupied[0] && bag.occupied[1] && !bag.occupied[6] && bag.places[6] == null, "places 0 and 1 filled, the rest emptied");
                Assert.Equal("1 3 9", bag.places[0].data.kind + " " + bag.places[1].data.kind + " " + bag.slots[0].data.kind, "the items 1, 3 and 9");
                Assert.Equal(ItemBag.slotCount, bag.slots.Count, "the backpack keeps its slot count");
                Assert.True(bag.slots[5] == null && bag.FirstFreeSlot() == 1, "the starting item at the front of an emptied backpack");
                Assert.Equal(DropGenerator.WeaponItemCode(1, 1), bag.places[0].data.modelName, "the worn item's code");
                Assert.Equal("1 1", r.weaponKind + " " + r.weaponItemId, "its weapon equipped: kind 1, the code's id 01");
                Assert.True(data.subRecords[1] is CounterRecord && data.statList != null, "the new game ran to its end");
            });
        }

        // The quest log panel's shown quest is the last character's; a new game starts with none.
        public static void ANewGameForgetsTheShownQuest()
        {
            SceneObjects.Run(() => {
                ExperienceTable.Build();
                GameApp.Instance.worldState = null;
                QuestLogPanel.CurrentQuest = 7;
                new PlayerData().StartNewGame();
                Assert.Equal(0, QuestLogPanel.CurrentQuest, "no quest shown");
            });
        }

        // Message 170 takes the first three appearance values as the writer gives them; a record
        // loaded with fewer sends zeros for the missing, and one with more only its first three.
        public static void TheAppearanceMessageTakesThreeValues()
        {
            CountingEquipment equipment;
            PlayerData data = Fresh(out equipment);
            foreach (string[] row in new[] { new[] { "4 5 6", "040506" }, new[] { "4", "040000" }, new[] { "", "000000" },
                                             new[] { "4 5 6 7", "040506" } })
            {
                data.record.appearance = row[0] == "" ? new byte[0] : System.Array.ConvertAll(row[0].Split(' '), byte.Parse);
                byte[] payload = new AppearanceRequest(data).Serialize();
                Assert.Equal(row[1], System.BitConverter.ToString(payload).Replace("-", ""), "appearance " + row[0]);
            }
        }

        // The login names the save format the game writes, not a fixed text.
        public static void TheLoginCarriesTheSaveFormat()
        {
            LoginMessage login = PlayerData.LoginRequest();
            Assert.Equal(PlayerData.LoginUser() + "|" + NetSettings.LoginText + "|" + PlayerProfile.currentFormatTag,
                login.textA + "|" + login.textB + "|" + login.textC, "user, login text, format key");
            Assert.True(PlayerProfile.GetFormat(login.textC) != null && login.textC != SaveFormatV1.formatKey,
                "a format the game reads, not the first: " + login.textC);
        }

        public static void StockIsCappedByWhatIsCarried()
        {
            CountingEquipment equipment;
            PlayerData data = Fresh(out equipment);
            data.record.stock[0] = 216;
            data.record.capacity[0] = 216;
            data.AddItemStock(1, 100);
            Assert.Equal((short)216, data.GetStock(1), "no player unit: nothing carried");
            var hero = new Hero();
            hero.items.Add(new SMG { Clip = 6 });
            hero.items.Add(null);
            hero.items.Add(new AssaultRifle { Clip = 50 });
            hero.items.Add(new SMG { Clip = 4 });
            GameApp.Instance.GetWorldState().LocalPlayer = hero;
            try
            {
                data.AddItemStock(1, 100);
                Assert.Equal((short)206, data.GetStock(1), "stock 216, capacity 216, 10 carried");
                data.AddItemStock(1, -300);
                Assert.Equal((short)-94, data.GetStock(1), "no lower bound");
                data.ReturnCarriedItems();
                Assert.Equal("-84 0 0", data.GetStock(1) + " " + hero.items[0].Clip + " " + hero.items[3].Clip,
                    "carried items back in storage");
                data.UpgradeKind(2, data.GetPackSize(2));
                Assert.Equal("1 30", data.GetUpgradeCount(2) + " " + data.GetCapacity(2), "an upgrade adds a pack");
            }
            finally
            {
                GameApp.Instance.worldState = null;
            }
        }

        public static void ExperienceAndLevels()
        {
            CountingEquipment equipment;
            PlayerData data = Fresh(out equipment);
            Assert.Equal("1 2 20", data.LevelForExperience(449) + " " + data.LevelForExperience(450) + " " + data.LevelForExperience(10000000),
                "levels for 449, 450 and 10,000,000");
            data.record.level = 1;
            data.GainExperience(450);
            Assert.Equal("450 2 1", data.GetExperience() + " " + data.record.level + " " + equipment.levels, "450: level 2, one hook run");

            data = Fresh(out equipment);
            var hero = new Hero();
            GameApp.Instance.GetWorldState().LocalPlayer = hero;
            try
            {
                data.GainExperience(493500);
                Assert.Equal("493500 20 19", data.GetExperience() + " " + data.record.level + " " + equipment.levels, "493,500: level 20, 19 runs");
                Assert.Equal("level 20|heal 10000|pool 10000", string.Join("|", hero.calls.ToArray()), "the unit set for its level");
                data.GainExperience(1000);
                Assert.Equal("493500 20 19", data.GetExperience() + " " + data.record.level + " " + equipment.levels, "at 20 only capped experience");
            }
            finally
            {
                GameApp.Instance.worldState = null;
            }
            data = Fresh(out equipment);
            data.GainExperience(449);
            Assert.Equal("1 0", data.record.level + " " + equipment.levels, "449 stays at level 1");
        }

        // Past the tutorial's second group a level gained is told on the HUD; before it, nothing.
        public static void ALevelGainedIsToldOnceTheSecondGroupIsDone()
        {
            TutorialManager tutorial = TutorialManager.Instance;
            HudMessageQueue queue = UserStateHUD.Instance.MessageQueue;
            bool before = tutorial.IsStepDone(TutorialManager.TutorialType.AttentionLoop);
            while (queue.Dequeue() != null) { }
            try
            {
                CountingEquipment equipment;
                foreach (bool done in new[] { false, true })
                {
                    tutorial.stepDone[(int)TutorialManager.TutorialType.AttentionLoop] = done;
                    PlayerData data = Fresh(out equipment);
                    data.GainExperience(450);
                    HudMessage told = queue.Dequeue();
                    Assert.True(data.record.level == 2 && equipment.levels == 1, "level 2 either way");
                    if (done)
                        Assert.Equal(LocalizationManager.Instance.GetText(GameLiterals.TextKeys.LevelUp), told != null ? told.Text : null, "the notice posted");
                    else
                        Assert.True(told == null, "no notice before the group");
                }
            }
            finally
            {
                tutorial.stepDone[(int)TutorialManager.TutorialType.AttentionLoop] = before;
                while (queue.Dequeue() != null) { }
            }
        }

        public static void GoldPointsAndClips()
        {
            var unstarted = new CharacterRecord();
            Assert.Equal("0 0", unstarted.GetGold() + " " + unstarted.GetExperience(), "a record not started holds no gold nor experience");
            CountingEquipment equipment;
            PlayerData data = Fresh(out equipment);
            data.AddGold(2000000000);
            Assert.Equal(999999999, data.GetGold(), "gold capped");
            data.SetGold(100);
            Assert.True(!data.TrySpendGold(101) && data.GetGold() == 100, "more than the balance: nothing");
            Assert.True(data.TrySpendGold(100) && data.GetGold() == 0, "the whole balance");
            data.SetGold(-5);
            Assert.Equal(-5, data.GetGold(), "no lower bound");

            data.points = 5000;
            data.SpendPoints(6000);
            Assert.Equal(0, data.points, "clamped at 0");
            data.points = 999999999;
            data.SpendPoints(-1);
            Assert.Equal(999999999, data.points, "clamped at the cap");

            string first = CharacterRecord.WeaponKindClipName(1);
            Assert.True(first == CharacterRecord.WeaponKindClipName(0) && first == CharacterRecord.WeaponKindClipName(8)
                && first == CharacterRecord.WeaponKindClipName(2), "0, 8, 1 and 2 give the first");
            Assert.Equal(AnimationNames.stanceMelee, CharacterRecord.WeaponKindClipName(5), "5 the fifth");
            Assert.Equal(AnimationNames.stanceHeavy + " " + AnimationNames.stanceLauncher + " " + AnimationNames.stanceRifle,
                CharacterRecord.WeaponKindClipName(6) + " " + CharacterRecord.WeaponKindClipName(7) + " " + CharacterRecord.WeaponKindClipName(4),
                "6, 7 and 4");
            data.SetWeapon(5, 44);
            Assert.Equal(AnimationNames.stanceMelee + " 44", data.record.GetWeaponKindClipName() + " " + data.GetWeaponItemId(), "the equipped weapon");
        }

        public static void LevelResultsOpenWhatFollows()
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            RecordTableStore store = RecordTableStore.Instance;
            store.EnsureLoaded();
            store.MarkSlotUsed(GameConfig.LevelTable);
            store.ResetHeader(true, 100);
            store.Step();
            GameConfig.Instance.LoadLevels();
            CountingEquipment equipment;
            PlayerData data = Fresh(out equipment);
            data.SetLevelResult("Arena", 2);
            Assert.Equal("2 0 0", data.GetLevelState(34 - 32) + " " + data.GetLevelState(0) + " " + data.GetAreaFlag(1), "result 2 opens nothing");
            data.SetLevelResult("Area1", 1);
            Assert.Equal("1 1 1", data.GetLevelState(1) + " " + data.GetAreaFlag(1) + " " + data.GetLevelState(0), "Area1 won: its area and World");
            Assert.Equal((byte)1, data.HighestUnlockedArea(), "area 1 the highest");
            data = Fresh(out equipment);
            data.SetLevelResult("BossYard", 1);
            Assert.Equal("1 1 1 0", data.GetLevelState(36 - 32) + " " + data.GetLevelState(34 - 32) + " " + data.GetLevelState(38 - 32) + " " + data.GetLevelState(35 - 32),
                         "the Boss Yard opened (quest 1's reward), and with it the Arena and the Wave Yard, opened whenever the hub is, not the Crossroads");
            Assert.Equal((byte)35, data.LevelIdForName("Versus1"), "a level's id");
            byte none = 1;
            var log = EngineHost.CaptureLog(() => none = data.LevelIdForName("Nowhere"));
            Assert.True(none == 0 && log.Count == 1 && log[0].Value == "player data: no level Nowhere", "an unknown name: 0 and an error");
            data.OpenAllLevels();
            Assert.Equal((byte)1, data.GetLevelState(16), "all levels open");
        }

        public static void ExchangingMithril()
        {
            CountingEquipment equipment;
            PlayerData data = Fresh(out equipment);
            PlayerProfile profile = GameApp.Instance.profile;
            data.record.level = 5;
            data.SetGold(0);
            profile.SetValue(500);
            data.ExchangeMithril(1);
            Assert.Equal("37500 0", data.GetGold() + " " + profile.GetValue(), "price 500, factor 15 at level 5");
            profile.SetValue(499);
            data.ExchangeMithril(1);
            Assert.Equal("37500 499", data.GetGold() + " " + profile.GetValue(), "499 Mithril: nothing");
        }

        public static void StatisticRecordsResetAndCopy()
        {
            CountingEquipment equipment;
            PlayerData data = Fresh(out equipment);
            data.GetSecondSubRecord().IncrementCounter2();
            var others = new IPlayerSubRecord[] { new BestTotalRecord { best = 4 }, new CounterRecord { counter5 = 6 }, new TallyRecord { sum2 = 8 } };
            data.CopySubRecords(others);
            Assert.Equal("4 0 6 8", ((BestTotalRecord)data.subRecords[0]).best + " " + data.GetSecondSubRecord().counter2 + " "
                + data.GetSecondSubRecord().counter5 + " " + ((TallyRecord)data.subRecords[2]).sum2, "copied by index");
            GameApp.Instance.netSession.matchState = 3;
            data.ResetForReplay();
            Assert.Equal("0 0 0", GameApp.Instance.netSession.matchState + " " + ((BestTotalRecord)data.subRecords[0]).best + " "
                + data.GetSecondSubRecord().counter5, "a replay resets the match and the records");
            var buffer = new ByteBuffer(64);
            data.WriteSubRecords(buffer);
            Assert.Equal(38, buffer.position, "8 + 10 + 20 bytes");
        }
    }
}
