using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The waves leg's second visit to the Arena (setting demo.giveup 1): the first battle won, the
    // hub's walk (ArenaReturnWalk) brings the hero back through the Arena portal. There the move
    // stick walks her into the battle's prompt while its countdown runs, and a tap on the prompt's
    // yes gives the battle up: she is in the failed state (GivenUpShot). The first time a tap on the
    // pop-up's Again starts the battle anew in a reloaded Arena, where she gives it up once more;
    // then a tap on the screens' close-all X over it closes it as its OK does, which leaves the
    // battle for the World, and the leg ends. Each step is told ("battle: ...").
    public sealed class GiveUpDemoStep : MonoBehaviour
    {
        public const string GivenUpShot = "ArenaWaves-givenup.png";
        const string kPrompt = "BattlePrompt";
        const int kFinger = 0;
        // Frames a box or the pop-up is up before the tap, as a player's eye takes it in.
        const int kLookFrames = 30;
        // Metres from the prompt's place at which the walk ends: inside its 2 m reach.
        const float kPromptReach = 1f;

        // While true the fighter stands aside: the second visit's walk and taps are this step's.
        public static bool Playing;
        // Set once the second battle is given up; the hub's walk does not start again.
        public static bool GaveUp;

        public bool carrier;
        StickWalk thumbs;
        bool walking;
        bool tapping;
        bool answered;
        bool failedTold;
        // Game seconds from the yes's tap within which the battle must be given up.
        const float kGiveUpSeconds = 10f;
        float answeredAt;
        bool popupClosed;
        bool backInTheWorld;
        // The first given-up battle is played again; the second is left.
        bool playedAgain;
        // The manager of the battle played again: the new one comes with the reloaded Arena.
        BattleWaveManager restarted;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoGiveUp, "0") == "1"; }
        }

        void Start()
        {
            if (carrier)
                return;
            if (Enabled)
            {
                var go = new GameObject("GiveUpDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<GiveUpDemoStep>().carrier = true;
                go.AddComponent<StickWalk>();
            }
            enabled = false;
        }

        void Update()
        {
            if (!carrier || tapping)
                return;
            if (popupClosed)
            {
                if (Application.loadedLevelName == GameLiterals.LevelKinds.Kind0 && WorldSceneController.IsReady)
                {
                    FlowLog.Write("battle: back in the " + GameLiterals.LevelKinds.Kind0 + " after giving up, frame " + Time.frameCount);
                    Playing = false;
                    enabled = false;
                    // The leg is over: its frames only bound the battles, whose length the fights decide.
                    Application.Quit();
                }
                return;
            }
            // The first battle's pop-up closes in the Arena: the visit starts once the World has
            // come between.
            if (DemoTour.BattleDone && Application.loadedLevelName == GameLiterals.LevelKinds.Kind0)
                backInTheWorld = true;
            if (!backInTheWorld || GaveUp && WaveRewardPopup.Shown == null || Application.loadedLevelName != GameLiterals.LevelKinds.Kind3
                || !WorldSceneController.IsReady)
                return;
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            BattleWaveManager waves = BattleWaveManager.Instance;
            GameObject prompt = GameObject.Find(kPrompt);
            if (hero == null || hero.gameObject == null || waves == null || prompt == null || waves == restarted)
                return;
            Playing = true;
            if (thumbs == null)
                thumbs = GetComponent<StickWalk>();
            if (hero.state == Player.WaveHoldState && !failedTold)
            {
                // Felled before her yes, the battle is lost without being given up.
                if (!answered)
                {
                    FlowLog.Write("battle: failed: the battle lost before its prompt's yes gave it up");
                    enabled = false;
                    return;
                }
                if (!waves.quitRequested)
                {
                    FlowLog.Write("battle: failed: the battle ended without her yes giving it up");
                    enabled = false;
                    return;
                }
                failedTold = true;
                GaveUp = true;
                FlowLog.Write("battle: given up, the hero in the failed state");
                Application.CaptureScreenshot(GivenUpShot);
                FlowLog.Write("battle: " + GivenUpShot + " shows the battle given up");
                return;
            }
            // The pop-up comes up with the failed state; the shot above is taken first.
            if (WaveRewardPopup.Shown != null)
            {
                StartCoroutine(ClosePopup());
                return;
            }
            if (answered && !failedTold && Time.time - answeredAt > kGiveUpSeconds)
            {
                FlowLog.Write("battle: failed: no failed state " + kGiveUpSeconds + " s after the prompt's yes");
                enabled = false;
                return;
            }
            var zone = prompt.GetComponent<BattlePromptZone>();
            if (!answered && zone != null && zone.PromptOpen)
            {
                thumbs.LetGo();
                StartCoroutine(AnswerYes());
                return;
            }
            if (!walking)
            {
                walking = true;
                FlowLog.Write("battle: back in the " + GameLiterals.LevelKinds.Kind3 + ", walking to the battle's prompt");
                thumbs.WalkTo(new Vector3(prompt.transform.position.x, hero.Position.y, prompt.transform.position.z), kPromptReach);
            }
        }

        // The leg's frames ran out before both battles were given up and left.
        void OnApplicationQuit()
        {
            if (carrier && !popupClosed)
                FlowLog.Write("battle: failed: the leg ended before its battles were given up and left");
        }

        IEnumerator AnswerYes()
        {
            tapping = true;
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            Vector2 at;
            if (!DefeatDemoStep.ShownButtonAt(0, out at))
            {
                FlowLog.Write("battle: failed: no yes on the battle's prompt");
                enabled = false;
                yield break;
            }
            answered = true;
            answeredAt = Time.time;
            FlowLog.Write("battle: the battle's prompt asks; its yes tapped");
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            tapping = false;
        }

        IEnumerator ClosePopup()
        {
            tapping = true;
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            WaveRewardPopup popup = WaveRewardPopup.Shown == null ? null : WaveRewardPopup.Shown.GetComponent<WaveRewardPopup>();
            Vector2 at;
            if (popup == null || !BotScreen.CentreOf(popup.closeButton, out at))
            {
                FlowLog.Write("battle: failed: no button on the lost battle's pop-up");
                enabled = false;
                yield break;
            }
            bool again = !playedAgain;
            if (again && !BotScreen.CentreOf(popup.againButton, out at))
            {
                FlowLog.Write("battle: failed: no Again on the lost battle's pop-up");
                enabled = false;
                yield break;
            }
            // The second time the close-all X the pop-up puts up closes it.
            GameObject cross = CloseAllButton.Instance != null ? CloseAllButton.Instance.Button : null;
            bool byCross = !again && BotScreen.CentreOf(cross, out at);
            if (!again && !byCross)
                BotScreen.CentreOf(popup.closeButton, out at);
            FlowLog.Write("battle: the lost battle's pop-up shows " + WaveRewardPopup.AmountA + " exp, " + WaveRewardPopup.AmountB
                          + " gold; " + (again ? "its Again" : byCross ? "the close-all X over it" : "its OK") + " tapped");
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            if (again)
            {
                // A new battle in a new Arena: the walk, the prompt and the give-up once more.
                playedAgain = true;
                restarted = BattleWaveManager.Instance;
                GaveUp = answered = failedTold = walking = false;
            }
            else
                popupClosed = true;
            tapping = false;
        }
    }
}
