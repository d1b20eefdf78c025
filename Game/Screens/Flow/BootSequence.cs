using System.IO;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The boot level's first step; the game's start-up replaces it. Opens the data archives and
    // loads every table in one pass, as the start-up's data sequence will, chooses the text language
    // from the device's, converts the design tables into the configuration and loads the saves.
    public class BootSequence : MonoBehaviour
    {
        void Awake()
        {
            // The cloud documents before anything asks for them.
            string folder = Path.Combine(Application.persistentDataPath, GameSettings.Get(GameLiterals.Settings.CloudFolder, "Cloud"));
            iCloudBinding.Configure(folder, GameSettings.Get(GameLiterals.Settings.CloudAvailable, "0") == "1");
        }

        void Start()
        {
            FlowLog.Write("boot");
            RecordTableStore store = RecordTableStore.Instance;
            store.EnsureLoaded();
            store.MarkSlotRangeUsed(0, store.tables.Length - 1);
            store.ResetHeader(true, 100);
            store.Step();
            int loaded = 0;
            foreach (PackedRecordTable table in store.tables)
            {
                if (table != null)
                    ++loaded;
            }
            FlowLog.Write("record tables: " + loaded + " tables");
            LoadConfiguration();
            LoadSaves();
        }

        public const string DemoCharacter = "Demo";
        // Set once the saves are loaded or a new profile is saved.
        public static bool savesReady;

        // The saved profile and its character; without them (or when they do not read) a new
        // profile with the demo character, saved at once.
        static void LoadSaves()
        {
            GameApp app = GameApp.Instance;
            PlayerProfile profile = app.profile;
            int code = app.LoadProfile();
            if (code == GameApp.LoadedCode && PlayerProfile.IsNonEmpty(profile.saveName) && app.LoadCharacter(profile.saveName))
            {
                CharacterRecord record = app.playerData.record;
                FlowLog.Write("saves: loaded " + record.name + ", level " + record.level + ", gold " + record.GetGold());
                savesReady = true;
                return;
            }
            FlowLog.Write(code == GameApp.MissingCode ? "saves: no save files, new profile"
                : "saves: the save files do not read (code " + code + "), new profile");
            profile.ResetDefaults();
            profile.loaded = true;
            PlayerData data = app.playerData;
            data.record.ResetForNewGame();
            data.record.SetIdentity(DemoCharacter, data.record.job, data.record.bodyType);
            data.npcStates.Reload();
            profile.AddSaveName(DemoCharacter);
            profile.saveName = DemoCharacter;
            FlowLog.Write(app.SaveAll() ? "saves: saved " + DemoCharacter : "saves: the new profile could not be saved");
            savesReady = true;
        }

        // A key no language has, echoed as itself.
        const string kMissingKey = "boot.no.such.text";

        static void LoadConfiguration()
        {
            LocalizationManager texts = LocalizationManager.Instance;
            texts.LoadLanguage(Application.systemLanguage == SystemLanguage.Chinese ? GameLiterals.Languages.Chinese
                : GameLiterals.Languages.English);
            GameConfig config = GameConfig.Instance;
            PlayerProfile.LoadStaticData();
            FlowLog.Write("config: " + config.enemiesById.Count + " enemies, " + (config.statItems.Count + config.valueItems.Count) + " items, "
                + config.levels.Count + " levels");
            FlowLog.Write("text: " + GameLiterals.TextKeys.BootText + " = " + texts.GetText(GameLiterals.TextKeys.BootText));
            FlowLog.Write("text: " + kMissingKey + " = " + texts.GetText(kMissingKey) + (texts.texts.ContainsKey(kMissingKey) ? "" : " (no text)"));
        }
    }
}
