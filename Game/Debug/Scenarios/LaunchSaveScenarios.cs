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

        // What the writer writes, as a file's body.
        public static byte[] Stream(System.Action<BinaryWriter> write)
        {
            using (var stream = new MemoryStream())
            using (var writer = new BinaryWriter(stream))
            {
                write(writer);
                writer.Flush();
                return stream.ToArray();
            }
        }
    }

    // Format two's profile with Bo as its main character and Vera, Vera's file of format two,
    // Bo's data changed under its digest. The launch upgrades the profile and Vera to the current
    // format around Bo, whose pair it keeps aside with its name, and asks box 61 naming Bo with
    // nothing saved meanwhile; the tap lets it go on with the demo character in Bo's place, and
    // every value of Vera's file reads in the current format.
    [Scenario("LaunchSaveRepair")]
    public sealed class LaunchSaveRepairScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            LaunchSaveSteps.StartClean(driver);
            HandLaidSave laid = LaunchSaveSteps.Profile("Bo", "Vera");
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("~profile"), laid.Profile(), true);
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("Vera"), laid.Character("Vera"), false);
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("Bo"), laid.Character("Bo"), false);
            byte[] changed = File.ReadAllBytes(LaunchSaveSteps.PathOf("Bo.sav"));
            changed[changed.Length / 2] ^= 0x21;
            File.WriteAllBytes(LaunchSaveSteps.PathOf("Bo.sav"), changed);
            string bo = LaunchSaveSteps.Base64("Bo.sav");

            yield return LaunchSaveSteps.BoxUp(driver, MessageId.DamagedCharacter);
            GameApp app = GameApp.Instance;
            driver.Check(MessageBox.Instance.Current.Label.text.Contains("Bo"), "the box names Bo: " + MessageBox.Instance.Current.Label.text);
            driver.Check(!app.profile.loaded && !app.SaveAll(), "nothing saved while the box is up");
            driver.Check(app.loadedProfileTag == SaveFormatV2.formatKey && app.profile.saveNames.Contains("Bo"), "format two read, Bo still listed");
            driver.Check(LaunchSaveSteps.KeptAside("Bo.sav") == 1 && LaunchSaveSteps.KeptAside("Bo.sig") == 1 && LaunchSaveSteps.Base64("Bo.sav") == bo,
                "Bo's pair kept aside and its data in place");

            yield return LaunchSaveSteps.TapBox(driver);
            driver.Check(app.profile.loaded && !CloudSaveManager.characterLoadFailed
                && app.playerData.record.name == LaunchController.DemoCharacter && app.profile.saveName == LaunchController.DemoCharacter,
                "the tap lets the launch go on, the demo character in Bo's place");
            driver.Check(string.Join(",", app.profile.saveNames.ToArray()) == "Bo,Vera," + LaunchController.DemoCharacter
                && LaunchSaveSteps.Base64("Bo.sav") == bo, "Bo's name kept and its file left alone: " + string.Join(",", app.profile.saveNames.ToArray()));
            app.profile = new PlayerProfile();
            app.playerData = new PlayerData();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && app.loadedProfileTag == PlayerProfile.currentFormatTag && app.LoadCharacter("Vera")
                && laid.Describe(app.playerData) == laid.Expected("Vera"),
                "the profile and Vera rewritten in the current format: " + laid.Describe(app.playerData));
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
            driver.Check(app.profile.loaded && app.playerData.record.name == LaunchController.DemoCharacter && app.playerData.ProtectedCounter == 1,
                "the tap starts a new profile, the demo character with a new character's skill point: " + app.playerData.ProtectedCounter);
            driver.Check(app.profile.saveNames.Contains("Vera") && app.profile.saveNames.Contains(LaunchController.DemoCharacter),
                "Vera listed again from her file: " + string.Join(",", app.profile.saveNames.ToArray()));
            app.profile = new PlayerProfile();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && app.profile.saveNames.Contains("Vera"), "the new profile saved with her name");
        }
    }
}

namespace TarneGame
{
    // A folder of the game's own format whose second character, Kai, has a sound pair and record
    // but a body cut short after it: the launch's check and the character menu's row read him,
    // and only the whole load at Play fails. Box 58 asks; the tap moves his pair byte for byte to
    // the damaged-file folder and empties his slot; Vera's file is untouched and her Play starts her.
    [Scenario("CharacterSetAside")]
    public sealed class CharacterSetAsideScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            LaunchSaveSteps.StartClean(driver);
            LayFolder();
            string kai = LaunchSaveSteps.Base64("Kai.sav"), vera = LaunchSaveSteps.Base64("Vera.sav");

            yield return driver.WaitFor(() => LaunchController.savesReady, 12, "the launch's save check");
            GameApp app = GameApp.Instance;
            driver.Check(app.playerData.record.name == "Vera" && LaunchSaveSteps.KeptAside("Kai.sav") == 0 && !CloudSaveManager.characterLoadFailed,
                         "the check passes Kai and loads Vera");
            yield return TitleScenarioSteps.WaitForCover(driver);
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 460f)));
            TitleMenu title = TitleScenarioSteps.Title();
            yield return driver.WaitFor(() => TitleScenarioSteps.MenuAtRest(title) && MessageBox.Instance != null && MessageBox.Instance.Exists(),
                10, "the menu at rest under the welcome box");
            yield return LaunchSaveSteps.TapBox(driver);
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 270f)));
            yield return CharacterScenarioSteps.Menu(driver);
            CharacterSelectScreen selection = CharacterScenarioSteps.Layout.selection;
            CharacterSlotList list = CharacterSlotList.Instance;
            yield return driver.WaitFor(() => list.GetSlot(1).IsUsed() && list.GetSlot(1).GetName() == "Kai", 5, "Kai's row in slot 1");

            yield return driver.WaitFor(() => !selection.Busy, 5, "the menu at rest");
            yield return Tap(driver, selection.SlotButtons[1], "Kai's slot");
            yield return driver.WaitFor(() => selection.SelectedIndex == 1, 5, "Kai selected");
            yield return Tap(driver, selection.PlayButton, "Play");
            yield return LaunchSaveSteps.BoxUp(driver, MessageId.StartGameFailed);
            driver.Check(app.MainController.Current == 18 && LaunchSaveSteps.Base64("Kai.sav") == kai && LaunchSaveSteps.KeptAside("Kai.sav") == 1,
                         "no game started; Kai's pair copied aside and still in place");

            yield return LaunchSaveSteps.TapBox(driver);
            yield return driver.WaitFor(() => !list.GetSlot(1).IsUsed(), 5, "Kai's slot emptied");
            driver.Check(!File.Exists(LaunchSaveSteps.PathOf("Kai.sav")) && !File.Exists(LaunchSaveSteps.PathOf("Kai.sig"))
                         && LaunchSaveSteps.KeptAside("Kai.sav") == 1 && LaunchSaveSteps.KeptAside("Kai.sig") == 1 && KeptBytes("Kai.sav") == kai,
                         "his pair moved to the damaged-file folder, once and byte for byte");
            driver.Check(!app.profile.saveNames.Contains("Kai") && app.profile.saveNames.Contains("Vera") && LaunchSaveSteps.Base64("Vera.sav") == vera,
                         "his name gone from the profile, Vera's file untouched: " + string.Join(",", app.profile.saveNames.ToArray()));
            app.profile = new PlayerProfile();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && !app.profile.saveNames.Contains("Kai"), "the profile saved without him");
            FlowLog.Write("character select: Kai did not load at Play; box 58 answered, his files kept in the damaged-file folder and his slot empty");

            yield return driver.WaitFor(() => !selection.Busy, 5, "the menu open again");
            yield return Tap(driver, selection.SlotButtons[0], "Vera's slot");
            yield return driver.WaitFor(() => selection.SelectedIndex == 0, 5, "Vera selected");
            yield return Tap(driver, selection.PlayButton, "Play");
            yield return driver.WaitFor(() => FlowLog.Contains("starting Vera"), 9, "Vera's game started");
            driver.Check(app.playerData.record.name == "Vera" && app.profile.saveName == "Vera", "Vera's game, nothing of Kai's load left in it: "
                         + app.playerData.record.name + " as " + app.profile.saveName);
        }

        static IEnumerator Tap(ScenarioDriver driver, GameObject control, string what)
        {
            Vector2 at = Vector2.zero;
            yield return driver.WaitFor(() => control != null && TarneGame.Bot.BotScreen.CentreOf(control, out at), 5, what + " on screen");
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(at));
        }

        static string KeptBytes(string file)
        {
            string[] kept = Directory.GetFiles(LaunchSaveSteps.PathOf("Damaged"), file, SearchOption.AllDirectories);
            return kept.Length == 1 ? System.Convert.ToBase64String(File.ReadAllBytes(kept[0])) : "";
        }

        // Vera whole; Kai's body ends a few bytes past his record, with a digest of what is there.
        static void LayFolder()
        {
            GameApp app = GameApp.Instance;
            PlayerProfile kept = app.profile;
            PlayerData keptData = app.playerData;
            var format = new SaveFormatV4();
            var profile = new PlayerProfile();
            profile.ResetDefaults();
            profile.AddSaveName("Vera");
            profile.AddSaveName("Kai");
            profile.saveName = "Vera";
            app.profile = profile;
            foreach (string name in new[] { "Vera", "Kai" })
            {
                var data = new PlayerData();
                app.playerData = data;
                data.record.ResetForNewGame();
                data.record.SetIdentity(name, 4, 0);
                byte[] body = LaunchSaveSteps.Stream(format.WritePlayerData);
                if (name == "Kai")
                {
                    int record;
                    using (var reader = new BinaryReader(new MemoryStream(body)))
                    {
                        format.ReadCharacterRecord(reader);
                        record = (int)reader.BaseStream.Position;
                    }
                    System.Array.Resize(ref body, record + 4);
                }
                HandLaidSave.WritePair(LaunchSaveSteps.PathOf(name), body, false);
            }
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("~profile"), LaunchSaveSteps.Stream(w => { w.Write(SaveFormatV4.formatKey); format.WriteProfile(w); }), true);
            app.profile = kept;
            app.playerData = keptData;
        }
    }
}

namespace TarneGame
{
    // The launch upgrades a save folder of an older format with nothing to ask, and the title
    // takes the player's tap on its cover.
    static class LaunchUpgradeSteps
    {
        public static IEnumerator UpgradedToTheTitle(ScenarioDriver driver, string tag, System.Func<bool> vera, string what)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 12, "the launch's save check");
            GameApp app = GameApp.Instance;
            driver.Check(app.loadedProfileTag == tag && app.profile.loaded && app.playerData.record.name == "Vera" && vera(),
                "format " + tag + " read, Vera played: " + what);
            yield return TitleScenarioSteps.WaitForCover(driver);
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 460f)));
            yield return driver.WaitFor(() => TitleMenu.menuOpened, 5, "the tap on the title's cover");
            PlayerProfile played = app.profile;
            app.profile = new PlayerProfile();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && app.loadedProfileTag == PlayerProfile.currentFormatTag,
                "the files rewritten in the current format");
            app.profile = played;
        }
    }

    // A folder of the first format as another build laid it out: no stat list, an achievements
    // block more than the game's achievements (it costs them alone), and a name whose files are
    // gone. The title's Play opens the character menu, whose list drops that name.
    [Scenario("LaunchFormatOne")]
    public sealed class LaunchFormatOneScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            LaunchSaveSteps.StartClean(driver);
            HandLaidSave laid = LaunchSaveSteps.Profile("Vera", "Ghost");
            laid.tag = SaveFormatV1.formatKey;
            laid.achievementCount = 5000;
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("~profile"), laid.Profile(), true);
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("Vera"), laid.Character("Vera"), false);
            string described = null;
            yield return LaunchUpgradeSteps.UpgradedToTheTitle(driver, SaveFormatV1.formatKey,
                () => (described = laid.Describe(GameApp.Instance.playerData)) == laid.Expected("Vera"), "every value");
            driver.Check(described == laid.Expected("Vera"), described);
            driver.Check(GameApp.Instance.profile.saveNames.Contains("Ghost"), "the name without files listed until the character list reads");
            TitleMenu title = TitleScenarioSteps.Title();
            yield return driver.WaitFor(() => TitleScenarioSteps.MenuAtRest(title) && MessageBox.Instance != null && MessageBox.Instance.Exists(),
                10, "the menu at rest under the welcome box");
            yield return LaunchSaveSteps.TapBox(driver);
            yield return driver.StartCoroutine(TarneGame.Bot.BotGestures.Tap(TarneGame.Bot.BotInput.Canvas(480f, 270f)));
            yield return driver.WaitFor(() => CharacterMenu.Instance != null && GameApp.Instance.MainController.Current == 18, 12,
                "the tap on Play: the character menu");
            driver.Check(!GameApp.Instance.profile.saveNames.Contains("Ghost") && GameApp.Instance.profile.saveNames.Contains("Vera"),
                "the list dropped the name without files: " + string.Join(",", GameApp.Instance.profile.saveNames.ToArray()));
        }
    }

    // A folder the game wrote in its own third format: item ids, the skill tree, the equipment's
    // two ints alone.
    [Scenario("LaunchFormatThree")]
    public sealed class LaunchFormatThreeScenario : Scenario
    {
        const int kGold = 2468;
        const int kItemId = 61;

        public override IEnumerator Run(ScenarioDriver driver)
        {
            LaunchSaveSteps.StartClean(driver);
            GameApp app = GameApp.Instance;
            PlayerProfile kept = app.profile;
            PlayerData keptData = app.playerData;
            var data = new PlayerData();
            app.playerData = data;
            data.record.ResetForNewGame();
            data.record.SetIdentity("Vera", 4, 0);
            data.record.SetGold(kGold);
            data.skillTree.AvailablePoints = 2;
            data.itemBag.places[0] = new SlotEntry(kItemId, new ItemData { kind = 1 });
            data.itemBag.occupied[0] = true;
            var profile = new PlayerProfile();
            profile.ResetDefaults();
            profile.AddSaveName("Vera");
            profile.saveName = "Vera";
            app.profile = profile;
            var format = new SaveFormatV3();
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("Vera"), LaunchSaveSteps.Stream(format.WritePlayerData), false);
            HandLaidSave.WritePair(LaunchSaveSteps.PathOf("~profile"), LaunchSaveSteps.Stream(w => { w.Write(SaveFormatV3.formatKey); format.WriteProfile(w); }), true);
            app.profile = kept;
            app.playerData = keptData;
            yield return LaunchUpgradeSteps.UpgradedToTheTitle(driver, SaveFormatV3.formatKey, () =>
            {
                PlayerData read = GameApp.Instance.playerData;
                return read.record.GetGold() == kGold && read.skillTree.AvailablePoints == 2 && read.itemBag.places[0] != null
                    && read.itemBag.places[0].itemId == kItemId;
            }, "gold, tree and the place's item id");
        }
    }
}
