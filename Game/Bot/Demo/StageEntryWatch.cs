using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The stage leg's level entry: the stage launched from the map leaves the hub through the exit
    // fade, and its level is entered through the entry transition. This watch only reads: it logs
    // the loading tip's panel and its fade in, photographs the tip (Stage-entry.png), and once the
    // fade is over walks the hero a few steps on the stick, the hold on her legs given back.
    public sealed class StageEntryWatch : MonoBehaviour
    {
        const string kLog = "stage: ";
        public const string EntryShot = "Stage-entry.png";
        // Seconds the tip, the ready clip and the fade may take together on a loaded machine.
        const float kMostSeconds = 30f;
        const float kWalkSeconds = 1.5f;

        bool mWatched;
        StickWalk mThumbs;

        void Start()
        {
            if (!StageDemoStep.Enabled)
                enabled = false;
        }

        void Update()
        {
            if (mWatched || !StageDemoStep.Launched || Application.loadedLevelName != StageDemoStep.Stage)
                return;
            PanelSwitcher switcher = PanelSwitcher.Live;
            if (switcher == null || switcher.entry == null || !switcher.entry.gameObject.activeInHierarchy)
                return;
            mWatched = true;
            StartCoroutine(Watch(switcher.entry));
        }

        IEnumerator Watch(EntryTransition entry)
        {
            LoadingTipPanel tips = entry.tipPanel;
            float end = Time.realtimeSinceStartup + kMostSeconds;
            while (tips != null && tips.gameObject.activeInHierarchy && tips.tipLabel != null && tips.tipLabel.text.Length == 0
                   && Time.realtimeSinceStartup < end)
                yield return null;
            FlowLog.Write(kLog + "entering " + Application.loadedLevelName + " behind the loading tip \""
                          + (tips != null && tips.tipLabel != null ? tips.tipLabel.text : "") + "\"");
            for (int i = 0; i < 10; ++i)
                yield return null;
            Application.CaptureScreenshot(EntryShot);
            while (entry != null && entry.gameObject.activeSelf && Time.realtimeSinceStartup < end)
                yield return null;
            if (entry != null && entry.gameObject.activeSelf)
            {
                FlowLog.Write(kLog + "failed: the entry transition still runs after " + kMostSeconds + " s");
                yield break;
            }
            LocalHero hero = GameApp.Instance.worldState != null ? GameApp.Instance.worldState.LocalPlayer : null;
            if (hero == null || hero.controller == null)
            {
                FlowLog.Write(kLog + "failed: no hero in " + Application.loadedLevelName + " after the entry");
                yield break;
            }
            Camera main = Camera.main;
            FlowLog.Write(kLog + "the entry faded in: the field of view back at " + (main != null ? main.fieldOfView.ToString("0") : "?")
                          + ", her legs " + (hero.controller.MovementLocked ? "still held" : "free"));
            Vector3 from = hero.Position;
            Vector3 ahead = main != null ? StickWalk.Flat(main.transform.forward).normalized : Vector3.forward;
            mThumbs = gameObject.AddComponent<StickWalk>();
            mThumbs.WalkTo(from + ahead * 4f, 0.5f);
            float stop = Time.time + kWalkSeconds;
            while (Time.time < stop && mThumbs.Walking)
                yield return null;
            mThumbs.LetGo();
            FlowLog.Write(kLog + "a few steps on the stick after the entry: " + StickWalk.Flat(hero.Position - from).magnitude.ToString("0.0") + " m");
        }
    }
}
