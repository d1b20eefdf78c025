using System;
using System.Collections.Generic;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // A save format: the profile body after its tag, and the player-data stream.
    public interface ISaveFormat
    {
        void WriteProfile(BinaryWriter writer);
        void ReadProfile(BinaryReader reader);
        void WritePlayerData(BinaryWriter writer);
        // The part after the record read by ReadCharacterRecord; the record and everything after
        // it are applied together once the whole stream has read.
        void ReadPlayerData(BinaryReader reader, CharacterRecord record);
        CharacterRecord ReadCharacterRecord(BinaryReader reader);
    }

    // The first two formats are the layouts older builds wrote and differ only in the player
    // data: the second adds the stat list. The game's own third adds the ads' video quotas to the
    // profile, an item id after every bag entry, and closes the player data with the skill tree,
    // and it wrote the equipment block's two ints without their entries; the fourth is the third
    // with the whole equipment block.
    // A profile read applies the managers' blocks as they go and its own values at the end. A
    // player-data read stages every block and applies nothing until the whole stream has read,
    // so a stream that fails anywhere (cut short, a count out of bounds) changes nothing.
    public abstract class SaveFormat : ISaveFormat
    {
        const string kLog = "save: ";

        protected abstract bool HasStatList { get; }

        protected virtual bool HasVideoQuotas
        {
            get { return false; }
        }

        protected virtual bool HasItemIds
        {
            get { return false; }
        }

        protected virtual bool HasEquipmentEntries
        {
            get { return true; }
        }

        protected virtual bool HasSkillTree
        {
            get { return false; }
        }

        static PlayerProfile Profile
        {
            get { return GameApp.Instance.profile; }
        }

        static PlayerData Data
        {
            get { return GameApp.Instance.playerData; }
        }

        public void WriteProfile(BinaryWriter writer)
        {
            PlayerProfile p = Profile;
            AdsManager.Instance.Save(writer, HasVideoQuotas);
            TutorialManager.Instance.WriteState(writer);
            writer.Write(p.soundOn);
            writer.Write(p.musicOn);
            SaveStream.WriteHundredths(writer, p.soundVolume);
            SaveStream.WriteHundredths(writer, p.musicVolume);
            writer.Write(p.switch1);
            writer.Write(p.switch2);
            writer.Write(p.switch3);
            writer.Write(p.switch4);
            writer.Write(p.GetValue());
            writer.Write(p.saveCount);
            writer.Write(p.rotation5);
            SaveStream.WriteHundredths(writer, p.sliderValue);
            writer.Write(p.sharedFlagA);
            writer.Write(p.sharedFlagB);
            writer.Write(p.rotation3);
            writer.Write(p.saveName ?? "");
            writer.Write(p.playCounter);
            SaveStream.WriteDate(writer, PlayerProfile.lastDate);
            int names = Math.Min(p.saveNames.Count, PlayerProfile.kMaxSaveNames);
            if (names < p.saveNames.Count)
                Debug.LogError(kLog + p.saveNames.Count + " save names, the first " + names + " written");
            writer.Write((byte)names);
            for (int i = 0; i < names; ++i)
                writer.Write(p.saveNames[i]);
            writer.Write(p.extraFlag != 0);
            new AchievementSaveSection().Write(writer);
        }

        public void ReadProfile(BinaryReader reader)
        {
            AdsManager.Instance.Load(reader, HasVideoQuotas);
            TutorialManager.Instance.ReadState(reader);
            bool soundOn = reader.ReadBoolean();
            bool musicOn = reader.ReadBoolean();
            float soundVolume = SaveStream.ReadHundredths(reader);
            float musicVolume = SaveStream.ReadHundredths(reader);
            bool switch1 = reader.ReadBoolean();
            bool switch2 = reader.ReadBoolean();
            bool switch3 = reader.ReadBoolean();
            bool switch4 = reader.ReadBoolean();
            int balance = reader.ReadInt32();
            int saveCount = reader.ReadInt32();
            byte rotation5 = reader.ReadByte();
            float sliderValue = SaveStream.ReadHundredths(reader);
            bool flagA = reader.ReadBoolean();
            bool flagB = reader.ReadBoolean();
            byte rotation3 = reader.ReadByte();
            string saveName = SaveStream.ReadText(reader, "the main save's name");
            int playCounter = reader.ReadInt32();
            DateTime lastDate = SaveStream.ReadDate(reader, "the profile's date");
            int n = reader.ReadByte();
            var names = new List<string>(n);
            for (int i = 0; i < n; ++i)
                names.Add(SaveStream.ReadText(reader, "a save name"));
            bool extraFlag = reader.ReadBoolean();
            // The last block: a damaged one costs the achievements' progress, not the profile.
            try
            {
                new AchievementSaveSection().Read(reader);
            }
            catch (IOException e)
            {
                Debug.LogError(kLog + "the achievements block does not read, their progress is not restored: " + e.Message);
            }

            PlayerProfile p = Profile;
            p.SoundOn = soundOn;
            p.MusicOn = musicOn;
            p.SoundVolume = soundVolume;
            p.MusicVolume = musicVolume;
            p.switch1 = switch1;
            p.switch2 = switch2;
            p.switch3 = switch3;
            p.switch4 = switch4;
            p.SetValue(balance);
            p.saveCount = saveCount;
            p.rotation5 = rotation5;
            p.sliderValue = sliderValue;
            p.sharedFlagA = flagA;
            p.sharedFlagB = flagB;
            p.rotation3 = rotation3;
            p.saveName = saveName;
            p.saveNames = names;
            p.playCounter = playCounter;
            p.extraFlag = (byte)(extraFlag ? 1 : 0);
            PlayerProfile.lastDate = lastDate;
            AdsManager.Instance.GrantGameRewards();
        }

        public void WritePlayerData(BinaryWriter writer)
        {
            PlayerData data = Data;
            CharacterRecord r = data.record;
            writer.Write(r.name ?? "");
            writer.Write((byte)r.job);
            writer.Write((byte)r.bodyType);
            writer.Write(r.GetGold());
            writer.Write(r.GetExperience());
            writer.Write(r.level);
            writer.Write(r.appearance.Length);
            writer.Write(r.appearance);
            writer.Write(r.tier);
            writer.Write(r.weaponKind);
            writer.Write(r.weaponItemId);
            writer.Write(r.trackedChain);
            writer.Write(r.byteB);
            writer.Write(r.serverId);
            writer.Write(data.points);
            writer.Write(data.currentArea);
            writer.Write(data.areaUnlocked.Length);
            writer.Write(data.areaUnlocked);
            writer.Write(data.levelStates.Length);
            writer.Write(data.levelStates);
            if (HasStatList)
                new StatListSection(data.statList).Write(writer);
            new NpcStateSection(data.npcStates).Write(writer);
            new QuestLogSection(data.questLog).Write(writer);
            new ItemBagSection(data.itemBag, HasItemIds).Write(writer);
            data.equipmentSet.Save(writer, HasEquipmentEntries);
            data.WriteItemTables(writer);
            writer.Write(r.introDone);
            data.WriteSlotBytes(writer);
            data.WriteMarkers(writer);
            ElementRegistry.Instance.Save(writer);
            if (HasSkillTree)
                data.skillTree.WriteTo(writer);
        }

        public CharacterRecord ReadCharacterRecord(BinaryReader reader)
        {
            var r = new CharacterRecord();
            r.name = SaveStream.ReadText(reader, "the character's name");
            r.job = reader.ReadByte();
            r.bodyType = reader.ReadByte();
            r.SetGold(reader.ReadInt32());
            r.SetExperience(reader.ReadInt32());
            r.level = reader.ReadInt16();
            int n = SaveStream.ReadCount(reader, 1, "appearance bytes");
            r.appearance = reader.ReadBytes(n);
            r.tier = reader.ReadByte();
            r.weaponKind = reader.ReadInt32();
            r.weaponItemId = reader.ReadInt32();
            r.trackedChain = reader.ReadInt16();
            r.byteB = reader.ReadByte();
            r.serverId = reader.ReadInt32();
            return r;
        }

        public void ReadPlayerData(BinaryReader reader, CharacterRecord r)
        {
            PlayerData data = Data;
            int points = reader.ReadInt32();
            byte currentArea = reader.ReadByte();
            var areas = new byte[GameLimits.areaCount];
            SaveStream.ReadBytesInto(reader, areas, "area flags");
            var levels = new byte[GameLimits.levelCount];
            SaveStream.ReadBytesInto(reader, levels, "level states");
            var sections = new List<StagedSection>();
            if (HasStatList)
                sections.Add(new StatListSection(data.statList));
            sections.Add(new NpcStateSection(data.npcStates));
            sections.Add(new QuestLogSection(data.questLog));
            sections.Add(new ItemBagSection(data.itemBag, HasItemIds));
            foreach (StagedSection section in sections)
                section.Stage(reader);
            var equipment = new EquipmentSet();
            equipment.Load(reader, HasEquipmentEntries);
            // The record is the one just read, applied with the rest.
            PlayerData.ReadItemTables(reader, r);
            r.introDone = reader.ReadBoolean();
            PlayerData.ReadSlotBytes(reader, r);
            PlayerData.ReadMarkers(reader, r);
            List<LotteryMachine> machines = ElementRegistry.Instance.Stage(reader);
            // The formats before the skill tree leave it empty. Read into a tree of its own and
            // handed over as its clamped values.
            byte[] tree = null;
            if (HasSkillTree)
            {
                var read = new SkillTree(null);
                read.ReadFrom(reader);
                using (var stream = new MemoryStream())
                using (var writer = new BinaryWriter(stream))
                {
                    read.WriteTo(writer);
                    writer.Flush();
                    tree = stream.ToArray();
                }
            }

            // Bytes past the end are a stream of another format, or a damaged one.
            if (SaveStream.Left(reader) > 0)
                throw new SaveReadException("the player data: " + SaveStream.Left(reader) + " bytes after its end");

            data.record = r;
            foreach (StagedSection section in sections)
                section.Apply();
            data.equipmentSet.CopyFrom(equipment);
            data.points = points;
            data.currentArea = currentArea;
            data.CopyAreaFlags(areas);
            data.CopyLevelStates(levels);
            ElementRegistry.Instance.Apply(machines);
            data.skillTree.Reset();
            if (tree != null)
                data.skillTree.ReadFrom(new BinaryReader(new MemoryStream(tree)));
        }
    }

    public class SaveFormatV1 : SaveFormat
    {
        public static readonly string formatKey = "1";

        protected override bool HasStatList
        {
            get { return false; }
        }
    }

    public class SaveFormatV2 : SaveFormat
    {
        public static readonly string formatKey = "2";

        protected override bool HasStatList
        {
            get { return true; }
        }
    }

    public class SaveFormatV3 : SaveFormat
    {
        public static readonly string formatKey = "3";

        protected override bool HasStatList
        {
            get { return true; }
        }

        protected override bool HasVideoQuotas
        {
            get { return true; }
        }

        protected override bool HasItemIds
        {
            get { return true; }
        }

        protected override bool HasEquipmentEntries
        {
            get { return false; }
        }

        protected override bool HasSkillTree
        {
            get { return true; }
        }
    }

    public class SaveFormatV4 : SaveFormatV3
    {
        public new static readonly string formatKey = "4";

        protected override bool HasEquipmentEntries
        {
            get { return true; }
        }
    }
}
