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
        void ReadPlayerData(BinaryReader reader);
        CharacterRecord ReadCharacterRecord(BinaryReader reader);
    }

    // The formats differ only in the player data's blocks: the second adds the stat list, the
    // third the skill tree.
    // Reads take their values into temporaries and apply them once read, but for the blocks the
    // managers and sections apply as they go; a stream cut short fails where it ends.
    public abstract class SaveFormat : ISaveFormat
    {
        const string kLog = "save: ";

        protected abstract bool HasStatList { get; }

        // The skill tree's record closes the player data from the third format on.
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
            AdsManager.Instance.Save(writer);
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
            AdsManager.Instance.Load(reader);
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
            new ItemBagSection(data.itemBag).Write(writer);
            data.equipmentSet.Save(writer);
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

        public void ReadPlayerData(BinaryReader reader)
        {
            PlayerData data = Data;
            CharacterRecord r = data.record;
            int points = reader.ReadInt32();
            byte currentArea = reader.ReadByte();
            var areas = new byte[GameLimits.areaCount];
            SaveStream.ReadBytesInto(reader, areas, "area flags");
            var levels = new byte[GameLimits.levelCount];
            SaveStream.ReadBytesInto(reader, levels, "level states");
            if (HasStatList)
                new StatListSection(data.statList).Read(reader);
            new NpcStateSection(data.npcStates).Read(reader);
            new QuestLogSection(data.questLog).Read(reader);
            new ItemBagSection(data.itemBag).Read(reader);
            data.equipmentSet.Load(reader);
            data.ReadItemTables(reader);
            r.introDone = reader.ReadBoolean();
            data.ReadSlotBytes(reader);
            data.ReadMarkers(reader);
            data.points = points;
            data.currentArea = currentArea;
            data.CopyAreaFlags(areas);
            data.CopyLevelStates(levels);
            ElementRegistry.Instance.Load(reader);
            // The formats before the skill tree leave it empty.
            data.skillTree.Reset();
            if (HasSkillTree)
                data.skillTree.ReadFrom(reader);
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

        protected override bool HasSkillTree
        {
            get { return true; }
        }
    }
}
