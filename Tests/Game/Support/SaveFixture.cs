using System.Collections.Generic;
using System.IO;
using TarneEngine;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The save tests' common ground: the game's tables in the store, a save folder of the test's
    // own, a new profile and a character made as a new game makes it (the starting items aside).
    public static class SaveFixture
    {
        public static void LoadTables(params int[] tables)
        {
            LocalizationManager.Instance.LoadLanguage(GameLiterals.Languages.English);
            RecordTableStore store = RecordTableStore.Instance;
            store.EnsureLoaded();
            foreach (int table in tables)
                store.MarkSlotUsed(table);
            store.ResetHeader(true, 100);
            store.Step();
        }

        // A folder of this run's own: other runs of the same tests may share the cache folder.
        public static string TestFolder(string name)
        {
            string folder = Path.Combine(Application.temporaryCachePath, name + "." + System.Diagnostics.Process.GetCurrentProcess().Id);
            if (Directory.Exists(folder))
                Directory.Delete(folder, true);
            return folder;
        }

        public static string UseFolder(string name)
        {
            string folder = TestFolder(name);
            GameApp.saveFolderOverride = folder;
            return folder;
        }

        public static PlayerProfile NewProfile()
        {
            var profile = new PlayerProfile();
            profile.ResetDefaults();
            profile.loaded = true;
            GameApp.Instance.profile = profile;
            return profile;
        }

        public static PlayerData NewCharacter(string name)
        {
            ExperienceTable.Build();
            GameApp app = GameApp.Instance;
            app.worldState = null;
            var data = new PlayerData();
            app.playerData = data;
            data.record.ResetForNewGame();
            data.record.SetIdentity(name, 4, 0);
            data.points = PlayerData.kNewGamePoints;
            data.areaUnlocked[0] = 1;
            data.levelStates[0] = data.levelStates[1] = 1;
            data.statList.Reset();
            data.questLog.Clear();
            return data;
        }

        // A character over the tables its save blocks read: the NPCs and the achievements; no
        // quests.
        public static PlayerData SavedCharacter(string name)
        {
            LoadTables(GameConfig.NpcTable, AchievementManager.kTable);
            GameConfig.Instance.npcs.Clear();
            GameConfig.Instance.LoadNpcs();
            AchievementManager.Instance.LoadTable();
            QuestManager.Instance.Clear();
            PlayerData data = NewCharacter(name);
            data.npcStates.Reload();
            return data;
        }

        public static byte[] Bytes(System.Action<BinaryWriter> write)
        {
            using (var stream = new MemoryStream())
            using (var writer = new BinaryWriter(stream))
            {
                write(writer);
                writer.Flush();
                return stream.ToArray();
            }
        }

        public static BinaryReader Reader(byte[] bytes)
        {
            return new BinaryReader(new MemoryStream(bytes));
        }

        public static List<string> Errors(System.Action action)
        {
            var errors = new List<string>();
            foreach (KeyValuePair<LogType, string> line in EngineHost.CaptureLog(action))
            {
                if (line.Key == LogType.Error || line.Key == LogType.Exception)
                    errors.Add(line.Value);
            }
            return errors;
        }
    }
}
