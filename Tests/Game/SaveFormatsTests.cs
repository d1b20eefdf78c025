using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The profile and player-data streams of the formats.
    public static class SaveFormatsTests
    {
        static PlayerData Character()
        {
            return SaveFixture.SavedCharacter("Ann");
        }

        static byte[] PlayerStream(ISaveFormat format)
        {
            return SaveFixture.Bytes(format.WritePlayerData);
        }

        public static void AFormatTwoStreamReadsBackAsWritten()
        {
            PlayerData data = Character();
            CharacterRecord r = data.record;
            r.SetGold(1234);
            r.SetExperience(777);
            r.level = 3;
            r.appearance = new byte[] { 1, 2, 3, 4 };
            r.tier = 1;
            r.trackedChain = 6;
            r.serverId = 41;
            r.stock[0] = 200;
            r.capacity[7] = 9;
            r.upgradeCount[3] = 2;
            r.introDone = true;
            r.slotBytesB[10] = 2;
            r.markers = new byte[] { 1, 2 };
            data.points = 4321;
            data.currentArea = 2;
            data.areaUnlocked[3] = 1;
            data.levelStates[16] = 2;
            data.statList.counters[5] = 55;
            data.npcStates.SetState("WorldNpc", "met");
            data.equipmentSet.savedValues[1] = 8;
            byte[] bytes = PlayerStream(new SaveFormatV2());

            PlayerData back = SaveFixture.NewCharacter("Other");
            back.npcStates.Clear();
            back.LoadPlayerData(SaveFixture.Reader(bytes), SaveFormatV2.formatKey);
            CharacterRecord b = back.record;
            Assert.Equal("Ann 4 0 1234 777 3 1,2,3,4 1 6 41", b.name + " " + b.job + " " + b.bodyType + " " + b.GetGold() + " " + b.GetExperience() + " "
                + b.level + " " + string.Join(",", Array.ConvertAll(b.appearance, x => x.ToString())) + " " + b.tier + " " + b.trackedChain + " "
                + b.serverId, "the record");
            Assert.Equal("200 9 2 True 2 1,2", b.stock[0] + " " + b.capacity[7] + " " + b.upgradeCount[3] + " " + b.introDone + " " + b.slotBytesB[10]
                + " " + b.markers[0] + "," + b.markers[1], "tables, slot bytes and markers");
            Assert.Equal("4321 2 1 2 55 1234 3", back.points + " " + back.currentArea + " " + back.areaUnlocked[3] + " " + back.levelStates[16] + " "
                + back.statList.counters[5] + " " + back.statList.counters[0] + " " + back.statList.counters[22], "the player data; gold and level in the stats");
            Assert.Equal("met 8", back.npcStates.GetState("WorldNpc") + " " + back.equipmentSet.savedValues[1], "sections and blocks");
            CharacterRecord peek = back.PeekCharacterRecord(SaveFixture.Reader(bytes));
            Assert.True(peek != null && peek.name == "Ann" && back.record != peek, "a peek reads the record alone");
        }

        public static void AFormatOneStreamHasNoStatList()
        {
            PlayerData data = Character();
            data.points = 99;
            data.npcStates.SetState("Area1Npc", "done");
            byte[] one = PlayerStream(new SaveFormatV1());
            byte[] two = PlayerStream(new SaveFormatV2());
            Assert.Equal(8 + 4 * FlagArray.CounterCount, two.Length - one.Length, "the stat-list block alone differs");
            PlayerData back = SaveFixture.NewCharacter("Other");
            back.statList.counters[3] = 7;
            back.LoadPlayerData(SaveFixture.Reader(one), SaveFormatV1.formatKey);
            Assert.Equal("7 99 done", back.statList.counters[3] + " " + back.points + " " + back.npcStates.GetState("Area1Npc"), "stats unchanged, later blocks read");
            back.LoadPlayerData(SaveFixture.Reader(one), "9");
            Assert.Equal("Ann", back.record.name, "a tag of no format reads nothing");
        }

        // Streams of the first two formats as another build wrote them, by a writer of the test's
        // own: every value reads, and the game writes the same bytes back but for its dates' form
        // and the lottery machines, which the hand-laid stream leaves out.
        public static void HandLaidStreamsOfTheFirstFormatsReadAndWriteBack()
        {
            int slots = ItemBag.slotCount;
            try
            {
                HandLaidStreams();
            }
            finally
            {
                ItemBag.slotCount = slots;
            }
        }

        static void HandLaidStreams()
        {
            foreach (string tag in new[] { SaveFormatV1.formatKey, SaveFormatV2.formatKey })
            {
                Character();
                var laid = new HandLaidSave { tag = tag };
                laid.DefineQuests();
                byte[] bytes = laid.Character("Vera");
                PlayerData back = SaveFixture.NewCharacter("Other");
                back.statList.counters[5] = 7;
                int recordId = back.statList.recordId;
                back.LoadPlayerData(SaveFixture.Reader(bytes), tag);
                Assert.Equal(laid.Expected("Vera"), laid.Describe(back), "format " + tag + ": every value");
                Assert.Equal(tag == SaveFormatV1.formatKey ? recordId + " 7" : "70 " + HandLaidSave.StatValue, back.statList.recordId + " " + back.statList.counters[5],
                    "format " + tag + ": the stat list");
                // The game writes its dates in the round-trip form.
                bytes = new HandLaidSave { tag = tag, roundTripDates = true }.Character("Vera");
                byte[] written = SaveFixture.Bytes(PlayerProfile.GetFormat(tag).WritePlayerData);
                int registry = SaveFixture.Bytes(ElementRegistry.Instance.Save).Length;
                for (int i = 0; i < bytes.Length - 4 && i < written.Length; ++i)
                    Assert.True(bytes[i] == written[i], "format " + tag + ": byte " + i + " written back: " + written[i] + ", not " + bytes[i]);
                Assert.Equal(bytes.Length - 4, written.Length - registry, "format " + tag + ": as long");
            }
            var profile = new HandLaidSave { names = new List<string> { "Vera", "Bo" }, switch2 = false };
            PlayerProfile p = SaveFixture.NewProfile();
            Assert.Equal("2", p.ReadProfile(SaveFixture.Reader(profile.Profile())), "the profile's tag");
            Assert.Equal("321 Vera Vera,Bo 0.25 False 9 3 1 6", p.GetValue() + " " + p.saveName + " " + string.Join(",", p.saveNames.ToArray()) + " "
                + p.soundVolume.ToString(System.Globalization.CultureInfo.InvariantCulture) + " " + p.switch2 + " " + p.saveCount + " " + p.rotation5
                + " " + p.rotation3 + " " + p.playCounter, "the profile's values");
            Assert.Equal(profile.lastDate, PlayerProfile.lastDate, "its date in the current culture's form");
        }

        // The game's own formats after the first two: the third adds an item id to every bag entry
        // and the skill tree, and has the equipment block's two ints alone; the fourth has the
        // whole equipment block. The game's format three files read as it wrote them.
        public static void TheGamesOwnFormatsReadBack()
        {
            PlayerData data = Character();
            data.skillTree.AvailablePoints = 2;
            data.skillTree.PointsBought = 1;
            data.skillTree.tiers[0].slots[0].skillId = 1020;
            data.skillTree.tiers[0].slots[0].level = 3;
            data.skillTree.tiers[1].slots[2].unlocked = true;
            data.itemBag.places[0] = new SlotEntry(61, new ItemData { kind = 1 });
            data.itemBag.occupied[0] = true;
            data.equipmentSet.slots[2].skillId = 1300;
            data.equipmentSet.slots[2].level = 4;
            byte[] two = PlayerStream(new SaveFormatV2());
            byte[] three = PlayerStream(new SaveFormatV3());
            byte[] four = PlayerStream(new SaveFormatV4());
            Assert.Equal(8 + 13 * 7 - 30 + 4, three.Length - two.Length, "the tree and the place's id, less the equipment's entries");
            Assert.Equal(30, four.Length - three.Length, "the equipment's entries");
            foreach (var c in new[] { new { Tag = SaveFormatV3.formatKey, Bytes = three, Skill = 0 }, new { Tag = SaveFormatV4.formatKey, Bytes = four, Skill = 1300 } })
            {
                PlayerData back = SaveFixture.NewCharacter("Other");
                back.LoadPlayerData(SaveFixture.Reader(c.Bytes), c.Tag);
                SkillTree tree = back.skillTree;
                Assert.Equal("2 1 1020 3 True 61 " + c.Skill, tree.AvailablePoints + " " + tree.PointsBought + " " + tree.tiers[0].slots[0].skillId + " "
                    + tree.tiers[0].slots[0].level + " " + tree.tiers[1].slots[2].unlocked + " " + back.itemBag.places[0].itemId + " "
                    + back.equipmentSet.slots[2].skillId, "format " + c.Tag + ": the tree, the place's id and the equipment");
            }
            // A stream read as another format than its own fails, the newer read as the older too.
            foreach (var c in new[] { new { Tag = SaveFormatV4.formatKey, Bytes = two }, new { Tag = SaveFormatV4.formatKey, Bytes = three },
                                      new { Tag = SaveFormatV3.formatKey, Bytes = four }, new { Tag = SaveFormatV2.formatKey, Bytes = three } })
                Assert.Throws<IOException>(() => SaveFixture.NewCharacter("Other").LoadPlayerData(SaveFixture.Reader(c.Bytes), c.Tag),
                    "a stream of " + c.Bytes.Length + " bytes read as format " + c.Tag);
            PlayerData older = SaveFixture.NewCharacter("Other");
            older.LoadPlayerData(SaveFixture.Reader(two), SaveFormatV2.formatKey);
            Assert.Equal("0 0 1300", older.skillTree.TotalLearned() + older.skillTree.AvailablePoints + " " + older.itemBag.places[0].itemId + " "
                + older.equipmentSet.slots[2].skillId, "format two: an empty tree, no ids, the equipment's entries");
        }

        public static void ProfileValuesAndSettings()
        {
            Character();
            PlayerProfile p = SaveFixture.NewProfile();
            p.soundVolume = 0.5f;
            p.musicVolume = 0.333f;
            p.sliderValue = 0.29f;
            p.extraFlag = 2;
            p.saveName = "Ann";
            p.AddSaveName("Ann");
            p.AddSaveName("Bo");
            p.SetValue(77);
            p.switch2 = false;
            p.rotation3 = 1;
            PlayerProfile.lastDate = new DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind.Local);
            byte[] bytes = SaveFixture.Bytes(p.WriteProfile);
            Assert.Equal(1, p.saveCount, "the count raised by the write");

            PlayerProfile back = SaveFixture.NewProfile();
            string tag = back.ReadProfile(SaveFixture.Reader(bytes));
            Assert.Equal(SaveFormatV4.formatKey, tag, "the current tag");
            Assert.True(back.soundVolume == 0.5f && back.musicVolume == 0.33f && back.sliderValue == 0.29f, "50, 33 and 29 hundredths");
            Assert.Equal("1 Ann Ann,Bo 77 False 1 1", back.extraFlag + " " + back.saveName + " " + string.Join(",", back.saveNames.ToArray()) + " "
                + back.GetValue() + " " + back.switch2 + " " + back.rotation3 + " " + back.saveCount, "the values");
            Assert.Equal(new DateTime(2026, 3, 4, 5, 6, 7), PlayerProfile.lastDate, "the date");
            byte[] second = SaveFixture.Bytes(back.WriteProfile);
            PlayerProfile again = SaveFixture.NewProfile();
            again.ReadProfile(SaveFixture.Reader(second));
            Assert.True(again.musicVolume == 0.33f && again.sliderValue == 0.29f, "a second save keeps the hundredths");
            var unknown = SaveFixture.Bytes(w => w.Write("7"));
            Assert.Equal("7", back.ReadProfile(SaveFixture.Reader(unknown)), "an unknown tag is returned, nothing more read");
        }

        public static void CarriedItemsAreSavedAsStored()
        {
            PlayerData data = Character();
            data.record.stock[0] = 200;
            var hero = new LocalHero();
            hero.items.Add(new SMG { Clip = 5 });
            GameApp.Instance.GetWorldState().LocalPlayer = hero;
            try
            {
                byte[] bytes = PlayerStream(new SaveFormatV2());
                PlayerData back = SaveFixture.NewCharacter("Other");
                back.LoadPlayerData(SaveFixture.Reader(bytes), SaveFormatV2.formatKey);
                Assert.Equal((short)205, back.record.stock[0], "200 stored and 5 carried saved as 205");
            }
            finally
            {
                GameApp.Instance.worldState = null;
            }
        }

        // Cut anywhere, a character's stream applies nothing: the record, the points, the
        // sections, the equipment and the lottery machines stay as they were.
        public static void AStreamCutAnywhereFailsAndAppliesNothing()
        {
            PlayerData data = Character();
            data.points = 4321;
            data.npcStates.SetState("WorldNpc", "met");
            data.equipmentSet.savedValues[0] = 9;
            data.skillTree.AvailablePoints = 3;
            byte[] bytes = PlayerStream(new SaveFormatV4());
            LotteryMachine machine = ElementRegistry.Instance.GetElement(0);
            for (int cut = 0; cut < bytes.Length; ++cut)
            {
                PlayerData back = SaveFixture.NewCharacter("Other");
                back.points = 5;
                back.npcStates.Reload();
                CharacterRecord record = back.record;
                var part = new byte[cut];
                Array.Copy(bytes, part, cut);
                Assert.Throws<IOException>(() => back.LoadPlayerData(SaveFixture.Reader(part), SaveFormatV4.formatKey),
                    "a stream of " + cut + " of " + bytes.Length + " bytes fails");
                Assert.True(back.record == record && back.points == 5 && back.GetNpcState("WorldNpc") != "met" && back.equipmentSet.savedValues[0] == 0
                    && back.skillTree.AvailablePoints == 0 && ElementRegistry.Instance.GetElement(0) == machine, "nothing applied at " + cut);
            }
            PlayerProfile p = SaveFixture.NewProfile();
            p.SetValue(66);
            byte[] profile = SaveFixture.Bytes(p.WriteProfile);
            // The achievements' block is the last: cut inside it, the profile still applies.
            int achievementsAt = profile.Length - SaveFixture.Bytes(new AchievementSaveSection().Write).Length;
            for (int cut = 0; cut < achievementsAt; ++cut)
            {
                PlayerProfile back = SaveFixture.NewProfile();
                var part = new byte[cut];
                Array.Copy(profile, part, cut);
                Assert.Throws<IOException>(() => back.ReadProfile(SaveFixture.Reader(part)), "a profile of " + cut + " bytes fails");
                Assert.Equal(10, back.GetValue(), "its balance kept at " + cut);
            }
            PlayerProfile tail = SaveFixture.NewProfile();
            var almost = new byte[profile.Length - 1];
            Array.Copy(profile, almost, almost.Length);
            Assert.Equal(1, SaveFixture.Errors(() => tail.ReadProfile(SaveFixture.Reader(almost))).Count, "a cut achievements block is logged");
            Assert.Equal(66, tail.GetValue(), "and the profile applies");
        }

        public static void OversizedCountsAreRefusedBeforeAllocating()
        {
            PlayerData data = Character();
            byte[] bytes = PlayerStream(new SaveFormatV2());
            // The appearance count follows name (1 + 3), two bytes, gold, experience and level.
            int appearanceAt = 4 + 2 + 4 + 4 + 2;
            Assert.Equal(3, BitConverter.ToInt32(bytes, appearanceAt), "the appearance count");
            foreach (int count in new[] { 1000000000, -1, 5000 })
            {
                byte[] bad = (byte[])bytes.Clone();
                BitConverter.GetBytes(count).CopyTo(bad, appearanceAt);
                Assert.Throws<SaveReadException>(() => data.LoadPlayerData(SaveFixture.Reader(bad), SaveFormatV2.formatKey), "a count of " + count);
            }
            int areasAt = appearanceAt + 4 + 3 + 1 + 4 + 4 + 2 + 1 + 4 + 4 + 1;
            Assert.Equal(4, BitConverter.ToInt32(bytes, areasAt), "the area count");
            byte[] five = (byte[])bytes.Clone();
            BitConverter.GetBytes(5).CopyTo(five, areasAt);
            Assert.Throws<SaveReadException>(() => data.LoadPlayerData(SaveFixture.Reader(five), SaveFormatV2.formatKey), "five area flags");
            byte[] text = { 0xff, 0xff, 0xff, 0xff, 0x07 };
            Assert.Throws<SaveReadException>(() => SaveStream.ReadText(SaveFixture.Reader(text), "a name"), "a text longer than the stream");
            Assert.Throws<SaveReadException>(() => SaveStream.ReadText(SaveFixture.Reader(new byte[] { 0xff, 0xff, 0xff, 0xff, 0xff, 0x01 }), "a name"),
                "a length of six bytes");
        }

        public static void FewerLevelStatesOpenOnlyThose()
        {
            PlayerData data = Character();
            for (int i = 0; i < data.levelStates.Length; ++i)
                data.levelStates[i] = 1;
            data.SetGold(5);
            byte[] bytes = PlayerStream(new SaveFormatV2());
            int levelsAt = 4 + 2 + 4 + 4 + 2 + 4 + 3 + 1 + 4 + 4 + 2 + 1 + 4 + 4 + 1 + 4 + 4;
            Assert.Equal(17, BitConverter.ToInt32(bytes, levelsAt), "the level-state count");
            var shorter = new byte[bytes.Length - 7];
            Array.Copy(bytes, shorter, levelsAt);
            BitConverter.GetBytes(10).CopyTo(shorter, levelsAt);
            Array.Copy(bytes, levelsAt + 4, shorter, levelsAt + 4, 10);
            Array.Copy(bytes, levelsAt + 4 + 17, shorter, levelsAt + 4 + 10, bytes.Length - levelsAt - 4 - 17);
            BitConverter.GetBytes(2000000000).CopyTo(shorter, 4 + 2);
            PlayerData back = SaveFixture.NewCharacter("Other");
            back.LoadPlayerData(SaveFixture.Reader(shorter), SaveFormatV2.formatKey);
            Assert.Equal("1 1 0 0", back.levelStates[0] + " " + back.levelStates[9] + " " + back.levelStates[10] + " " + back.levelStates[16],
                "ten listed, the other seven 0");
            Assert.Equal(999999999, back.GetGold(), "gold above the cap reads capped");
        }
    }
}
