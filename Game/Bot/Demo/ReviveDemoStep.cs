using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The revive leg (setting demo.revive 1): from the World hub the hero walks through the Arena
    // portal (ReviveArenaWalk), so that its battle runs as the portal's match. There the HUD's retry
    // button asks its question and its yes lets the wave spawn again; then she stands and does not
    // fight back. The chargers fell her and the battle is lost;
    // the lost battle's pop-up's Again starts it anew, which brings her back on her feet first, in
    // the reloaded Arena. Each step is told ("revive: ...").
    public sealed class ReviveDemoStep : MonoBehaviour
    {
        const int kFinger = 0;
        // Frames a box or the pop-up is up before the tap, as a player's eye takes it in.
        const int kLookFrames = 30;
        // Game seconds after the Arena is ready before the retry button is tapped.
        const float kSettleSeconds = 2f;

        enum Phase { Arriving, Asking, Standing, Again, Done }

        public bool carrier;
        Phase phase = Phase.Arriving;
        bool tapping;
        float readyAt = -1f;
        // The battle that was lost: the one after Again comes with the reloaded Arena.
        BattleWaveManager lost;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoRevive, "0") == "1"; }
        }

        // Set once the hero is in the Arena: the hub's walk does not start again.
        public static bool Arrived;

        void Start()
        {
            if (carrier)
                return;
            if (Enabled)
            {
                var go = new GameObject("ReviveDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<ReviveDemoStep>().carrier = true;
            }
            enabled = false;
        }

        static LocalHero Hero
        {
            get { return GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer; }
        }

        void Update()
        {
            if (!carrier || tapping || phase == Phase.Done)
                return;
            LocalHero hero = Hero;
            BattleWaveManager waves = BattleWaveManager.Instance;
            if (Application.loadedLevelName != GameLiterals.LevelKinds.Kind3 || !WorldSceneController.IsReady || hero == null ||
                hero.gameObject == null || waves == null)
                return;
            Arrived = true;
            switch (phase)
            {
                case Phase.Arriving:
                    if (readyAt < 0f)
                    {
                        readyAt = Time.time;
                        FlowLog.Write("revive: in the " + GameLiterals.LevelKinds.Kind3 + " by its portal, the battle " +
                                      (GameApp.Instance.netSession.IsMatchActive() ? "the portal's match" : "no match"));
                    }
                    if (Time.time - readyAt > kSettleSeconds)
                    {
                        phase = Phase.Asking;
                        StartCoroutine(Retry());
                    }
                    break;
                case Phase.Standing:
                    if (WaveRewardPopup.Shown != null)
                    {
                        lost = waves;
                        phase = Phase.Again;
                        StartCoroutine(PlayAgain(hero));
                    }
                    break;
                case Phase.Again:
                    if (waves != lost && hero.state != Player.DeadState && hero.Health > 0)
                    {
                        FlowLog.Write("revive: the battle anew in the reloaded " + GameLiterals.LevelKinds.Kind3 + ", the hero on her feet with " +
                                      hero.Health + " of " + hero.maxHealth + " health");
                        phase = Phase.Done;
                        enabled = false;
                    }
                    break;
            }
        }

        IEnumerator Retry()
        {
            tapping = true;
            GameHudRoot root = GameHudRoot.Instance;
            Vector2 retry;
            if (root == null || root.ControlPanel == null || !BotScreen.CentreOf(root.ControlPanel.Button9, out retry))
            {
                Fail("no retry button on the HUD");
                yield break;
            }
            FlowLog.Write("revive: the HUD's retry tapped");
            IEnumerator tap = BotGestures.Tap(kFinger, retry);
            while (tap.MoveNext())
                yield return tap.Current;
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            GameObject yes = panel == null || !panel.gameObject.activeInHierarchy ? null : DefeatDemoStep.ButtonOf(panel, 0);
            Vector2 at;
            if (yes == null || !BotScreen.CentreOf(yes, out at))
            {
                Fail("no question with a yes after the retry's tap");
                yield break;
            }
            FlowLog.Write("revive: the retry question (" + panel.MessageId + ") answered yes; she stands and does not fight back");
            tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            phase = Phase.Standing;
            tapping = false;
        }

        IEnumerator PlayAgain(LocalHero hero)
        {
            tapping = true;
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            WaveRewardPopup popup = WaveRewardPopup.Shown == null ? null : WaveRewardPopup.Shown.GetComponent<WaveRewardPopup>();
            Vector2 at;
            if (popup == null || !BotScreen.CentreOf(popup.againButton, out at))
            {
                Fail("no Again on the lost battle's pop-up");
                yield break;
            }
            FlowLog.Write("revive: the battle lost with the hero at " + hero.Health + " health; the pop-up's Again tapped");
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            tapping = false;
        }

        void Fail(string why)
        {
            FlowLog.Write("revive: failed: " + why);
            phase = Phase.Done;
            tapping = false;
            enabled = false;
        }
    }
}
