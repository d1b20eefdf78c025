using System.Collections;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // The launch's save check over a save folder another build left, written before the check
    // runs; the box it asks is answered by a tap on its button, as a player answers it.
    static class LaunchSaveSteps
    {
        public static string Folder
        {
            get { return GameApp.Instance.GetSaveFolder(); }
        }

        public static string PathOf(string file)
        {
            return Path.Combine(Folder, file);
        }

        // A profile of format two with the tutorial done, so that the title is the first screen.
        public static HandLaidSave Profile(params string[] names)
        {
            var laid = new HandLaidSave { mainName = names[0], names = new System.Collections.Generic.List<string>(names) };
            laid.tutorialSteps = new bool[TutorialManager.kStepCount];
            for (int i = 0; i < laid.tutorialSteps.Length; ++i)
                laid.tutorialSteps[i] = true;
            // Quests the game's content defines, read as the launch reads them.
            laid.questId = 1;
            laid.doneQuestId = 2;
            return laid;
        }

        public static void StartClean(ScenarioDriver driver)
        {
            driver.Check(!LaunchController.savesReady, "the fixture written before the launch's save check");
            if (Directory.Exists(Folder))
                Directory.Delete(Folder, true);
        }

        public static IEnumerator BoxUp(ScenarioDriver driver, MessageId id)
        {
            yield return driver.WaitFor(() => MessageBox.Instance != null && MessageBox.Instance.Current != null, 12, "a message box");
            driver.Check(MessageBox.Instance.Current.MessageId == id, "box " + (int)id + " up, not " + (int)MessageBox.Instance.Current.MessageId);
        }

        // The box's first button, tapped where the player sees it.
        public static IEnumerator TapBox(ScenarioDriver driver)
        {
            MessageBoxButton button = MessageBox.Instance.Current.GetComponentInChildren<MessageBoxButton>();
            driver.Check(button != null, "the box has a button");
            Vector2 at = Vector2.zero;
            yield return driver.WaitFor(() => TarneGame.Bot.BotScreen.CentreOf(button.gameObject, out at), 5, "the box's button on screen");
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(at));
            yield return driver.WaitFor(() => MessageBox.Instance.Current == null, 5, "the box answered by the tap");
        }

        public static int KeptAside(string pattern)
        {
            string damaged = PathOf("Damaged");
            return Directory.Exists(damaged) ? Directory.GetFiles(damaged, pattern, SearchOption.AllDirectories).Length : 0;
        }

        public static string Base64(string file)
        {
            return System.Convert.ToBase64String(File.ReadAllBytes(PathOf(file)));
        }
    }

    // Format two's profile naming Vera and Bo, Vera's file of format two, Bo's data without its
    // digest. The launch upgrades the profile and Vera to the current format around Bo, whose
    // pair it keeps aside with its name; it asks box 61 naming Bo with nothing saved meanwhile,
    // and the tap lets it go on with Vera, every value of her file read.
    [Scenario("LaunchSaveRepair")]
    public sealed class LaunchSaveRepairScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            LaunchSaveSteps.StartClean(driver);
            HandLaidSave laid = LaunchSaveSteps.Profile("Vera", "Bo");
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("~profile"), laid.Profile(), true);
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("Vera"), laid.Character("Vera"), false);
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("Bo"), laid.Character("Bo"), false);
            File.Delete(LaunchSaveSteps.PathOf("Bo.sig"));
            string bo = LaunchSaveSteps.Base64("Bo.sav");

            yield return LaunchSaveSteps.BoxUp(driver, MessageId.DamagedCharacter);
            GameApp app = GameApp.Instance;
            driver.Check(MessageBox.Instance.Current.Label.text.Contains("Bo"), "the box names Bo: " + MessageBox.Instance.Current.Label.text);
            driver.Check(!app.profile.loaded && !app.SaveAll(), "nothing saved while the box is up");
            driver.Check(app.loadedProfileTag == SaveFormatV2.formatKey && app.profile.saveNames.Contains("Bo"), "format two read, Bo still listed");
            driver.Check(LaunchSaveSteps.KeptAside("Bo.sav") == 1 && LaunchSaveSteps.Base64("Bo.sav") == bo, "Bo's data kept aside and in place");
            string described = laid.Describe(app.playerData);
            driver.Check(described == laid.Expected("Vera"), "Vera played, every value read: " + described);

            yield return LaunchSaveSteps.TapBox(driver);
            driver.Check(app.profile.loaded && FlowLog.Contains("saves: the damaged characters told") && !CloudSaveManager.characterLoadFailed
                && app.playerData.record.name == "Vera", "the tap lets the launch go on with Vera");
            app.playerData = new PlayerData();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && app.loadedProfileTag == PlayerProfile.currentFormatTag && app.LoadCharacter("Vera")
                && laid.Describe(app.playerData) == laid.Expected("Vera"),
                "the profile and Vera rewritten in the current format: " + laid.Describe(app.playerData));
            driver.Check(app.SaveAll() && app.profile.saveNames.Contains("Bo") && LaunchSaveSteps.Base64("Bo.sav") == bo,
                "a save keeps Bo's name and leaves its file alone");
        }
    }

    // A profile data file without its digest: box 57 asks before anything is reset, the pair is
    // kept aside, and the tap starts a new profile that lists the demo character and Vera, whose
    // file is still in the folder.
    [Scenario("LaunchDamagedProfile")]
    public sealed class LaunchDamagedProfileScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            LaunchSaveSteps.StartClean(driver);
            HandLaidSave laid = LaunchSaveSteps.Profile("Vera");
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("~profile"), laid.Profile(), true);
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("Vera"), laid.Character("Vera"), false);
            File.Delete(LaunchSaveSteps.PathOf("~profile.sig"));
            string profile = LaunchSaveSteps.Base64("~profile.sav");

            yield return LaunchSaveSteps.BoxUp(driver, MessageId.DamagedSave);
            GameApp app = GameApp.Instance;
            driver.Check(CloudSaveManager.saveDamaged && !app.profile.loaded && !app.SaveAll(), "flagged damaged, nothing saved while the box is up");
            driver.Check(LaunchSaveSteps.KeptAside("~profile.sav") == 1 && LaunchSaveSteps.Base64("~profile.sav") == profile,
                "the data kept aside and untouched");
            for (int i = 0; i < 3; ++i)
                yield return null;
            driver.Check(LaunchSaveSteps.Base64("~profile.sav") == profile, "still untouched three frames on");

            yield return LaunchSaveSteps.TapBox(driver);
            driver.Check(app.profile.loaded && app.playerData.record.name == LaunchController.DemoCharacter, "the tap starts a new profile, the demo character");
            driver.Check(app.profile.saveNames.Contains("Vera") && app.profile.saveNames.Contains(LaunchController.DemoCharacter),
                "Vera listed again from her file: " + string.Join(",", app.profile.saveNames.ToArray()));
            app.profile = new PlayerProfile();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && app.profile.saveNames.Contains("Vera"), "the new profile saved with her name");
        }
    }
}
