using System.IO;
using TarneEngine;
using TarneKits;

namespace TarneGame
{
    // The boot level's first step; the game's start-up replaces it. Opens the data archives and
    // loads every table in one pass, as the start-up's data sequence will, chooses the text language
    // from the device's and converts the design tables into the configuration.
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
        }

        // A key no language has, echoed as itself.
        const string kMissingKey = "boot.no.such.text";

        static void LoadConfiguration()
        {
            LocalizationManager texts = LocalizationManager.Instance;
            texts.LoadLanguage(Application.systemLanguage == SystemLanguage.Chinese ? GameLiterals.Languages.Chinese
                : GameLiterals.Languages.English);
            GameConfig config = GameConfig.Instance;
            config.LoadStaticTables();
            ExperienceTable.Build();
            config.LoadKeyedStrings();
            FlowLog.Write("config: " + config.enemiesById.Count + " enemies, " + (config.statItems.Count + config.valueItems.Count) + " items, "
                + config.levels.Count + " levels");
            FlowLog.Write("text: " + GameLiterals.TextKeys.BootText + " = " + texts.GetText(GameLiterals.TextKeys.BootText));
            FlowLog.Write("text: " + kMissingKey + " = " + texts.GetText(kMissingKey) + (texts.texts.ContainsKey(kMissingKey) ? "" : " (no text)"));
        }
    }
}
