using System.Collections;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // What the save scenarios put into the demo character and find again: a quest under way and
    // one done, an NPC's state, a bag entry and a story item, an achievement and the balance.
    static class SaveScenarioData
    {
        public const int QuestId = 901;
        public const int DoneQuestId = 902;
        public const int Gold = 4321;
        public const int Balance = 77;

        // The quest content is not built: the scenarios define the two quests they save.
        public static void DefineQuests()
        {
            var quest = new Quest { id = QuestId, chainId = 90, kind = 1, reporter = 1 };
            quest.objectives.Add(new QuestState.Conter("quest.kills", 7, 1, 0, 5));
            QuestManager.Instance.Add(quest);
            QuestManager.Instance.Add(new Quest { id = DoneQuestId, chainId = 91, kind = 1, groupId = 4 });
        }

        public static IEnumerator Booted(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
        }

        public static string Describe(GameApp app)
        {
            PlayerData data = app.playerData;
            QuestState state = data.questLog.FindActive(QuestId);
            QuestCompleted done = data.questLog.FindCompleted(DoneQuestId);
            SlotEntry place = data.itemBag.places[0];
            StockEntry story;
            data.itemBag.stock.TryGetValue(30, out story);
            // A one-shot and a cumulative row of table 49.
            Achievement first = AchievementManager.Instance.Achievements[1];
            var hunter = (CumulativeAchievement)AchievementManager.Instance.Achievements[2];
            return data.record.name + " " + data.record.level + " " + data.GetGold() + " " + data.points
                + " quest " + (state == null ? "none" : state.status + ":" + state.counters[7].current)
                + " done " + (done == null ? "none" : done.groupId.ToString())
                + " npc " + data.GetNpcState("WorldNpc")
                + " bag " + (place == null ? "none" : place.itemId + ":" + place.data.GetPrice()) + " story " + (story == null ? 0 : story.count)
                + " achievements " + first.Completed + " " + hunter.counters[0]
                + " balance " + app.profile.GetValue();
        }

        // Where SaveWrite notes the installation it ran on.
        public static string DeviceFile
        {
            get { return Path.Combine(Application.persistentDataPath, "save-device.txt"); }
        }

        public const string Expected = "Demo 1 4321 5000 quest 1:3 done 4 npc met bag 11:250 story 2 achievements True 6 balance 77";
    }

    // The demo character with everything saved.
    [Scenario("SaveWrite")]
    public sealed class SaveWriteScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return SaveScenarioData.Booted(driver);
            GameApp app = GameApp.Instance;
            PlayerData data = app.playerData;
            driver.Check(app.profile.loaded && data.record.name == LaunchController.DemoCharacter, "a new profile with the demo character");
            SaveScenarioData.DefineQuests();
            data.points = 5000;
            data.SetGold(SaveScenarioData.Gold);
            QuestState state = data.questLog.Accept(SaveScenarioData.QuestId);
            for (int i = 0; i < 3; ++i)
                data.questLog.OnCountEvent(7);
            data.questLog.Accept(SaveScenarioData.DoneQuestId);
            data.questLog.Complete(SaveScenarioData.DoneQuestId);
            data.SetNpcState("WorldNpc", "met");
            var item = new ItemData { kind = 1, bagSection = 1 };
            item.SetPrice(250);
            data.itemBag.places[0] = new SlotEntry(11, item);
            data.itemBag.occupied[0] = true;
            data.itemBag.stock[30] = new StockEntry(new SlotEntry(30)) { count = 2 };
            AchievementManager.AddProgress(1, 1, 0);
            AchievementManager.AddProgress(2, 6, 1);
            app.profile.SetValue(SaveScenarioData.Balance);
            driver.Check(state != null && SaveScenarioData.Describe(app) == SaveScenarioData.Expected, "the state to save: " + SaveScenarioData.Describe(app));
            driver.Check(app.SaveAll() && CloudSaveManager.saveCompleted, "saved");
            string folder = app.GetSaveFolder();
            foreach (string file in new[] { "~profile.sav", "~profile.sig", "Demo.sav", "Demo.sig" })
                driver.Check(File.Exists(Path.Combine(folder, file)), file + " written");
            driver.Check(Directory.GetFiles(folder, "*.tmp").Length == 0, "no temporaries left");
            File.WriteAllText(SaveScenarioData.DeviceFile, SystemInfo.deviceUniqueIdentifier);
        }
    }

    // The files SaveWrite left, read back on the same installation.
    [Scenario("SaveReload")]
    public sealed class SaveReloadScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return SaveScenarioData.Booted(driver);
            GameApp app = GameApp.Instance;
            driver.Check(app.playerData.record.name == LaunchController.DemoCharacter && app.playerData.GetGold() == SaveScenarioData.Gold,
                "the launch loaded the demo character");
            // The launch read the quests before any were defined, and dropped them: read again.
            SaveScenarioData.DefineQuests();
            app.playerData = new PlayerData();
            app.profile = new PlayerProfile();
            driver.Check(app.LoadAll(), "loaded again");
            driver.Check(SaveScenarioData.Describe(app) == SaveScenarioData.Expected, "everything as saved: " + SaveScenarioData.Describe(app));
            driver.Check(!Directory.Exists(Path.Combine(app.GetSaveFolder(), "Damaged")), "nothing set aside");
        }
    }

    // The files SaveWrite left, under a fresh installation identifier.
    [Scenario("SaveOtherDevice")]
    public sealed class SaveOtherDeviceScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return SaveScenarioData.Booted(driver);
            GameApp app = GameApp.Instance;
            driver.Check(app.playerData.record.name == LaunchController.DemoCharacter && app.playerData.GetGold() == SaveScenarioData.Gold
                && app.profile.GetValue() == SaveScenarioData.Balance, "the copied saves load: " + SaveScenarioData.Describe(app));
            string writer = File.ReadAllText(SaveScenarioData.DeviceFile);
            driver.Check(writer.Length > 0 && writer != SystemInfo.deviceUniqueIdentifier, "written under another installation identifier");
            driver.Check(!Directory.Exists(Path.Combine(app.GetSaveFolder(), "Damaged")), "nothing taken for damaged");
        }
    }

    // The files SaveWrite left with one byte of the profile changed before the launch checks them:
    // box 57 is asked with nothing saved meanwhile, the profile pair is kept in Saves/Damaged, and
    // the answer starts a new profile that keeps the demo character's own file.
    [Scenario("DamagedSave")]
    public sealed class DamagedSaveScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            GameApp app = GameApp.Instance;
            string folder = app.GetSaveFolder();
            string profileFile = Path.Combine(folder, "~profile.sav");
            driver.Check(!LaunchController.savesReady && File.Exists(profileFile), "SaveWrite's files, before the launch's check");
            byte[] bytes = File.ReadAllBytes(profileFile);
            bytes[bytes.Length / 2] ^= 0x5a;
            File.WriteAllBytes(profileFile, bytes);
            yield return driver.WaitFor(() => MessageBox.Instance != null && MessageBox.Instance.Current != null, 9, "a message box");
            MessageBoxPanel box = MessageBox.Instance.Current;
            driver.Check((int)box.MessageId == LaunchController.kDamagedSaveBox && CloudSaveManager.saveDamaged && !app.profile.loaded,
                         "box 57 up, the save flagged damaged, the profile not loaded");
            driver.Check(!app.SaveAll(), "no save while the box is up");
            string damaged = Path.Combine(folder, "Damaged");
            string[] kept = Directory.Exists(damaged) ? Directory.GetFiles(damaged, "~profile.*", SearchOption.AllDirectories) : new string[0];
            driver.Check(kept.Length == 2, "the profile pair kept aside: " + kept.Length + " files");
            foreach (string file in kept)
            {
                if (file.EndsWith(GameApp.DataSuffix, System.StringComparison.Ordinal))
                    driver.Check(System.Convert.ToBase64String(File.ReadAllBytes(file)) == System.Convert.ToBase64String(bytes), "the changed profile as it was");
            }
            // Three frames with the box up: the reward check or a pause would save now if it could.
            for (int i = 0; i < 3; ++i)
                yield return null;
            driver.Check(System.Convert.ToBase64String(File.ReadAllBytes(profileFile)) == System.Convert.ToBase64String(bytes), "the damaged file untouched");
            box.NotifyHandler(0);
            var fresh = new PlayerProfile();
            fresh.ResetDefaults();
            driver.Check(app.profile.loaded && MessageBox.Instance.Current == null && app.profile.GetValue() == fresh.GetValue(),
                         "the answer resets the profile: balance " + app.profile.GetValue());
            driver.Check(app.playerData.record.name == LaunchController.DemoCharacter && app.playerData.GetGold() == SaveScenarioData.Gold,
                         "the demo character's own file kept: gold " + app.playerData.GetGold());
            driver.Check(File.Exists(Path.Combine(folder, "Demo.sav")) && Directory.GetFiles(damaged, "*", SearchOption.AllDirectories).Length == 2,
                         "nothing deleted");
            app.profile = new PlayerProfile();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && app.profile.GetValue() == fresh.GetValue(), "the new profile saved and read");
        }
    }
}
