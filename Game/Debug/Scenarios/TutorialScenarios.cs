using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;
using TarneEngine;
using Step = TarneGame.TutorialManager.TutorialType;

namespace TarneGame
{
    // The profile the other scenarios start from: every step of the tutorial done, written by the
    // game's own save, with no character in it, so that each run still makes its new demo
    // character as a first launch does.
    [Scenario("TutorialDoneProfile")]
    public sealed class TutorialDoneProfileScenario : Scenario
    {
        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            GameApp app = GameApp.Instance;
            for (int i = 0; i < TutorialManager.kStepCount; ++i)
                TutorialManager.Instance.MarkStepDone((Step)i);
            string character = app.profile.saveName;
            app.profile.saveNames.Clear();
            app.profile.saveName = "";
            driver.Check(app.SaveAll(), "the profile saved");
            string folder = app.GetSaveFolder();
            foreach (string suffix in new[] { GameApp.DataSuffix, GameApp.DigestSuffix })
                File.Delete(Path.Combine(folder, GameApp.FileNameFor(character) + suffix));
            app.profile = new PlayerProfile();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode && TutorialManager.Instance.IsFirstGroupDone() &&
                         TutorialManager.Instance.IsFifthGroupDone() && app.profile.saveNames.Count == 0,
                         "the profile reads back with the tutorial done and no character");
        }
    }

    // The tutorial's flags through the profile's save: steps 0-5, 9 and 10 done are saved and read
    // back, the unfinished first group starting again; then the profile is written once more with
    // its tutorial block cut to a count of -1, and reads with one logged error, the flags as they
    // were and the rest of the profile as saved.
    [Scenario("TutorialSaved")]
    public sealed class TutorialSavedScenario : Scenario
    {
        const string kProfileFile = "~profile";
        const int kBalance = 321;

        static string Flags()
        {
            var text = new StringBuilder();
            foreach (bool done in TutorialManager.Instance.stepDone)
                text.Append(done ? '1' : '0');
            return text.ToString();
        }

        static void Set(params Step[] steps)
        {
            System.Array.Clear(TutorialManager.Instance.stepDone, 0, TutorialManager.kStepCount);
            foreach (Step step in steps)
                TutorialManager.Instance.MarkStepDone(step);
        }

        public override IEnumerator Run(ScenarioDriver driver)
        {
            yield return driver.WaitFor(() => LaunchController.savesReady, 9, "the launch's save check");
            GameApp app = GameApp.Instance;
            driver.Check(app.profile.loaded, "a profile to save");
            Set(Step.Move, Step.Look, Step.PressControl, Step.CloseScreen, Step.HoldButton, Step.WeaponSlot, Step.OpenScreen, Step.RewardPages);
            const string saved = "11111100011000000";
            driver.Check(Flags() == saved, "steps 0-5, 9 and 10 done: " + Flags());
            app.profile.SetValue(kBalance);
            driver.Check(app.SaveAll(), "saved");
            byte[] plain = Plain(app);
            List<string> names = new List<string>(app.profile.saveNames);

            Set();
            app.profile = new PlayerProfile();
            driver.Check(app.LoadProfile() == GameApp.LoadedCode, "the profile read back");
            const string restored = "00000000011000000";
            driver.Check(Flags() == restored, "the part first group starts again, 9 and 10 stay: " + Flags());
            FlowLog.Write("tutorial: saved and read back, " + Flags());

            // The saved file with its block cut to a count and no flags, written by the game's writer.
            string folder = app.GetSaveFolder();
            byte[] stored = File.ReadAllBytes(Path.Combine(folder, kProfileFile + GameApp.DataSuffix));
            int at = plain.Length == stored.Length ? FindBlock(plain, saved) : -1;
            driver.Check(at > 0, "the tutorial block found in the saved profile");
            var damaged = new List<byte>();
            for (int i = 0; i < at; ++i)
                damaged.Add(plain[i]);
            damaged.AddRange(System.BitConverter.GetBytes(-1));
            for (int i = at + 4 + TutorialManager.kStepCount; i < plain.Length; ++i)
                damaged.Add(plain[i]);
            driver.Check(app.WriteProfileData(Path.Combine(folder, kProfileFile), Mix(stored, plain, damaged.ToArray())), "the damaged profile written");

            TutorialManager.Instance.MarkStepDone(Step.ItemShop16);
            string before = Flags();
            var errors = new List<string>();
            Application.RegisterLogCallback((text, trace, type) =>
            {
                if (type == LogType.Error)
                    errors.Add(text);
            });
            app.profile = new PlayerProfile();
            int code = app.LoadProfile();
            Application.RegisterLogCallback(null);
            driver.Check(code == GameApp.LoadedCode, "the profile still loads: code " + code);
            driver.Check(errors.Count == 1 && errors[0].Contains("tutorial"), "one logged error: " + string.Join(" | ", errors.ToArray()));
            driver.Check(Flags() == before, "the flags unchanged: " + Flags());
            driver.Check(app.profile.GetValue() == kBalance && string.Join(",", app.profile.saveNames.ToArray()) == string.Join(",", names.ToArray()),
                         "the rest of the profile as saved: balance " + app.profile.GetValue());
            FlowLog.Write("tutorial: a damaged block read, nothing else lost");
        }

        // The profile as the last save wrote it, before its body was mixed: written again with
        // the same save count.
        static byte[] Plain(GameApp app)
        {
            using (var stream = new MemoryStream())
            using (var writer = new BinaryWriter(stream))
            {
                app.profile.saveCount -= 1;
                app.profile.WriteProfile(writer);
                writer.Flush();
                return stream.ToArray();
            }
        }

        // Another body mixed as the stored file's: the stored bytes against the plain ones give
        // the mixing of every position.
        static byte[] Mix(byte[] stored, byte[] plain, byte[] body)
        {
            var mixed = new byte[body.Length];
            for (int i = 0; i < body.Length; ++i)
                mixed[i] = (byte)(body[i] ^ stored[i] ^ plain[i]);
            return mixed;
        }

        // The offset of the saved count 17 followed by the flags as saved; -1 when not there.
        static int FindBlock(byte[] plain, string flags)
        {
            byte[] count = System.BitConverter.GetBytes(TutorialManager.kStepCount);
            for (int at = 0; at + 4 + flags.Length <= plain.Length; ++at)
            {
                bool match = true;
                for (int i = 0; i < 4 && match; ++i)
                    match = plain[at + i] == count[i];
                for (int i = 0; i < flags.Length && match; ++i)
                    match = plain[at + 4 + i] == (flags[i] == '1' ? 1 : 0);
                if (match)
                    return at;
            }
            return -1;
        }
    }
}
