using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

namespace TarneGame
{
    // Save streams of the first two formats laid out byte by byte as their readers expect them,
    // with none of the game's writers: a fixture that shows what the game's reader makes of a
    // file another build wrote. Each value is distinct, so a reader that slips a byte reads
    // another value, and the checks name them. The pair files are encoded as the game's are.
    public sealed class HandLaidSave
    {
        public const string ProfileKey = "Tpf8xq";
        public const string CharacterKey = "Tch3qw";
        public const string ProfileDigestKey = "Dpf5m";
        public const string CharacterDigestKey = "Dch2k";

        // "1" or "2": the first has no stat list.
        public string tag = "2";
        public int balance = 321;
        public string mainName = "Vera";
        public List<string> names = new List<string> { "Vera" };
        public float soundVolume = 0.25f;
        public bool switch2;
        public DateTime lastDate = new DateTime(2025, 6, 7, 8, 9, 10);
        // Dates as older builds wrote them, in the current culture's general form, or as the game
        // writes them now, in the invariant round-trip form.
        public bool roundTripDates;
        // The achievements block's count with no records after it: more than the game has is a
        // damaged block, which costs the achievements alone.
        public int achievementCount;
        // A step flag per tutorial step; none by default.
        public bool[] tutorialSteps = new bool[0];

        // The character's values the checks read back.
        public const int Gold = 12345;
        public const int Experience = 678;
        public const short Level = 7;
        public const int Points = 4567;
        public const byte Area = 2;
        // Quests the quest manager must hold when the stream is read.
        public int questId = 951;
        public int doneQuestId = 952;
        public const int StoryKey = 33;
        public const int PlacePrice = 777;
        public const int SlotPrice = 888;
        public const short SlotSkill = 1201;
        public const int StatValue = 4242;
        public const short Stock1 = 150;

        // The two quests, for a reader without the game's quest content.
        public void DefineQuests()
        {
            QuestManager.Instance.Add(new Quest { id = questId, chainId = 95, kind = 1 });
            QuestManager.Instance.Add(new Quest { id = doneQuestId, chainId = 96, kind = 1, groupId = 4 });
        }

        string DateText(DateTime date)
        {
            return roundTripDates ? date.ToString("o", CultureInfo.InvariantCulture) : date.ToString("G", CultureInfo.CurrentCulture);
        }

        public bool HasStatList
        {
            get { return tag != "1"; }
        }

        sealed class Bytes
        {
            readonly MemoryStream stream = new MemoryStream();

            public Bytes Int(int v) { stream.Write(BitConverter.GetBytes(v), 0, 4); return this; }
            public Bytes Short(short v) { stream.Write(BitConverter.GetBytes(v), 0, 2); return this; }
            public Bytes Float(float v) { stream.Write(BitConverter.GetBytes(v), 0, 4); return this; }
            public Bytes Byte(int v) { stream.WriteByte((byte)v); return this; }
            public Bytes Bool(bool v) { return Byte(v ? 1 : 0); }

            // The 7-bit length, low bits first, then the UTF-8 bytes.
            public Bytes Text(string text)
            {
                byte[] utf8 = Encoding.UTF8.GetBytes(text);
                uint n = (uint)utf8.Length;
                while (n >= 0x80)
                {
                    stream.WriteByte((byte)(n | 0x80));
                    n >>= 7;
                }
                stream.WriteByte((byte)n);
                stream.Write(utf8, 0, utf8.Length);
                return this;
            }

            public Bytes Counted(byte[] values)
            {
                Int(values.Length);
                stream.Write(values, 0, values.Length);
                return this;
            }

            public byte[] ToArray() { return stream.ToArray(); }
        }

        // The tag, then the body: the ad networks (none), the tutorial's flags, the settings, the
        // balance, the names and the achievements (none).
        public byte[] Profile()
        {
            var b = new Bytes().Text(tag);
            b.Int(0);
            b.Int(tutorialSteps.Length);
            foreach (bool step in tutorialSteps)
                b.Bool(step);
            b.Bool(true).Bool(false).Int((int)(soundVolume * 100.0)).Int(80);
            b.Bool(true).Bool(switch2).Bool(true).Bool(true);
            b.Int(balance).Int(9).Byte(3).Int(40).Bool(true).Bool(false).Byte(1);
            b.Text(mainName).Int(6).Text(DateText(lastDate));
            b.Byte(names.Count);
            foreach (string name in names)
                b.Text(name);
            b.Bool(false);
            b.Int(achievementCount);
            return b.ToArray();
        }

        // An item record: kind, three texts, an int, three bytes, one stat pair, one group of one
        // pair, two shorts and the plain price.
        static void Item(Bytes b, int kind, string key, int price)
        {
            b.Byte(kind).Text(key).Text("icon").Text("model").Int(5).Byte(3).Byte(2).Byte(1);
            b.Int(1).Int(4).Float(1.5f);
            b.Int(1).Text("").Int(1).Int(6).Float(2.5f);
            b.Int(2).Short(11).Short(12);
            b.Int(price);
        }

        public byte[] Character(string name)
        {
            var b = new Bytes();
            // The record.
            b.Text(name).Byte(2).Byte(1).Int(Gold).Int(Experience).Short(Level);
            b.Counted(new byte[] { 9, 8, 7 });
            b.Byte(1).Int(3).Int(14).Short(5).Byte(6).Int(99);
            // The player data.
            b.Int(Points).Byte(Area);
            b.Counted(new byte[] { 1, 1, 0, 1 });
            var levels = new byte[17];
            levels[0] = levels[1] = levels[16] = 1;
            b.Counted(levels);
            if (HasStatList)
            {
                // As many values as the game keeps; 0 and 22 are written as the gold and the level.
                b.Int(70).Int(FlagArray.CounterCount);
                for (int i = 0; i < FlagArray.CounterCount; ++i)
                    b.Int(i == 0 ? Gold : i == 22 ? Level : i == 5 ? StatValue : i);
            }
            // One NPC.
            b.Int(1).Short(4).Text("WorldNpc").Text("met");
            // A quest under way with one counter; one done.
            b.Int(1).Int(questId).Int(2).Bool(true).Int(1);
            b.Int(7).Byte(1).Text("quest.kills").Int(3).Int(5);
            b.Int(1).Int(doneQuestId).Int(4).Text(DateText(new DateTime(2025, 1, 2, 3, 4, 5)));
            // The bag: three slots; place 1 filled, places 3 and 4 locked.
            b.Int(3);
            for (int i = 0; i < 5; ++i)
                b.Bool(false);
            for (int i = 0; i < 10; ++i)
                b.Bool(i == 0);
            b.Int(1);
            b.Int(1);
            Item(b, 1, "item.place", PlacePrice);
            b.Int(-1);
            b.Int(2);
            Item(b, 2, "item.slot", SlotPrice);
            b.Int(-1);
            b.Int(4);
            Item(b, 3, "item.story", 1);
            b.Int(StoryKey);
            // The second timer as a save without a world state writes it.
            b.Byte(2).Bool(true).Float(321.5f).Float(180f).Float(3.25f);
            for (int list = 0; list < 4; ++list)
                b.Int(0);
            b.Int(-1);
            // The equipment: two ints, four slot entries and the extra one.
            b.Int(17).Int(18);
            for (int i = 0; i < 4; ++i)
                b.Short((short)(i == 1 ? SlotSkill : 0)).Int(i == 1 ? 2 : 0);
            b.Short(0).Int(0);
            // The item tables of kinds 1..8.
            for (int kind = 1; kind <= 8; ++kind)
                b.Short((short)(kind == 1 ? Stock1 : kind)).Short((short)(10 * kind)).Byte(kind % 3);
            b.Bool(true);
            for (int list = 0; list < 3; ++list)
            {
                var bytes = new byte[11];
                bytes[10] = (byte)(list + 1);
                b.Counted(bytes);
            }
            b.Counted(new byte[] { 1, 0 });
            // No lottery machines: both start fresh.
            b.Int(0);
            return b.ToArray();
        }

        // The pair of files of a body as the game encodes them: the body mixed with the key, and
        // the digest of the mixed bytes.
        public static void WritePair(string basePath, byte[] body, bool profile)
        {
            byte[] data = PlayerProfile.XorInPlace((byte[])body.Clone(), profile ? ProfileKey : CharacterKey);
            Directory.CreateDirectory(Path.GetDirectoryName(basePath));
            File.WriteAllBytes(basePath + GameApp.DataSuffix, data);
            File.WriteAllBytes(basePath + GameApp.DigestSuffix, PlayerProfile.ComputeDigest((byte[])data.Clone(), profile ? ProfileDigestKey : CharacterDigestKey));
        }

        // Everything Character wrote, as a line the checks compare.
        public string Describe(PlayerData data)
        {
            CharacterRecord r = data.record;
            ItemBag bag = data.itemBag;
            QuestState state = data.questLog.FindActive(questId);
            QuestCompleted done = data.questLog.FindCompleted(doneQuestId);
            StockEntry story;
            bag.stock.TryGetValue(StoryKey, out story);
            SlotEntry place = bag.places[0];
            SlotEntry slot = bag.slots.Count > 1 ? bag.slots[1] : null;
            return r.name + " job " + r.job + " body " + r.bodyType + " gold " + r.GetGold() + " xp " + r.GetExperience() + " level " + r.level
                + " looks " + string.Join(",", Array.ConvertAll(r.appearance, x => x.ToString())) + " tier " + r.tier + " weapon " + r.weaponKind
                + "/" + r.weaponItemId + " chain " + r.trackedChain + " byte " + r.byteB + " server " + r.serverId
                + " points " + data.points + " area " + data.currentArea + " areas " + string.Join("", Array.ConvertAll(data.areaUnlocked, x => x.ToString()))
                + " levels " + data.levelStates[1] + data.levelStates[2] + data.levelStates[16]
                + " npc " + NpcState(data, "WorldNpc")
                + " quest " + (state == null ? "none" : state.status + ":" + state.counters[7].current + "/" + state.counters[7].required)
                + " done " + (done == null ? "none" : done.groupId + "@" + done.completedAt.ToString("yyyy-MM-dd HH:mm:ss", CultureInfo.InvariantCulture))
                + " bag " + ItemBag.slotCount + " " + (place == null ? "none" : place.count + "x" + place.data.uniqueNameKey + ":" + place.data.GetPrice()
                    + ":" + place.data.stats.Count + ":" + place.data.prefixIds.Count)
                + " slot " + (slot == null ? "none" : slot.count + "x" + slot.data.uniqueNameKey + ":" + slot.data.GetPrice())
                + " story " + (story == null ? "none" : story.count + "x" + story.entry.itemId)
                + " timer " + bag.restockRemaining.ToString(CultureInfo.InvariantCulture) + " flag " + bag.screenFlag + " discount " + bag.offerDiscount
                + " equipment " + data.equipmentSet.savedValues[0] + "," + data.equipmentSet.savedValues[1] + " skill "
                + data.equipmentSet.slots[1].skillId + ":" + data.equipmentSet.slots[1].level
                + " stock " + r.stock[0] + "/" + r.capacity[0] + "/" + r.upgradeCount[0] + " " + r.stock[7] + "/" + r.capacity[7] + "/" + r.upgradeCount[7]
                + " intro " + r.introDone + " slots " + r.slotBytesA[10] + r.slotBytesB[10] + r.slotBytesC[10] + " markers " + r.markers[0] + r.markers[1];
        }

        // Read from the table itself: the game's own look-up is not what a check should reach.
        static string NpcState(PlayerData data, string name)
        {
            NpcStateEntry entry;
            return data.npcStates.table.TryGetValue(name, out entry) ? entry.state : "none";
        }

        // What Describe gives for Character(name).
        public string Expected(string name)
        {
            return name + " job 2 body 1 gold " + Gold + " xp " + Experience + " level " + Level + " looks 9,8,7 tier 1 weapon 3/14 chain 5 byte 6 server 99"
                + " points " + Points + " area " + Area + " areas 1101 levels 101"
                + " npc met quest 2:3/5 done 4@2025-01-02 03:04:05"
                + " bag 3 1x" + "item.place:" + PlacePrice + ":1:2 slot 2x" + "item.slot:" + SlotPrice + " story 4x" + StoryKey
                + " timer 321.5 flag True discount 2 equipment 17,18 skill " + SlotSkill + ":2"
                + " stock " + Stock1 + "/10/1 8/80/2 intro True slots 123 markers 10";
        }
    }
}
