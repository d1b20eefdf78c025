using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The save files: the profile and one file per character, each a data file (".sav", the body
    // XOR-mixed with a key) beside a digest file (".sig"). Every pair is written to ".tmp" files,
    // flushed and renamed data first, so a crash leaves either the old pair or the new data with a
    // leftover digest that completes it; the folder is flushed after the renames. Files over 16 MiB
    // are refused, digests are checked before anything is decoded, and a pair that does not read is
    // copied aside before anything replaces it. Nothing here throws to its callers.
    public partial class GameApp
    {
        const string kSaveLog = "saves: ";
        const string kSaveFolder = "Saves";
        const string kDamagedFolder = "Damaged";
        // Local characters a cloud restore replaced.
        const string kReplacedFolder = "Replaced";
        // '~' is escaped in character names, so no character's file is the profile's.
        const string kProfileFile = "~profile";
        public const string DataSuffix = ".sav";
        public const string DigestSuffix = ".sig";
        public const string TemporarySuffix = ".tmp";
        const string kProfileKey = "Tpf8xq";
        const string kCharacterKey = "Tch3qw";
        const string kProfileDigestKey = "Dpf5m";
        const string kCharacterDigestKey = "Dch2k";
        public const int MaxSaveFileBytes = 16 * 1024 * 1024;

        public const int LoadedCode = 0;
        public const int ErrorCode = 1;
        public const int MissingCode = 2;
        public const int DamagedCode = 3;

        // Tests keep their saves apart; the game leaves it null.
        public static string saveFolderOverride;

        public string GetSaveFolder()
        {
            return saveFolderOverride ?? Path.Combine(Application.persistentDataPath, kSaveFolder);
        }

        // A save name as a file name: characters outside [A-Za-z0-9_-] are written %XX (their UTF-8
        // bytes), so a name never leaves the folder or names another file.
        public static string FileNameFor(string saveName)
        {
            var name = new StringBuilder();
            foreach (byte b in Encoding.UTF8.GetBytes(saveName ?? ""))
            {
                char c = (char)b;
                if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
                    name.Append(c);
                else
                    name.Append('%').Append(b.ToString("X2", CultureInfo.InvariantCulture));
            }
            return name.ToString();
        }

        // The save name a character's file name stands for, or null for a name FileNameFor does
        // not make.
        public static string SaveNameOf(string fileName)
        {
            if (!IsSaveFileName(fileName) || fileName == kProfileFile)
                return null;
            var bytes = new List<byte>();
            for (int i = 0; i < fileName.Length; ++i)
            {
                int value;
                if (fileName[i] != '%')
                    bytes.Add((byte)fileName[i]);
                else if (i + 2 < fileName.Length && int.TryParse(fileName.Substring(i + 1, 2), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out value))
                {
                    bytes.Add((byte)value);
                    i += 2;
                }
                else
                    return null;
            }
            string name;
            try
            {
                name = new UTF8Encoding(false, true).GetString(bytes.ToArray());
            }
            catch (ArgumentException)
            {
                return null;
            }
            return FileNameFor(name) == fileName ? name : null;
        }

        // The characters whose data files are in the folder, damaged ones too: a new profile made
        // in place of a damaged one lists them again, so its first save does not lose them.
        public List<string> CharacterNamesInFolder()
        {
            var names = new List<string>();
            try
            {
                if (!Directory.Exists(GetSaveFolder()))
                    return names;
                string[] files = Directory.GetFiles(GetSaveFolder(), "*" + DataSuffix);
                Array.Sort(files, StringComparer.Ordinal);
                foreach (string file in files)
                {
                    string name = SaveNameOf(Path.GetFileNameWithoutExtension(file));
                    if (name != null)
                        names.Add(name);
                }
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "cannot list " + GetSaveFolder() + ": " + e.Message);
            }
            return names;
        }

        // Whether a file name is one FileNameFor makes (or the profile's).
        static bool IsSaveFileName(string name)
        {
            if (string.IsNullOrEmpty(name))
                return false;
            if (name == kProfileFile)
                return true;
            foreach (char c in name)
            {
                if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '%'))
                    return false;
            }
            return true;
        }

        string BasePath(string fileName)
        {
            return Path.Combine(GetSaveFolder(), fileName);
        }

        string ProfileBase { get { return BasePath(kProfileFile); } }
        string CharacterBase(string saveName) { return BasePath(FileNameFor(saveName)); }

        // Saves the profile, then the current character; saveCompleted only when everything was written.
        public bool SaveAll()
        {
            if (!profile.loaded)
            {
                Debug.Log(kLog + "no profile loaded, nothing saved");
                return false;
            }
            CloudSaveManager.saveCompleted = false;
            bool ok = SaveProfileFile() && (!PlayerProfile.IsNonEmpty(profile.saveName) || SaveCharacterFile(profile.saveName));
            if (ok)
                CloudSaveManager.saveCompleted = true;
            return ok;
        }

        byte[] SerialiseProfile()
        {
            try
            {
                using (var stream = new MemoryStream())
                using (var writer = new BinaryWriter(stream))
                {
                    profile.WriteProfile(writer);
                    writer.Flush();
                    return PlayerProfile.XorInPlace(stream.ToArray(), kProfileKey);
                }
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "the profile does not serialise: " + e);
                return null;
            }
        }

        byte[] SerialiseCharacter(string name)
        {
            if (!PlayerProfile.IsNonEmpty(name) || name != playerData.record.name)
            {
                Debug.Log(kSaveLog + "\"" + name + "\" is not the current character, not saved");
                return null;
            }
            try
            {
                using (var stream = new MemoryStream())
                using (var writer = new BinaryWriter(stream))
                {
                    playerData.SavePlayerData(writer);
                    writer.Flush();
                    return PlayerProfile.XorInPlace(stream.ToArray(), kCharacterKey);
                }
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "the character \"" + name + "\" does not serialise: " + e);
                return null;
            }
        }

        public bool SaveProfileFile()
        {
            return WriteProfileData(ProfileBase, SerialiseProfile());
        }

        public bool SaveCharacterFile(string name)
        {
            byte[] bytes = SerialiseCharacter(name);
            return bytes != null && WriteCharacterData(CharacterBase(name), bytes);
        }

        public bool WriteProfileData(string path, byte[] bytes)
        {
            return StagePair(path, bytes, kProfileDigestKey) && CommitPair(path);
        }

        public bool WriteCharacterData(string path, byte[] bytes)
        {
            return StagePair(path, bytes, kCharacterDigestKey) && CommitPair(path);
        }

        // Both files of a pair written to ".tmp" and flushed to the disk; nothing final changes.
        bool StagePair(string path, byte[] bytes, string digestKey)
        {
            if (bytes == null)
                return false;
            if (bytes.Length > MaxSaveFileBytes)
            {
                Debug.LogError(kSaveLog + path + ": " + bytes.Length + " bytes is more than a save file may hold");
                return false;
            }
            try
            {
                Directory.CreateDirectory(Path.GetDirectoryName(path));
                WriteFlushed(path + DataSuffix + TemporarySuffix, bytes);
                WriteDigestFile(path + DigestSuffix + TemporarySuffix, bytes, digestKey);
                return true;
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "cannot write " + path + ": " + e.Message);
                DeleteQuietly(path + DataSuffix + TemporarySuffix);
                DeleteQuietly(path + DigestSuffix + TemporarySuffix);
                return false;
            }
        }

        // Data, then digest: between the two renames the leftover digest matches the new data.
        bool CommitPair(string path)
        {
            try
            {
                Rename(path + DataSuffix + TemporarySuffix, path + DataSuffix);
                Rename(path + DigestSuffix + TemporarySuffix, path + DigestSuffix);
                // The pair is in place for every reader now; a folder that will not flush is logged,
                // and the save stands.
                SaveFolderSync.Sync(Path.GetDirectoryName(path));
                return true;
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "cannot replace " + path + ": " + e.Message);
                return false;
            }
        }

        static void WriteFlushed(string path, byte[] bytes)
        {
            using (var file = new FileStream(path, FileMode.Create, FileAccess.Write))
            {
                file.Write(bytes, 0, bytes.Length);
                file.Flush(true);
            }
        }

        public void WriteDigestFile(string path, byte[] bytes, string key)
        {
            WriteFlushed(path, PlayerProfile.ComputeDigest((byte[])bytes.Clone(), key));
        }

        static void Rename(string from, string to)
        {
            if (File.Exists(to))
                File.Replace(from, to, null);
            else
                File.Move(from, to);
        }

        static void DeleteQuietly(string path)
        {
            try
            {
                if (File.Exists(path))
                    File.Delete(path);
            }
            catch (Exception)
            {
            }
        }

        static byte[] ReadBounded(string path)
        {
            using (var file = new FileStream(path, FileMode.Open, FileAccess.Read))
            {
                if (file.Length > MaxSaveFileBytes)
                    throw new IOException(path + ": " + file.Length + " bytes is more than a save file may hold");
                return PlayerProfile.ReadAllBytes(file);
            }
        }

        // The decoded body of a pair: missing (no data file: a digest alone holds nothing of the
        // player's), damaged (no digest, a digest that does not match, a size over the bound) or
        // loaded. A digest that fails while the leftover ".tmp" digest matches the data finishes
        // the interrupted save.
        static bool PairMissing(string path)
        {
            return !File.Exists(path + DataSuffix);
        }

        int ReadPair(string path, string dataKey, string digestKey, out byte[] body)
        {
            body = null;
            string data = path + DataSuffix, digest = path + DigestSuffix;
            string leftover = digest + TemporarySuffix;
            // A first save interrupted between its renames leaves the digest only as its leftover.
            if (PairMissing(path))
                return MissingCode;
            byte[] bytes;
            try
            {
                bytes = ReadBounded(data);
                if (!File.Exists(digest) || !PlayerProfile.VerifyDigest(bytes, ReadBounded(digest), digestKey))
                {
                    if (!File.Exists(leftover) || !PlayerProfile.VerifyDigest(bytes, ReadBounded(leftover), digestKey))
                    {
                        Debug.LogError(kSaveLog + data + (File.Exists(digest) || File.Exists(leftover) ? " does not match its digest" : " has no digest"));
                        return DamagedCode;
                    }
                    Debug.Log(kSaveLog + "finishing the interrupted save of " + data);
                    Rename(leftover, digest);
                }
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "cannot read " + data + ": " + e.Message);
                return DamagedCode;
            }
            body = PlayerProfile.XorInPlace(bytes, dataKey);
            return LoadedCode;
        }

        // Copies (or moves) a pair into Saves/Damaged/<UTC time>/, so that nothing that failed
        // to read is lost when a later save replaces it.
        public bool SetAsideFiles(string baseName, bool move)
        {
            string folder = KeepAside(kDamagedFolder, baseName, move);
            if (folder == null)
                return false;
            CloudSaveManager.saveDamaged = true;
            Debug.LogError(kSaveLog + "damaged files kept in " + folder);
            return true;
        }

        // The folder under kindFolder holding a copy of the pair byte for byte (each of its files that
        // exists), or null.
        string KeptAsItIs(string kindFolder, string baseName)
        {
            if (!Directory.Exists(kindFolder))
                return null;
            foreach (string candidate in Directory.GetDirectories(kindFolder))
            {
                bool same = true, any = false;
                foreach (string suffix in new[] { DataSuffix, DigestSuffix })
                {
                    string from = BasePath(baseName) + suffix, copy = Path.Combine(candidate, baseName + suffix);
                    if (!File.Exists(from))
                        continue;
                    any = true;
                    if (!File.Exists(copy) || new FileInfo(copy).Length != new FileInfo(from).Length
                        || !SameBytes(File.ReadAllBytes(copy), File.ReadAllBytes(from)))
                    {
                        same = false;
                        break;
                    }
                }
                if (any && same)
                    return candidate;
            }
            return null;
        }

        static bool SameBytes(byte[] a, byte[] b)
        {
            if (a.Length != b.Length)
                return false;
            for (int i = 0; i < a.Length; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }

        // The folder under Saves/<kind>/<UTC time>/ the pair went to, or null when it had no file
        // or could not be kept.
        string KeepAside(string kind, string baseName, bool move)
        {
            string kindFolder = Path.Combine(GetSaveFolder(), kind);
            string folder = Path.Combine(kindFolder, DateTime.UtcNow.ToString("yyyyMMdd-HHmmss", CultureInfo.InvariantCulture));
            try
            {
                // The launch's upgrade and its listing of the characters both find the same damaged
                // pair, and a failed load copies the pair its slot then moves: one that is already
                // kept as it is stays where it is, not kept again; a move only takes the originals.
                string kept = KeptAsItIs(kindFolder, baseName);
                if (kept != null)
                {
                    if (move)
                        foreach (string suffix in new[] { DataSuffix, DigestSuffix })
                            File.Delete(BasePath(baseName) + suffix);
                    return kept;
                }
                // Another pair kept this same second stays: this one goes beside it.
                string stamp = folder;
                for (int n = 2; Array.Exists(new[] { DataSuffix, DigestSuffix }, suffix => File.Exists(Path.Combine(folder, baseName + suffix))); ++n)
                    folder = stamp + "-" + n.ToString(CultureInfo.InvariantCulture);
                bool any = false;
                foreach (string suffix in new[] { DataSuffix, DigestSuffix })
                {
                    string from = BasePath(baseName) + suffix;
                    if (!File.Exists(from))
                        continue;
                    Directory.CreateDirectory(folder);
                    string to = Path.Combine(folder, baseName + suffix);
                    if (move)
                    {
                        DeleteQuietly(to);
                        File.Move(from, to);
                    }
                    else
                        File.Copy(from, to, true);
                    any = true;
                }
                return any ? folder : null;
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "cannot keep the files of " + baseName + " in " + folder + ": " + e.Message);
                return null;
            }
        }

        // 0 loaded, 1 error, 2 files missing, 3 damaged. A profile of the older format is upgraded:
        // every character is read and serialised anew in memory first, then the characters and last
        // the profile are written; when any step fails nothing is written.
        public int LoadProfile()
        {
            Debug.Log(kSaveLog + "folder " + GetSaveFolder());
            byte[] body;
            int code = ReadPair(ProfileBase, kProfileKey, kProfileDigestKey, out body);
            if (code == DamagedCode)
                SetAsideFiles(kProfileFile, false);
            if (code != LoadedCode)
                return code;
            string tag;
            try
            {
                using (var reader = new BinaryReader(new MemoryStream(body)))
                    tag = profile.ReadProfile(reader);
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "the profile does not read: " + e.Message);
                SetAsideFiles(kProfileFile, false);
                return ErrorCode;
            }
            if (PlayerProfile.GetFormat(tag) == null)
            {
                SetAsideFiles(kProfileFile, false);
                return ErrorCode;
            }
            loadedProfileTag = tag;
            profile.loaded = true;
            if (tag == PlayerProfile.currentFormatTag || UpgradeFiles(tag))
                return LoadedCode;
            // Nothing may be saved over files of the older format now: a save would leave its
            // characters unreadable. The profile is kept aside as well.
            profile.loaded = false;
            SetAsideFiles(kProfileFile, false);
            return ErrorCode;
        }

        // The format tag of the profile file last read.
        public string loadedProfileTag;

        // Whether the profile file last read carries none of the accepted format tags.
        public bool ProfileNeedsReset()
        {
            return Array.IndexOf(PlayerProfile.knownFormatTags, loadedProfileTag) < 0;
        }

        // A character whose pair is damaged reads in no format: it is kept aside with its name
        // and flagged, and the others upgrade. One whose verified body does not read in its
        // format holds the whole upgrade back.
        bool UpgradeFiles(string oldTag)
        {
            Debug.Log(kSaveLog + "upgrading the save files from format " + oldTag);
            var staged = new List<KeyValuePair<string, byte[]>>();
            foreach (string name in profile.saveNames)
            {
                // A name whose files are gone has nothing to lose: the load drops it as before.
                if (PlayerProfile.IsNonEmpty(name) && PairMissing(CharacterBase(name)))
                {
                    Debug.Log(kSaveLog + "the character \"" + name + "\" has no files: nothing to upgrade");
                    continue;
                }
                byte[] body;
                if (PlayerProfile.IsNonEmpty(name) && ReadPair(CharacterBase(name), kCharacterKey, kCharacterDigestKey, out body) == DamagedCode)
                {
                    Debug.LogError(kSaveLog + "the character \"" + name + "\" is damaged: kept aside as it is, the others upgraded");
                    KeepDamagedCharacter(name);
                    continue;
                }
                byte[] bytes = LoadCharacterFile(oldTag, name) ? SerialiseCharacter(name) : null;
                if (bytes == null)
                {
                    Debug.LogError(kSaveLog + "the character \"" + name + "\" does not upgrade: nothing rewritten");
                    return false;
                }
                staged.Add(new KeyValuePair<string, byte[]>(CharacterBase(name), bytes));
            }
            byte[] profileBytes = SerialiseProfile();
            if (profileBytes == null)
                return false;
            staged.Add(new KeyValuePair<string, byte[]>(ProfileBase, profileBytes));
            return WriteStaged(staged);
        }

        // Every pair staged before any is committed; the profile, last in the list, last.
        bool WriteStaged(List<KeyValuePair<string, byte[]>> pairs)
        {
            for (int i = 0; i < pairs.Count; ++i)
            {
                string key = pairs[i].Key == ProfileBase ? kProfileDigestKey : kCharacterDigestKey;
                if (!StagePair(pairs[i].Key, pairs[i].Value, key))
                {
                    for (int j = 0; j < i; ++j)
                    {
                        DeleteQuietly(pairs[j].Key + DataSuffix + TemporarySuffix);
                        DeleteQuietly(pairs[j].Key + DigestSuffix + TemporarySuffix);
                    }
                    return false;
                }
            }
            bool ok = true;
            foreach (KeyValuePair<string, byte[]> pair in pairs)
                ok &= CommitPair(pair.Key);
            return ok;
        }

        public bool LoadCharacter(string name)
        {
            return LoadCharacterFile(PlayerProfile.currentFormatTag, name);
        }

        // A character that does not read is set aside and flagged.
        public bool LoadCharacterFile(string tag, string name)
        {
            if (!PlayerProfile.IsNonEmpty(name))
                return false;
            byte[] body;
            int code = ReadPair(CharacterBase(name), kCharacterKey, kCharacterDigestKey, out body);
            if (code == MissingCode)
                return false;
            if (code == LoadedCode)
            {
                try
                {
                    using (var reader = new BinaryReader(new MemoryStream(body)))
                        playerData.LoadPlayerData(reader, tag);
                    return true;
                }
                catch (Exception e)
                {
                    Debug.LogError(kSaveLog + "the character \"" + name + "\" does not read: " + e.Message);
                }
            }
            KeepDamagedCharacter(name);
            return false;
        }

        // The names of the characters found damaged since the flag was last cleared, for the box
        // that tells the player.
        public readonly List<string> damagedCharacters = new List<string>();

        // Files copied aside, name kept in the profile: nothing of it is lost by a later save.
        void KeepDamagedCharacter(string name)
        {
            CloudSaveManager.characterLoadFailed = true;
            if (!damagedCharacters.Contains(name))
                damagedCharacters.Add(name);
            SetAsideFiles(FileNameFor(name), false);
        }

        // Nothing for a character without files or one whose pair or record does not read.
        public CharacterRecord LoadCharacterSummary(string name)
        {
            if (!PlayerProfile.IsNonEmpty(name))
                return null;
            byte[] body;
            if (ReadPair(CharacterBase(name), kCharacterKey, kCharacterDigestKey, out body) != LoadedCode)
                return null;
            try
            {
                using (var reader = new BinaryReader(new MemoryStream(body)))
                    return playerData.PeekCharacterRecord(reader);
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "the summary of \"" + name + "\" does not read: " + e.Message);
                return null;
            }
        }

        // A name without files is dropped from the list; a damaged one keeps its name, its files
        // are copied aside and it is flagged, so that the player is told and a later profile
        // save does not lose it.
        public List<CharacterRecord> LoadCharacterSummaries()
        {
            if (profile.saveNames == null || profile.saveNames.Count == 0)
                return null;
            int count = profile.saveNames.Count;
            Debug.Log(kSaveLog + count + (count == 1 ? " character" : " characters"));
            var summaries = new List<CharacterRecord>();
            foreach (string name in profile.saveNames.ToArray())
            {
                CharacterRecord summary = LoadCharacterSummary(name);
                if (summary != null)
                    summaries.Add(summary);
                else if (!PlayerProfile.IsNonEmpty(name) || PairMissing(CharacterBase(name)))
                    profile.RemoveSaveName(name);
                else
                    KeepDamagedCharacter(name);
            }
            return summaries;
        }

        // Either file alone too: a damaged pair the player deletes. The data goes first, so a
        // deletion cut short leaves a digest alone, which counts as no files.
        public void DeleteCharacterFiles(string name)
        {
            string path = CharacterBase(name);
            if (!File.Exists(path + DataSuffix) && !File.Exists(path + DigestSuffix))
                return;
            try
            {
                // Deleting a file that is not there is no error.
                File.Delete(path + DataSuffix);
                File.Delete(path + DigestSuffix);
                Debug.Log(kSaveLog + "deleted \"" + name + "\"");
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "cannot delete \"" + name + "\": " + e.Message);
            }
        }

        // The profile, then its main character.
        public bool LoadAll()
        {
            if (LoadProfile() != LoadedCode)
                return false;
            return !PlayerProfile.IsNonEmpty(profile.saveName) || LoadCharacter(profile.saveName);
        }

        // Cloud copies: "sv_<key>/<version>/~profile" and "sv_<key>/<version>/<file name>", the key
        // the current format tag.
        static string CloudFolder(string key, int version)
        {
            return CloudSaveManager.Marker + key + CloudSaveManager.Separator + version.ToString(CultureInfo.InvariantCulture);
        }

        static string CloudProfileName(string key, int version)
        {
            return CloudFolder(key, version) + CloudSaveManager.Separator + kProfileFile;
        }

        public bool BackupToCloud()
        {
            CloudSaveManager cloud = CloudSaveManager.Instance;
            cloud.ScanCloudFiles();
            string key = PlayerProfile.currentFormatTag;
            int version = cloud.NextVersion(key);
            bool ok = BackupProfileFile(key, version) && BackupCharacterFiles(key, version);
            if (ok)
                cloud.PurgeOtherVersions(key, version);
            else
                cloud.DeleteVersion(key, version);
            return ok;
        }

        public bool BackupProfileFile(string key, int version)
        {
            if (!profile.loaded)
            {
                Debug.Log(kSaveLog + "no profile loaded, nothing backed up");
                return false;
            }
            string name = CloudProfileName(key, version);
            if (iCloudBinding.DocumentExists(name))
            {
                Debug.LogError(kSaveLog + "the cloud copy " + name + " exists already");
                return false;
            }
            return CopyToCloud(ProfileBase + DataSuffix, name);
        }

        // Fails at the first character that does not copy.
        public bool BackupCharacterFiles(string key, int version)
        {
            foreach (string saveName in profile.saveNames)
            {
                string local = CharacterBase(saveName) + DataSuffix;
                if (File.Exists(local) && !CopyToCloud(local, CloudFolder(key, version) + CloudSaveManager.Separator + FileNameFor(saveName)))
                    return false;
            }
            return true;
        }

        bool CopyToCloud(string local, string cloudName)
        {
            if (!File.Exists(local))
            {
                Debug.LogError(kSaveLog + "no file " + local + " to back up");
                return false;
            }
            bool ok;
            try
            {
                ok = iCloudBinding.WriteDocument(cloudName, ReadBounded(local));
            }
            catch (Exception e)
            {
                Debug.LogError(kSaveLog + "cannot back up " + local + ": " + e.Message);
                ok = false;
            }
            Debug.Log(kSaveLog + "cloud copy " + cloudName + (ok ? " written" : " failed"));
            return ok;
        }

        // 1 restored, 2 nothing usable (none, or written by a newer format), 3 failed.
        public int RestoreFromCloud()
        {
            CloudSaveManager cloud = CloudSaveManager.Instance;
            cloud.ScanCloudFiles();
            string key = cloud.LatestKey();
            if (key == CloudSaveManager.DefaultKey ||
                long.Parse(key, CultureInfo.InvariantCulture) > long.Parse(PlayerProfile.currentFormatTag, CultureInfo.InvariantCulture))
                return 2;
            return RestoreCloudFiles(key, cloud.LatestVersion(key)) ? 1 : 3;
        }

        // Every cloud file is read first; one that is not downloaded, unreadable or not named as
        // a save file fails the restore with nothing local changed.
        public bool RestoreCloudFiles(string key, int version)
        {
            Debug.Log(kSaveLog + "restoring cloud version " + key + "/" + version);
            List<string> files = CloudSaveManager.Instance.GetFiles(key, version);
            if (files == null)
                return false;
            string profileName = CloudProfileName(key, version);
            if (!files.Contains(profileName))
            {
                Debug.LogError(kSaveLog + "no profile in cloud version " + key + "/" + version);
                return false;
            }
            byte[] profileBytes = null;
            var characters = new List<KeyValuePair<string, byte[]>>();
            string prefix = CloudFolder(key, version) + CloudSaveManager.Separator;
            foreach (string file in files)
            {
                byte[] bytes = iCloudBinding.ReadDocument(file);
                if (bytes == null || bytes.Length > MaxSaveFileBytes)
                {
                    Debug.LogError(kSaveLog + "the cloud file " + file + " is not downloaded, unreadable or too large: nothing restored");
                    return false;
                }
                if (file == profileName)
                {
                    profileBytes = bytes;
                    continue;
                }
                string fileName = file.StartsWith(prefix, StringComparison.Ordinal) ? file.Substring(prefix.Length) : null;
                if (!IsSaveFileName(fileName) || fileName == kProfileFile)
                {
                    Debug.LogError(kSaveLog + "the cloud file " + file + " is not a character's: nothing restored");
                    return false;
                }
                characters.Add(new KeyValuePair<string, byte[]>(BasePath(fileName), bytes));
            }
            // A local character the cloud copy does not hold is moved aside, not deleted: the
            // restore replaces the saves the player had, and loses none of them.
            foreach (string name in profile.saveNames)
            {
                string local = CharacterBase(name);
                bool inCopy = false;
                foreach (KeyValuePair<string, byte[]> character in characters)
                    inCopy |= character.Key == local;
                if (inCopy)
                    continue;
                string kept = KeepAside(kReplacedFolder, FileNameFor(name), true);
                if (kept != null)
                    Debug.Log(kSaveLog + "\"" + name + "\", not in the cloud copy, kept in " + kept);
            }
            characters.Add(new KeyValuePair<string, byte[]>(ProfileBase, profileBytes));
            bool ok = WriteStaged(characters);
            Debug.Log(kSaveLog + "restored cloud version " + key + "/" + version + (ok ? "" : " in part"));
            return ok;
        }
    }
}
