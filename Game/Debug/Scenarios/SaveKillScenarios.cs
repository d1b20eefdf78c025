using System;
using System.Collections;
using System.Globalization;
using System.IO;
using TarneEngine;

namespace TarneGame
{
    // What save N holds: the profile's balance, the demo character's gold and points, and an NPC
    // state whose length changes with N so that the files change size from one save to the next.
    static class SaveKillData
    {
        const string kNpc = "WorldNpc";

        public static void Apply(GameApp app, int n)
        {
            PlayerData data = app.playerData;
            data.SetGold(n);
            data.points = n;
            data.SetNpcState(kNpc, NpcState(n));
            app.profile.SetValue(n);
        }

        static string NpcState(int n)
        {
            return "n" + n.ToString(CultureInfo.InvariantCulture) + new string('x', n % 17);
        }

        // The save number the character holds, or -1 when its fields are not of one save.
        public static int CharacterSave(GameApp app)
        {
            PlayerData data = app.playerData;
            int n = data.GetGold();
            return data.points == n && data.GetNpcState(kNpc) == NpcState(n) ? n : -1;
        }

        public static string Describe(GameApp app)
        {
            PlayerData data = app.playerData;
            return "balance " + app.profile.GetValue() + ", gold " + data.GetGold() + ", points " + data.points + ", npc "
                + data.GetNpcState(kNpc);
        }
    }

    // Changes the demo character and saves everything every frame, printing "saved N" once save N
    // is complete, until the harness kills the process. N goes on from the saves already there.
    [Scenario("SaveStress")]
    public sealed class SaveStressScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return SaveScenarioData.Booted(driver);
            GameApp app = GameApp.Instance;
            driver.Check(app.profile.loaded && app.playerData.record.name == LaunchController.DemoCharacter, "the demo character loaded");
            int n = Math.Max(app.profile.GetValue(), app.playerData.GetGold());
            while (true)
            {
                ++n;
                SaveKillData.Apply(app, n);
                driver.Check(app.SaveAll(), "save " + n + " written");
                TarneLogWriter.WriteStringToTarneLog("saved " + n.ToString(CultureInfo.InvariantCulture) + "\n");
                yield return null;
            }
        }
    }

    // After a kill during SaveStress, whose last printed save TARNE_SAVE_LAST names: the launch
    // loads the profile and the character as saved by save N or N + 1, asks nothing and sets
    // nothing aside.
    [Scenario("SaveCheck")]
    public sealed class SaveCheckScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            int last;
            driver.Check(int.TryParse(Environment.GetEnvironmentVariable("TARNE_SAVE_LAST"), NumberStyles.None, CultureInfo.InvariantCulture, out last),
                "TARNE_SAVE_LAST names the last save printed");
            yield return SaveScenarioData.Booted(driver);
            // A damaged-save box would be up by now, and the launch's own saves done.
            for (int i = 0; i < 5; ++i)
                yield return null;
            GameApp app = GameApp.Instance;
            driver.Check(FlowLog.Contains("save check: " + GameApp.LoadedCode) && app.profile.loaded, "the profile loaded");
            driver.Check(MessageBox.Instance == null || MessageBox.Instance.Current == null, "no message box");
            driver.Check(!CloudSaveManager.saveDamaged && !CloudSaveManager.characterLoadFailed, "nothing flagged damaged");
            driver.Check(!Directory.Exists(Path.Combine(app.GetSaveFolder(), "Damaged")), "nothing set aside");
            driver.Check(app.playerData.record.name == LaunchController.DemoCharacter && !FlowLog.Contains("saves: no main character, the demo character"),
                "the demo character loaded");
            int profileSave = app.profile.GetValue();
            int characterSave = SaveKillData.CharacterSave(app);
            driver.Check((profileSave == last || profileSave == last + 1) && (characterSave == last || characterSave == last + 1),
                "the content of save " + last + " or " + (last + 1) + ": " + SaveKillData.Describe(app));
            // The profile goes first: its character is never the later of the two.
            driver.Check(characterSave <= profileSave, "the character no later than the profile: " + SaveKillData.Describe(app));
        }
    }
}
