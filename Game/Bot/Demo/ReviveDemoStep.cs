using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The revive leg (setting demo.revive 1): from the World hub the hero walks through the Arena
    // portal (ReviveArenaWalk), so that its battle runs as the portal's match. There the HUD's retry
    // button asks its question and its yes lets the wave spawn again; then she stands and does not
    // fight back. The chargers fell her and the battle is lost;
    // the lost battle's pop-up's Again starts it anew, which brings her back on her feet first, in
    // the reloaded Arena. There she taps the retry again within its refresh time: each paid retry
    // is said yes to until her Mithril falls short of its price, and that notice's OK opens the
    // shop over the paused battle (Revive-shop.png), whose X lets it run on. Each step is told
    // ("revive: ...").
    public sealed class ReviveDemoStep : MonoBehaviour
    {
        const int kFinger = 0;
        // Frames a box or the pop-up is up before the tap, as a player's eye takes it in.
        const int kLookFrames = 30;
        // Game seconds after the Arena is ready before the retry button is tapped.
        const float kSettleSeconds = 2f;
        // Paid retries tried at most before her balance is short of one (the demo's Aria has 10).
        const int kPaidRetries = 4;
        const int kOpenFrames = 300;
        public const string ShopShot = "Revive-shop.png";

        enum Phase { Arriving, Asking, Standing, Again, Paying, Done }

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
                        phase = Phase.Paying;
                        StartCoroutine(RetryUntilShort());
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

        static MessageBoxPanel ShownBox()
        {
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            return panel != null && panel.gameObject.activeInHierarchy ? panel : null;
        }

        IEnumerator TapAndLook(GameObject control, string what)
        {
            Vector2 at;
            if (control == null || !BotScreen.CentreOf(control, out at))
            {
                Fail(what + " is not on the screen");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
        }

        // The retry tapped again while its refresh runs: a paid question each time, said yes to
        // while her Mithril pays for it; once it does not, the notice's OK leads to the shop, which
        // holds the battle still until its X.
        IEnumerator RetryUntilShort()
        {
            tapping = true;
            GameHudRoot root = GameHudRoot.Instance;
            GameObject button = root == null || root.ControlPanel == null ? null : root.ControlPanel.Button9;
            for (int i = 0; i < kPaidRetries && phase == Phase.Paying; ++i)
            {
                int mithril = GameApp.Instance.profile.GetValue();
                yield return StartCoroutine(TapAndLook(button, "the HUD's retry"));
                MessageBoxPanel panel = ShownBox();
                if (phase != Phase.Paying)
                    yield break;
                if (panel == null || panel.MessageId != MessageId.RetryPaid)
                {
                    Fail("the retry within its refresh asked " + (panel == null ? "nothing" : panel.MessageId.ToString()) + ", not the paid question");
                    yield break;
                }
                yield return StartCoroutine(TapAndLook(DefeatDemoStep.ButtonOf(panel, 0), "the paid question's yes"));
                if (phase != Phase.Paying)
                    yield break;
                panel = ShownBox();
                if (panel == null)
                {
                    FlowLog.Write("revive: the paid retry said yes to with " + mithril + " Mithril; " + GameApp.Instance.profile.GetValue() + " left");
                    continue;
                }
                if (panel.MessageId != MessageId.NotEnoughPremium)
                {
                    Fail("the paid retry's yes showed " + panel.MessageId);
                    yield break;
                }
                FlowLog.Write("revive: the paid retry said yes to with " + mithril + " Mithril, short of its " + RetryPrompt.Price + ": the notice's OK tapped");
                yield return StartCoroutine(TapAndLook(DefeatDemoStep.ButtonOf(panel, 0), "the notice's OK"));
                for (int f = 0; f < kOpenFrames && ShopPanel.OpenPanel == null; ++f)
                    yield return null;
                ShopPanel shop = ShopPanel.OpenPanel == null ? null : ShopPanel.OpenPanel.GetComponentInChildren<ShopPanel>();
                if (shop == null)
                {
                    Fail("the notice's OK opened no shop");
                    yield break;
                }
                for (int f = 0; f < kLookFrames; ++f)
                    yield return null;
                Application.CaptureScreenshot(ShopShot);
                FlowLog.Write("revive: the shop over the battle at tab " + shop.CurrentTab + ", the battle " + (Time.timeScale == 0f ? "paused" : "running")
                              + " (" + ShopShot + ")");
                yield return StartCoroutine(TapAndLook(shop.CloseButton, "the shop's X"));
                for (int f = 0; f < kOpenFrames && ShopPanel.OpenPanel != null; ++f)
                    yield return null;
                FlowLog.Write("revive: the shop " + (ShopPanel.OpenPanel == null ? "closed" : "still open") + ", the battle "
                              + (Time.timeScale == 0f ? "paused" : "running on"));
                phase = Phase.Done;
                enabled = false;
                tapping = false;
                yield break;
            }
            if (phase == Phase.Paying)
                Fail(kPaidRetries + " paid retries and her Mithril never fell short");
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
