using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The cloud leg on the title (setting demo.cloud 1, with the cloud store on): the cloud holds
    // the copies another device made of the demo's saves, the newest of them the veteran's, not yet
    // downloaded to this one. The title's cover and its welcome give way to the menu, whose Options
    // opens the options; their second page's cloud load reads the saves again (its box answers).
    // The cloud restore, confirmed, finds the newest copy still downloading and fails with nothing
    // changed; once the cloud reports the download, a second restore restores the copy over the
    // local saves and reads them: the character comes back at the copy's level. The options' back
    // returns to the title. Each tap waits for its control to show, and each step is told
    // ("cloud: ...").
    public sealed class CloudDemoStep : MonoBehaviour
    {
        const string kLog = "cloud: ";
        const int kYes = 0;
        // The restore reads the copy and waits for no download here; the query's own wait is a minute.
        const float kAnswerSeconds = 20f;
        public const string RestoredShot = "Cloud-restored.png";

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCloud, "0") == "1"; }
        }

        void Start()
        {
            enabled = Enabled;
            if (enabled)
                StartCoroutine(Run());
        }

        IEnumerator Run()
        {
            TitleMenu title = null;
            float since = Time.realtimeSinceStartup;
            while ((title = (TitleMenu)Object.FindObjectOfType(typeof(TitleMenu))) == null)
            {
                if (Late(since, "the title"))
                    yield break;
                yield return null;
            }
            if (title.startCover != null && title.startCover.activeInHierarchy)
            {
                IEnumerator cover = Press(title.startCover, "the title's cover");
                while (cover.MoveNext())
                    yield return cover.Current;
                IEnumerator welcome = PressBoxButton(MessageId.Message1, kYes, "the title's welcome");
                while (welcome.MoveNext())
                    yield return welcome.Current;
            }
            int levelBefore = RecordLevel();
            IEnumerator open = Press(title.sceneButton19, "the title's Options");
            while (open.MoveNext())
                yield return open.Current;
            OptionsScreen options = null;
            since = Time.realtimeSinceStartup;
            while ((options = (OptionsScreen)Object.FindObjectOfType(typeof(OptionsScreen))) == null)
            {
                if (Late(since, "the options"))
                    yield break;
                yield return null;
            }
            IEnumerator page = Press(options.secondTabButton, "the options' second page");
            while (page.MoveNext())
                yield return page.Current;
            Say("the options' second page shows the cloud's buttons");

            IEnumerator load = Press(options.cloudLoadButton, "the cloud load");
            while (load.MoveNext())
                yield return load.Current;
            IEnumerator loaded = PressBoxButton(MessageId.CloudLoaded, kYes, "the cloud load's answer that the saves were read again");
            while (loaded.MoveNext())
                yield return loaded.Current;
            Say("the cloud load read the saves again: the character at level " + RecordLevel());

            // The copies came from another device: the first restore finds the newest one not
            // downloaded yet, fails and leaves the local saves alone; its download, started by the
            // query, is reported a moment later, and a second restore takes it.
            MessageBoxPanel answer = null;
            IEnumerator first = Restore(options, a => answer = a);
            while (first.MoveNext())
                yield return first.Current;
            if (answer == null)
                yield break;
            if (answer.MessageId != MessageId.CloudRestoreFailed || RecordLevel() != levelBefore)
            {
                Fail("the first restore answered " + answer.MessageId + " with the character at level " + RecordLevel() +
                     ", not that the copy was still downloading");
                yield break;
            }
            Say("the first restore finds the newest copy still downloading: it failed, the character still at level " + levelBefore);
            IEnumerator failed = PressBoxButton(MessageId.CloudRestoreFailed, kYes, "the failed restore's answer");
            while (failed.MoveNext())
                yield return failed.Current;
            since = Time.realtimeSinceStartup;
            int downloaded;
            while ((downloaded = Downloaded()) == 0)
            {
                if (Late(since, "report of the copy's download"))
                    yield break;
                yield return null;
            }
            Say("the cloud reports " + downloaded + " documents downloaded");
            IEnumerator second = Restore(options, a => answer = a);
            while (second.MoveNext())
                yield return second.Current;
            if (answer == null)
                yield break;
            if (answer.MessageId != MessageId.CloudRestored)
            {
                Fail("the second restore answered " + answer.MessageId + ", not that it restored the copy");
                yield break;
            }
            yield return new WaitForEndOfFrame();
            Application.CaptureScreenshot(RestoredShot);
            int levelAfter = RecordLevel();
            Say("the newest cloud copy restored and read (" + RestoredShot + "): the character from level " + levelBefore +
                " to level " + levelAfter);
            if (levelAfter <= levelBefore)
            {
                Fail("the restored character is not the cloud copy's: level " + levelAfter);
                yield break;
            }
            IEnumerator done = PressBoxButton(MessageId.CloudRestored, kYes, "the restore's answer");
            while (done.MoveNext())
                yield return done.Current;
            IEnumerator back = Press(options.backButton, "the options' back");
            while (back.MoveNext())
                yield return back.Current;
            since = Time.realtimeSinceStartup;
            while (Object.FindObjectOfType(typeof(OptionsScreen)) != null)
            {
                if (Late(since, "the return to the title"))
                    yield break;
                yield return null;
            }
            Say("back on the title, the restored saves in place");
        }

        // The cloud restore, its question's yes, and the box it answers with (null, told, when none).
        IEnumerator Restore(OptionsScreen options, System.Action<MessageBoxPanel> answered)
        {
            answered(null);
            IEnumerator restore = Press(options.cloudRestoreButton, "the cloud restore");
            while (restore.MoveNext())
                yield return restore.Current;
            IEnumerator yes = PressBoxButton(MessageId.ConfirmCloudRestore, kYes, "the cloud restore's question");
            while (yes.MoveNext())
                yield return yes.Current;
            float since = Time.realtimeSinceStartup;
            MessageBoxPanel answer;
            while ((answer = RestoreAnswer()) == null)
            {
                if (Time.realtimeSinceStartup - since > kAnswerSeconds)
                {
                    Fail("the restore gave no answer in " + kAnswerSeconds + " s");
                    yield break;
                }
                yield return null;
            }
            answered(answer);
        }

        // The cloud documents the game has heard are downloaded.
        static int Downloaded()
        {
            int n = 0;
            foreach (DownloadState state in CloudSaveManager.Instance.downloadStates.Values)
                if (state == DownloadState.Downloaded)
                    ++n;
            return n;
        }

        // The character the saves hold, as last read; 0 before any.
        static int RecordLevel()
        {
            PlayerData data = GameApp.Instance.playerData;
            return data == null || data.record == null ? 0 : data.record.Level;
        }

        // The box the restore answers with, once one shows.
        static MessageBoxPanel RestoreAnswer()
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(MessageBoxPanel)))
            {
                var panel = (MessageBoxPanel)o;
                switch (panel.MessageId)
                {
                    case MessageId.CloudRestored:
                    case MessageId.CloudRestoreMissing:
                    case MessageId.CloudRestoreFailed:
                    case MessageId.CloudRestoredNeedsReset:
                    case MessageId.CloudNoFiles:
                        if (panel.gameObject.activeInHierarchy)
                            return panel;
                        break;
                }
            }
            return null;
        }

        IEnumerator PressBoxButton(MessageId id, int value, string what)
        {
            float since = Time.realtimeSinceStartup;
            GameObject button;
            while ((button = BoxButton(id, value)) == null)
            {
                if (Late(since, what))
                    yield break;
                yield return null;
            }
            IEnumerator press = Press(button, what);
            while (press.MoveNext())
                yield return press.Current;
        }

        static GameObject BoxButton(MessageId id, int value)
        {
            foreach (Object o in Object.FindObjectsOfType(typeof(MessageBoxButton)))
            {
                var button = (MessageBoxButton)o;
                if (button.Value == value && button.Panel != null && button.Panel.MessageId == id && button.gameObject.activeInHierarchy)
                    return button.gameObject;
            }
            return null;
        }

        // A tap on the control once it shows and has settled, then a few frames for its answer.
        IEnumerator Press(GameObject control, string what)
        {
            IEnumerator press = OnlineTaps.WhenShown(control, Time.realtimeSinceStartup, what);
            while (press.MoveNext())
                yield return press.Current;
            for (int i = 0; i < 10; ++i)
                yield return null;
        }

        bool Late(float since, string what)
        {
            if (Time.realtimeSinceStartup - since <= OnlineTaps.TimeoutSeconds)
                return false;
            Fail("no " + what + " in " + OnlineTaps.TimeoutSeconds + " s");
            return true;
        }

        static void Say(string line)
        {
            FlowLog.Write(kLog + line);
        }

        void Fail(string why)
        {
            FlowLog.Write(kLog + "failed: " + why);
            enabled = false;
        }
    }
}
