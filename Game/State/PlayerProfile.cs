using System;
using System.Collections.Generic;
using System.IO;
using System.Security.Cryptography;
using System.Text;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // What belongs to the player across characters: the Mithril balance (scrambled in memory), the
    // audio and option settings, the save names and the main save's name, a save counter and the
    // screens' option values. Its class carries the save code's profile-file steps: the format by
    // its tag, whole-stream reads, XOR mixing and the keyed digest of save data.
    public class PlayerProfile
    {
        const string kLog = "profile: ";
        const string kBalanceKey = "Pm4th";
        const string kHintFallback = "hint.none";
        // One byte counts the save names.
        public const int kMaxSaveNames = 255;
        public const int kDigestLength = 16;

        public static string currentFormatTag = SaveFormatV4.formatKey;
        public static string[] knownFormatTags = { SaveFormatV1.formatKey, SaveFormatV2.formatKey, SaveFormatV3.formatKey, SaveFormatV4.formatKey };
        public static DateTime lastDate = DateTime.Now;

        public string protectedBalance;
        public List<string> saveNames = new List<string>();
        public string saveName = "";
        // Set once a profile is loaded or made; saving waits for it.
        public bool loaded;
        public bool musicOn = true;
        public bool soundOn = true;
        public float musicVolume = 1f;
        public float soundVolume = 1f;
        public int saveCount;
        public bool switch1 = true;
        public bool switch2 = true;
        public bool switch3 = true;
        // Hit effects appear only while set.
        public bool switch4 = true;
        public int playCounter;
        // 0..4.
        public byte rotation5;
        // The offers popup's first and second social page have paid their reward (its buttons
        // stay hidden).
        public bool sharedFlagA;
        public bool sharedFlagB;
        // The lottery's link prompt has been answered; kept for the session.
        public bool linkPromptDone;
        // 0..2.
        public byte rotation3 = 2;
        public byte extraFlag;
        public float sliderValue;

        // The player control's two settings are the options screen's value E and option A.
        public float lookSensitivity { get { return sliderValue; } }
        public bool aimAssistEnabled { get { return switch1; } }

        public PlayerProfile()
        {
            SetValue(0);
        }

        public int GetValue()
        {
            return TextScrambler.Unscramble(protectedBalance, kBalanceKey);
        }

        // Capped above; negative values are kept.
        public void SetValue(int value)
        {
            protectedBalance = TextScrambler.Scramble(Math.Min(value, GameLimits.maxBalance), kBalanceKey);
        }

        public void AddCapped(int delta)
        {
            SetValue((int)Math.Max(0, Math.Min((long)GetValue() + delta, GameLimits.maxBalance)));
        }

        public bool TrySpend(int amount)
        {
            if (GetValue() < amount)
                return false;
            AddCapped(-amount);
            return true;
        }

        static GameSoundManager Sounds
        {
            get { return GameSoundManager.Current; }
        }

        public bool MusicOn
        {
            get { return musicOn; }
            set
            {
                musicOn = value;
                if (Sounds != null)
                    Sounds.SetMusicMuted(!value);
            }
        }

        public bool SoundOn
        {
            get { return soundOn; }
            set
            {
                soundOn = value;
                WidgetTools.soundVolume = value ? soundVolume : 0f;
                if (Sounds != null)
                    Sounds.SetSoundMuted(!value);
            }
        }

        public float MusicVolume
        {
            get { return musicVolume; }
            set
            {
                musicVolume = value;
                if (Sounds != null)
                    Sounds.SetMusicVolume(value);
            }
        }

        public float SoundVolume
        {
            get { return soundVolume; }
            set
            {
                soundVolume = value;
                WidgetTools.soundVolume = soundOn ? value : 0f;
                if (Sounds != null)
                    Sounds.SetSoundVolume(value);
            }
        }

        public List<string> SaveNames { get { return saveNames; } set { saveNames = value; } }
        public string SaveName { get { return saveName; } set { saveName = value; } }
        public bool Loaded { get { return loaded; } set { loaded = value; } }
        public int SaveCount { get { return saveCount; } set { saveCount = value; } }
        public bool Switch1 { get { return switch1; } set { switch1 = value; } }
        public bool Switch2 { get { return switch2; } set { switch2 = value; } }
        public bool Switch3 { get { return switch3; } set { switch3 = value; } }
        public bool Switch4 { get { return switch4; } set { switch4 = value; } }
        public int PlayCounter { get { return playCounter; } set { playCounter = value; } }
        public byte Rotation5 { get { return rotation5; } set { rotation5 = value; } }
        // The daily reward's day, 0-4: the five-day rotation.
        public byte RewardDay { get { return rotation5; } }
        public bool SharedFlagA { get { return sharedFlagA; } set { sharedFlagA = value; } }
        public bool SharedFlagB { get { return sharedFlagB; } set { sharedFlagB = value; } }
        public byte Rotation3 { get { return rotation3; } set { rotation3 = value; } }
        public byte ExtraFlag { get { return extraFlag; } set { extraFlag = value; } }
        public float SliderValue { get { return sliderValue; } set { sliderValue = value; } }

        public static DateTime LastDate { get { return lastDate; } set { lastDate = value; } }

        public byte CycleRotation3()
        {
            rotation3 = (byte)((rotation3 + 1) % 3);
            return rotation3;
        }

        public void AdvanceRotation5(int n)
        {
            rotation5 = (byte)((byte)(rotation5 + n) % 5);
        }

        // A name already listed, an empty one, or a 256th is refused (one byte counts them).
        public bool AddSaveName(string name)
        {
            if (!IsNonEmpty(name) || saveNames.Contains(name))
            {
                Debug.LogError(kLog + "the save name \"" + name + "\" is empty or listed already");
                return false;
            }
            if (saveNames.Count >= kMaxSaveNames)
            {
                Debug.LogError(kLog + "no room for the save name \"" + name + "\": " + kMaxSaveNames + " are listed");
                return false;
            }
            saveNames.Add(name);
            return true;
        }

        public bool RemoveSaveName(string name)
        {
            return saveNames.Remove(name);
        }

        public static bool IsNonEmpty(string text)
        {
            return !string.IsNullOrEmpty(text);
        }

        public void WriteBalance(ByteBuffer buffer) { buffer.WriteInt32(GetValue()); }
        public void WriteSaveCount(ByteBuffer buffer) { buffer.WriteInt32(saveCount); }
        public void WriteFlagA(ByteBuffer buffer) { buffer.WriteByte((byte)(sharedFlagA ? 1 : 0)); }
        public void WriteFlagB(ByteBuffer buffer) { buffer.WriteByte((byte)(sharedFlagB ? 1 : 0)); }

        public static ISaveFormat GetFormat(string tag)
        {
            if (tag == SaveFormatV1.formatKey)
                return new SaveFormatV1();
            if (tag == SaveFormatV2.formatKey)
                return new SaveFormatV2();
            if (tag == SaveFormatV3.formatKey)
                return new SaveFormatV3();
            if (tag == SaveFormatV4.formatKey)
                return new SaveFormatV4();
            return null;
        }

        public void WriteProfile(BinaryWriter writer)
        {
            ISaveFormat format = GetFormat(currentFormatTag);
            writer.Write(currentFormatTag);
            ++saveCount;
            format.WriteProfile(writer);
        }

        // The tag, whether a format matched it or not.
        public string ReadProfile(BinaryReader reader)
        {
            string tag = SaveStream.ReadText(reader, "the profile's format tag");
            ISaveFormat format = GetFormat(tag);
            if (format != null)
                format.ReadProfile(reader);
            else
                Debug.LogError(kLog + "no save format \"" + tag + "\"");
            return tag;
        }

        // A stream longer than a byte array can hold is refused.
        public static byte[] ReadAllBytes(Stream stream)
        {
            long length = stream.Length;
            if (length > int.MaxValue)
                throw new OverflowException("a stream of " + length + " bytes");
            var bytes = new byte[length];
            int done = 0;
            while (done < bytes.Length)
            {
                int n = stream.Read(bytes, done, bytes.Length - done);
                if (n == 0)
                    break;
                done += n;
            }
            return bytes;
        }

        public static byte[] XorCopy(byte[] data, string key)
        {
            return XorInPlace((byte[])data.Clone(), key);
        }

        public static byte[] XorInPlace(byte[] data, string key)
        {
            byte[] k = Encoding.ASCII.GetBytes(key);
            for (int i = 0; i < data.Length; ++i)
                data[i] ^= k[i % k.Length];
            return data;
        }

        // MD5 of the data with its first bytes mixed with the key text's. The digest does not key
        // the device, so that a save copied from another device reads.
        public static byte[] ComputeDigest(byte[] data, string key)
        {
            return Digest(data, Encoding.ASCII.GetBytes(key));
        }

        // The form older saves were written in: the key followed by this device's identifier.
        public static byte[] ComputeDeviceDigest(byte[] data, string key)
        {
            return Digest(data, Encoding.ASCII.GetBytes(key + SystemInfo.deviceUniqueIdentifier));
        }

        static byte[] Digest(byte[] data, byte[] k)
        {
            if (data.Length < k.Length)
                throw new ArgumentException("save data of " + data.Length + " bytes is shorter than its digest key");
            byte[] copy = (byte[])data.Clone();
            for (int i = 0; i < k.Length; ++i)
                copy[i] ^= k[i];
            using (MD5 md5 = MD5.Create())
                return md5.ComputeHash(copy);
        }

        // Either form; every failure answers false.
        public static bool VerifyDigest(byte[] data, byte[] expected, string key)
        {
            if (data == null || data.Length == 0 || expected == null || expected.Length != kDigestLength)
                return false;
            try
            {
                return SameBytes(ComputeDigest(data, key), expected) || SameBytes(ComputeDeviceDigest(data, key), expected);
            }
            catch (Exception)
            {
                return false;
            }
        }

        static bool SameBytes(byte[] a, byte[] b)
        {
            if (a == null || b == null || a.Length != b.Length)
                return false;
            for (int i = 0; i < a.Length; ++i)
            {
                if (a[i] != b[i])
                    return false;
            }
            return true;
        }

        public void ResetDefaults()
        {
            SetValue(10);
            rotation5 = 0;
            musicOn = soundOn = true;
            musicVolume = soundVolume = 1f;
            switch1 = switch2 = switch3 = switch4 = true;
            sliderValue = 0.5f;
            sharedFlagA = sharedFlagB = false;
            saveNames = new List<string>();
            saveName = "";
            lastDate = DateTime.Now.AddHours(-72);
            playCounter = 0;
        }

        public static bool StaticDataLoaded { get; private set; }

        // Once at start-up: the configuration, the quests, the saved counters, the tier and
        // achievement tables, the level table and the hints; then the tables' memory is returned.
        public static void LoadStaticData()
        {
            StaticDataLoaded = true;
            GameConfig config = GameConfig.Instance;
            config.LoadStaticTables();
            QuestManager.CreateQuestHandlers();
            SavedCounterSet.StoreAll();
            SoundTable.Instance.Load();
            AchievementManager.Instance.LoadTable();
            ExperienceTable.Build();
            HealthFactorTable.Load();
            config.LoadKeyedStrings();
            RecordTableStore store = RecordTableStore.Instance;
            foreach (int table in s_ReleasedTables)
                store.ReleaseSlot(table);
        }

        static readonly int[] s_ReleasedTables = {
            37, 29, 30, 31, 32, 33, 34, 35, 36, 49, 44, 45, 52, 46, 47, 48, 50, 0, 1, 2, 43, 73, 40, 41, 8, 38, 51, 74, 60, 23,
        };

        // Never the last entry of a list of two or more.
        // A loading tip's text key: the hints of category 1 in online versus play, of 0 otherwise.
        public static string GetRandomTipKey(bool versus)
        {
            return GetRandomHint((byte)(versus ? 1 : 0));
        }

        public static string GetRandomHint(byte category)
        {
            List<string> hints;
            if (!GameConfig.Instance.hintTexts.TryGetValue(category, out hints) || hints == null || hints.Count == 0)
                return kHintFallback;
            return hints[hints.Count == 1 ? 0 : TarneEngine.Random.Range(0, hints.Count - 1)];
        }
    }
}
