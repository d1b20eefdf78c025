using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // One game object written into a save stream and read back.
    public interface SaveSection
    {
        void Write(BinaryWriter writer);
        void Read(BinaryReader reader);
    }

    // A read in two steps: Stage takes the whole block into new objects and touches nothing else,
    // Apply hands them to the target. A format stages every block of a stream before it applies
    // any, so a stream that fails anywhere leaves the game as it was.
    public abstract class StagedSection : SaveSection
    {
        public abstract void Write(BinaryWriter writer);
        public abstract void Stage(BinaryReader reader);
        // Only after Stage has returned.
        public abstract void Apply();

        public void Read(BinaryReader reader)
        {
            Stage(reader);
            Apply();
        }
    }

    // The player's bag: the slot count, the fifteen flags, the places, the backpack, the story
    // items, the shop timers and lists. An entry is its count and its item record, a missing one
    // -1 alone; the game's own newer format follows each record with the entry's item id.
    public class ItemBagSection : StagedSection
    {
        const int kMissing = -1;
        const float kFirstTimerDefault = 600f;
        const float kSecondTimerDefault = 180f;
        // The fewest bytes of an item record: kind, three empty texts, int, three bytes, three counts, price.
        const int kItemRecordBytes = 1 + 3 + 4 + 3 + 12 + 4;

        readonly ItemBag bag;
        readonly bool itemIds;
        ItemBag staged;
        int stagedSlotCount;
        float stagedSecondTimer;
        float stagedStoredValue;

        public ItemBagSection(ItemBag bag, bool itemIds)
        {
            this.bag = bag;
            this.itemIds = itemIds;
        }

        int EntryBytes
        {
            get { return 4 + kItemRecordBytes + (itemIds ? 4 : 0); }
        }

        // The flag the reader takes to mean an entry follows: set only with an entry to write.
        static bool Filled(ItemBag bag, int place)
        {
            return bag.occupied[place] && bag.places[place] != null;
        }

        public override void Write(BinaryWriter writer)
        {
            WorldState world = GameApp.Instance.worldState;
            // A read bag's time stays its own until a level hands it to the world's countdown.
            if (!bag.restockLoaded)
                bag.restockRemaining = world != null ? world.firstTimerRemaining : kFirstTimerDefault;
            BagTimerStatics.secondTimer = world != null ? world.secondTimerRemaining : kSecondTimerDefault;
            writer.Write(ItemBag.slotCount);
            foreach (bool open in bag.unlocked)
                writer.Write(open);
            for (int i = 0; i < ItemBag.kPlaces; ++i)
                writer.Write(Filled(bag, i));
            writer.Write(bag.stock.Count);
            for (int i = 0; i < ItemBag.kPlaces; ++i)
            {
                if (Filled(bag, i) && bag.IsPlaceOpen(i))
                    WriteEntry(writer, bag.places[i].count, bag.places[i]);
            }
            for (int i = 0; i < ItemBag.slotCount; ++i)
                WriteEntryOrMissing(writer, i < bag.slots.Count ? bag.slots[i] : null);
            foreach (KeyValuePair<short, StockEntry> story in bag.stock)
            {
                WriteEntry(writer, story.Value.count, story.Value.entry);
                writer.Write((int)story.Key);
            }
            writer.Write(bag.offerDiscount);
            writer.Write(bag.screenFlag);
            writer.Write(bag.restockRemaining);
            writer.Write(BagTimerStatics.secondTimer);
            writer.Write(BagTimerStatics.storedValue);
            for (int list = 0; list < 4; ++list)
            {
                writer.Write(bag.shopLists[list].Count);
                foreach (SlotEntry entry in bag.shopLists[list])
                    WriteEntryOrMissing(writer, entry);
            }
            WriteEntryOrMissing(writer, bag.offerEntry);
        }

        void WriteEntryOrMissing(BinaryWriter writer, SlotEntry entry)
        {
            if (entry == null)
                writer.Write(kMissing);
            else
                WriteEntry(writer, entry.count, entry);
        }

        void WriteEntry(BinaryWriter writer, int count, SlotEntry entry)
        {
            writer.Write(count);
            WriteItem(writer, entry.data ?? new ItemData());
            if (itemIds)
                writer.Write(entry.itemId);
        }

        public static void WriteItem(BinaryWriter writer, ItemData item)
        {
            writer.Write((byte)item.kind);
            writer.Write(item.uniqueNameKey ?? "");
            writer.Write(item.iconName ?? "");
            writer.Write(item.modelName ?? "");
            writer.Write(item.subKind);
            writer.Write(item.level);
            writer.Write((byte)item.quality);
            writer.Write((byte)item.bagSection);
            writer.Write(item.stats.Count);
            foreach (ItemStat stat in item.stats)
            {
                writer.Write(stat.statId);
                writer.Write(stat.value);
            }
            writer.Write(item.extras.Count);
            foreach (ItemGroup group in item.extras)
            {
                writer.Write(group.name ?? "");
                writer.Write(group.stats.Count);
                foreach (ItemStat stat in group.stats)
                {
                    writer.Write(stat.statId);
                    writer.Write(stat.value);
                }
            }
            writer.Write(item.prefixIds.Count);
            foreach (short id in item.prefixIds)
                writer.Write(id);
            writer.Write(item.GetPrice());
        }

        public override void Stage(BinaryReader reader)
        {
            var read = new ItemBag();
            int slotCount = SaveStream.ReadCount(reader, 4, "the bag's slot count");
            for (int i = 0; i < read.unlocked.Length; ++i)
                read.unlocked[i] = reader.ReadBoolean();
            for (int i = 0; i < ItemBag.kPlaces; ++i)
                read.occupied[i] = reader.ReadBoolean();
            int stories = SaveStream.ReadCount(reader, EntryBytes + 4, "story items");
            for (int i = 0; i < ItemBag.kPlaces; ++i)
            {
                if (read.occupied[i] && read.IsPlaceOpen(i))
                    read.places[i] = ReadEntry(reader, "place " + i);
            }
            read.slots.Clear();
            for (int i = 0; i < slotCount; ++i)
                read.slots.Add(ReadEntryOrMissing(reader, "backpack slot " + i));
            for (int i = 0; i < stories; ++i)
            {
                int count = reader.ReadInt32();
                SlotEntry entry = ReadEntryAfterCount(reader, count, "story item " + i);
                short key = (short)reader.ReadInt32();
                // Without ids in the stream a story item is known by its key.
                if (!itemIds)
                    entry.itemId = key;
                read.stock[key] = new StockEntry(entry) { count = count };
            }
            read.offerDiscount = reader.ReadByte();
            read.screenFlag = reader.ReadBoolean();
            read.restockRemaining = reader.ReadSingle();
            float secondTimer = reader.ReadSingle();
            float storedValue = reader.ReadSingle();
            for (int list = 0; list < 4; ++list)
            {
                int n = SaveStream.ReadCount(reader, 4, "shop list " + list);
                for (int i = 0; i < n; ++i)
                    read.shopLists[list].Add(ReadEntryOrMissing(reader, "shop list " + list));
            }
            read.offerEntry = ReadEntryOrMissing(reader, "the offer");
            staged = read;
            stagedSlotCount = slotCount;
            stagedSecondTimer = secondTimer;
            stagedStoredValue = storedValue;
        }

        public override void Apply()
        {
            ItemBag.slotCount = stagedSlotCount;
            BagTimerStatics.secondTimer = stagedSecondTimer;
            BagTimerStatics.storedValue = stagedStoredValue;
            bag.CopyFrom(staged);
            bag.restockLoaded = true;
        }

        SlotEntry ReadEntry(BinaryReader reader, string what)
        {
            SlotEntry entry = ReadEntryOrMissing(reader, what);
            if (entry == null)
                throw new SaveReadException(what + ": a missing entry where the flags promise one");
            return entry;
        }

        SlotEntry ReadEntryOrMissing(BinaryReader reader, string what)
        {
            int count = reader.ReadInt32();
            return count == kMissing ? null : ReadEntryAfterCount(reader, count, what);
        }

        // An entry read without its id has id 0, as the bag's own items have.
        SlotEntry ReadEntryAfterCount(BinaryReader reader, int count, string what)
        {
            ItemData data = ReadItem(reader, what);
            var entry = new SlotEntry(itemIds ? reader.ReadInt32() : 0, data);
            entry.count = count;
            return entry;
        }

        public static ItemData ReadItem(BinaryReader reader, string what)
        {
            var item = new ItemData();
            item.kind = reader.ReadByte();
            item.uniqueNameKey = SaveStream.ReadText(reader, what);
            item.iconName = SaveStream.ReadText(reader, what);
            item.modelName = SaveStream.ReadText(reader, what);
            item.subKind = reader.ReadInt32();
            item.level = reader.ReadByte();
            item.quality = reader.ReadByte();
            item.bagSection = reader.ReadByte();
            item.iconAtlas = ItemIcons.LoadAtlas();
            // The record keeps no sprite name: it is the one the pickup's value computation gave,
            // a weapon's fixed sprite, else the model name.
            item.spriteName = item.bagSection == WeaponPickup.kBagSection ? WeaponPickup.kSprite : item.modelName ?? "";
            ReadStats(reader, item.stats, what);
            int groups = SaveStream.ReadCount(reader, 5, what + ": groups");
            for (int g = 0; g < groups; ++g)
            {
                if (g == item.extras.Count)
                    item.extras.Add(new ItemGroup());
                ItemGroup group = item.extras[g];
                group.name = SaveStream.ReadText(reader, what);
                group.stats.Clear();
                ReadStats(reader, group.stats, what);
            }
            int shorts = SaveStream.ReadCount(reader, 2, what + ": prefixes");
            item.prefixIds.Clear();
            for (int i = 0; i < shorts; ++i)
                item.prefixIds.Add(reader.ReadInt16());
            item.SetPrice(reader.ReadInt32());
            return item;
        }

        static void ReadStats(BinaryReader reader, List<ItemStat> into, string what)
        {
            int n = SaveStream.ReadCount(reader, 8, what + ": stats");
            for (int i = 0; i < n; ++i)
                into.Add(new ItemStat(reader.ReadInt32(), reader.ReadSingle()));
        }
    }

    // Every NPC's state: its number, name and state text.
    public class NpcStateSection : StagedSection
    {
        readonly NpcStateTable table;
        List<NpcStateEntry> staged;

        public NpcStateSection(NpcStateTable table)
        {
            this.table = table;
        }

        public override void Write(BinaryWriter writer)
        {
            writer.Write(table.table.Count);
            foreach (NpcStateEntry entry in table.table.Values)
            {
                writer.Write(entry.npcNumber);
                writer.Write(entry.name ?? "");
                writer.Write(entry.state ?? "");
            }
        }

        public override void Stage(BinaryReader reader)
        {
            int n = SaveStream.ReadCount(reader, 4, "NPC states");
            var entries = new List<NpcStateEntry>(n);
            for (int i = 0; i < n; ++i)
            {
                short number = reader.ReadInt16();
                string name = SaveStream.ReadText(reader, "an NPC's name");
                entries.Add(new NpcStateEntry(number, name, SaveStream.ReadText(reader, "an NPC's state")));
            }
            staged = entries;
        }

        public override void Apply()
        {
            table.Clear();
            foreach (NpcStateEntry entry in staged)
                table.Add(entry);
        }
    }

    // The play statistics of the player data: its record id and its counters; counter 0 is
    // written as the character's gold and counter 22 as its level.
    public class StatListSection : StagedSection
    {
        const int kGoldValue = 0;
        const int kLevelValue = 22;

        readonly FlagArray list;
        int stagedRecordId;
        int[] staged;

        public StatListSection(FlagArray list)
        {
            this.list = list;
        }

        public override void Write(BinaryWriter writer)
        {
            List<int> values = list.counters;
            writer.Write(list.recordId);
            writer.Write(values.Count);
            PlayerData data = GameApp.Instance.playerData;
            if (values.Count > kGoldValue)
                values[kGoldValue] = data.GetGold();
            if (values.Count > kLevelValue)
                values[kLevelValue] = data.record.level;
            foreach (int value in values)
                writer.Write(value);
        }

        // More values than the list holds fail before any is stored.
        public override void Stage(BinaryReader reader)
        {
            stagedRecordId = reader.ReadInt32();
            int n = SaveStream.ReadCount(reader, 4, list.counters.Count, "stat values");
            staged = new int[n];
            for (int i = 0; i < n; ++i)
                staged[i] = reader.ReadInt32();
        }

        public override void Apply()
        {
            list.recordId = stagedRecordId;
            for (int i = 0; i < staged.Length; ++i)
                list.counters[i] = staged[i];
        }
    }

    // The quests under way with their counters, then the quests done with their dates. A quest the
    // manager does not hold is read and dropped, logged: the rest of the character still loads.
    public class QuestLogSection : StagedSection
    {
        const string kLog = "save: ";
        const int kStateBytes = 13;
        const int kCounterBytes = 14;
        const int kCompletedBytes = 9;

        readonly QuestLog log;
        List<QuestState> stagedActive;
        List<QuestCompleted> stagedCompleted;

        public QuestLogSection(QuestLog log)
        {
            this.log = log;
        }

        public override void Write(BinaryWriter writer)
        {
            writer.Write(log.active.Count);
            foreach (QuestState state in log.active)
            {
                writer.Write(state.questId);
                writer.Write(state.status);
                writer.Write(state.noticeShown);
                writer.Write(state.counters.Count);
                foreach (QuestState.Conter counter in state.counters.Values)
                {
                    writer.Write(counter.key);
                    writer.Write((byte)counter.kind);
                    writer.Write(counter.name ?? "");
                    writer.Write(counter.current);
                    writer.Write(counter.required);
                }
            }
            writer.Write(log.completed.Count);
            foreach (QuestCompleted record in log.completed)
            {
                writer.Write(record.questId);
                writer.Write(record.groupId);
                SaveStream.WriteDate(writer, record.completedAt);
            }
        }

        public override void Stage(BinaryReader reader)
        {
            QuestManager quests = QuestManager.Instance;
            var active = new List<QuestState>();
            int n = SaveStream.ReadCount(reader, kStateBytes, "quests under way");
            for (int i = 0; i < n; ++i)
            {
                var state = new QuestState();
                state.questId = reader.ReadInt32();
                state.status = reader.ReadInt32();
                state.noticeShown = reader.ReadBoolean();
                int counters = SaveStream.ReadCount(reader, kCounterBytes, "counters of quest " + state.questId);
                for (int c = 0; c < counters; ++c)
                {
                    var counter = new QuestState.Conter();
                    counter.key = reader.ReadInt32();
                    counter.kind = reader.ReadByte();
                    counter.name = SaveStream.ReadText(reader, "a counter's name");
                    counter.current = reader.ReadInt32();
                    counter.required = reader.ReadInt32();
                    state.counters[counter.key] = counter;
                }
                state.quest = quests.Get(state.questId);
                if (state.quest == null)
                    Debug.LogError(kLog + "no quest " + state.questId + ": its state is left out");
                else
                    active.Add(state);
            }
            var completed = new List<QuestCompleted>();
            int m = SaveStream.ReadCount(reader, kCompletedBytes, "quests done");
            for (int i = 0; i < m; ++i)
            {
                var record = new QuestCompleted();
                record.questId = reader.ReadInt32();
                record.groupId = reader.ReadInt32();
                record.completedAt = SaveStream.ReadDate(reader, "the date quest " + record.questId + " was done");
                record.quest = quests.Get(record.questId);
                if (record.quest == null)
                    Debug.LogError(kLog + "no quest " + record.questId + ": its record is left out");
                else
                    completed.Add(record);
            }
            stagedActive = active;
            stagedCompleted = completed;
        }

        public override void Apply()
        {
            log.active = stagedActive;
            log.completed = stagedCompleted;
        }
    }
}
