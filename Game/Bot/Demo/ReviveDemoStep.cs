using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The revive leg (setting demo.revive 1): from the World hub the hero walks through the Arena
    // portal (ReviveArenaWalk), so that its battle runs as the portal's match. There the HUD's retry
    // button asks its question and its yes spawns the wave again around her; then she stands and does not
    // fight back. The chargers fell her and the battle is lost;
    // the lost battle's pop-up's Again starts it anew, which brings her back on her feet first, in
    // the reloaded Arena. Then paid retries, each leaving for the level the one she is in leads to,
    // until her balance is short and the shop opens over the paused level. Each step is told
    // ("revive: ...").
    public sealed class ReviveDemoStep : MonoBehaviour
    {
        const int kFinger = 0;
        // Frames a box or the pop-up is up before the tap, as a player's eye takes it in.
        const int kLookFrames = 30;
        // Game seconds after the Arena is ready before the retry button is tapped.
        const float kSettleSeconds = 2f;

        enum Phase { Arriving, Asking, Standing, Again, Paid, Done }

        public bool carrier;
        Phase phase = Phase.Arriving;
        bool tapping;
        float readyAt = -1f;
        // The battle that was lost: the one after Again comes with the reloaded Arena.
        BattleWaveManager lost;
        bool waveBack;
        // Metres she may have moved since the wave's first enemy came.
        const float kRingSlack = 2f;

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
                    if (!waveBack && waves.waveEnemies.Count > 0)
                        WaveBack(hero, waves);
                    if (phase == Phase.Standing && WaveRewardPopup.Shown != null)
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
                        phase = Phase.Paid;
                        StartCoroutine(PaidRetries());
                    }
                    break;
            }
        }

        // The retry's wave comes again around her, not at the arena's markers.
        void WaveBack(LocalHero hero, BattleWaveManager waves)
        {
            waveBack = true;
            Enemy first = waves.waveEnemies[0];
            float metres = Vector3.Distance(first.spawnPosition, hero.transform.position);
            if (metres > BattleWaveManager.kHeroRing + kRingSlack)
            {
                Fail("the wave came back " + metres.ToString("0.0") + " m from her, not around her");
                return;
            }
            FlowLog.Write("revive: the wave came back around her, its first enemy " + metres.ToString("0.0") + " m away");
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

        // The battle played anew is no match: each paid retry leaves the level and enters the one it
        // leads to. Paid until the balance is short of the price; then the short notice's OK opens
        // the shop over the paused level, and its X resumes play.
        IEnumerator PaidRetries()
        {
            tapping = true;
            for (int round = 0; round < kPaidRounds; ++round)
            {
                IEnumerator settle = Settled();
                while (settle.MoveNext())
                    yield return settle.Current;
                if (phase == Phase.Done)
                    yield break;
                int balance = GameApp.Instance.profile.GetValue();
                GameHudRoot root = GameHudRoot.Instance;
                Vector2 at;
                if (root == null || root.ControlPanel == null || !BotScreen.CentreOf(root.ControlPanel.Button9, out at))
                {
                    Fail("no retry button on the HUD in " + Application.loadedLevelName);
                    yield break;
                }
                IEnumerator tap = BotGestures.Tap(kFinger, at);
                while (tap.MoveNext())
                    yield return tap.Current;
                for (int i = 0; i < kLookFrames; ++i)
                    yield return null;
                MessageBoxPanel panel = ShownBox();
                if (panel == null || panel.MessageId != MessageId.RetryPaid)
                {
                    Fail("the retry's tap in " + Application.loadedLevelName + " asked no paid question");
                    yield break;
                }
                IEnumerator yes = TapYes(panel);
                while (yes.MoveNext())
                    yield return yes.Current;
                if (phase == Phase.Done)
                    yield break;
                if (balance >= RetryPrompt.Price)
                {
                    FlowLog.Write("revive: the paid retry said yes to in " + Application.loadedLevelName + " with " + balance + " Mithril");
                    settle = Settled();
                    while (settle.MoveNext())
                        yield return settle.Current;
                    if (phase == Phase.Done)
                        yield break;
                    LocalHero hero = Hero;
                    FlowLog.Write("revive: after the paid retry " + Application.loadedLevelName + " plays, the hero on her feet with " + hero.Health
                                  + " health, " + GameApp.Instance.profile.GetValue() + " Mithril left");
                    // The first: the Arena's battle anew left for the level it leads to, once the
                    // level's own fade-in has passed (some seconds dim after the entry ends).
                    if (round == 0)
                    {
                        for (int i = 0; i < kFadeInFrames; ++i)
                            yield return null;
                        Application.CaptureScreenshot(PaidShot);
                    }
                    continue;
                }
                for (int i = 0; i < kLookFrames; ++i)
                    yield return null;
                panel = ShownBox();
                if (panel == null || panel.MessageId != MessageId.NotEnoughPremium)
                {
                    Fail("a paid retry with " + balance + " Mithril brought no short notice");
                    yield break;
                }
                FlowLog.Write("revive: the paid retry with " + balance + " Mithril: the short notice's OK tapped");
                yes = TapYes(panel);
                while (yes.MoveNext())
                    yield return yes.Current;
                IEnumerator shop = ShopWhilePaused();
                while (shop.MoveNext())
                    yield return shop.Current;
                if (phase != Phase.Done)
                {
                    phase = Phase.Done;
                    enabled = false;
                }
                tapping = false;
                yield break;
            }
            Fail("the balance never fell short of a paid retry");
        }

        IEnumerator ShopWhilePaused()
        {
            int frames = 0;
            while (ShopPanel.OpenPanel == null)
            {
                if (++frames > kWaitFrames)
                {
                    Fail("the short notice's OK opened no shop");
                    yield break;
                }
                yield return null;
            }
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            float before = Time.time;
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            if (Time.timeScale != 0f || Time.time != before)
            {
                Fail("the shop opened over a level that plays on");
                yield break;
            }
            Application.CaptureScreenshot(ShopShot);
            FlowLog.Write("revive: the shop open over the paused " + Application.loadedLevelName + " (" + ShopShot + "); its X tapped");
            ShopPanel shop = ShopPanel.OpenPanel.GetComponent<ShopPanel>();
            Vector2 at;
            if (shop == null || !BotScreen.CentreOf(shop.CloseButton, out at))
            {
                Fail("no X on the shop");
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            frames = 0;
            while (ShopPanel.OpenPanel != null || Time.timeScale == 0f)
            {
                if (++frames > kWaitFrames)
                {
                    Fail("the shop's X left the level paused");
                    yield break;
                }
                yield return null;
            }
            before = Time.time;
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
            if (Time.time <= before)
            {
                Fail("the shop's X left the level's clock standing");
                yield break;
            }
            FlowLog.Write("revive: the shop closed, " + Application.loadedLevelName + " plays on, its clock running");
        }

        // The level entered and ready, no fade over it, the hero standing in it.
        IEnumerator Settled()
        {
            int frames = 0;
            while (!WorldSceneController.IsReady || Hero == null || Hero.gameObject == null || Hero.state == Player.DeadState || Hero.Health <= 0
                   || PanelSwitcher.Live == null || Covered())
            {
                if (++frames > kWaitFrames)
                {
                    Fail("no playable level after the paid retry: " + Application.loadedLevelName + (Covered() ? " under its fade" : ""));
                    yield break;
                }
                yield return null;
            }
            for (int i = 0; i < kLookFrames; ++i)
                yield return null;
        }

        // A transition runs, or the scene's fader is not clear yet: a black screen that stays is
        // what the wait's limit tells.
        static bool Covered()
        {
            PanelSwitcher switcher = PanelSwitcher.Live;
            if (switcher != null && ((switcher.exit != null && switcher.exit.gameObject.activeInHierarchy)
                                     || (switcher.entry != null && switcher.entry.gameObject.activeInHierarchy)))
                return true;
            GameObject holder = GameObject.Find(GameLiterals.SceneEffects.FaderName);
            ScreenFader fader = holder == null ? null : holder.GetComponent<ScreenFader>();
            return fader != null && fader.Alpha > 0f;
        }

        static MessageBoxPanel ShownBox()
        {
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            return panel == null || !panel.gameObject.activeInHierarchy ? null : panel;
        }

        IEnumerator TapYes(MessageBoxPanel panel)
        {
            GameObject yes = DefeatDemoStep.ButtonOf(panel, 0);
            Vector2 at;
            if (yes == null || !BotScreen.CentreOf(yes, out at))
            {
                Fail("no first button on box " + panel.MessageId);
                yield break;
            }
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
        }

        // Paid retries before the balance must be short (the demo's Aria brings 10 Mithril), and
        // the frames a level may take to load and fade in.
        const int kPaidRounds = 6;
        const int kWaitFrames = 1800;
        const int kFadeInFrames = 300;
        const string PaidShot = "Revive-paid.png", ShopShot = "Revive-shop.png";

        void Fail(string why)
        {
            FlowLog.Write("revive: failed: " + why);
            phase = Phase.Done;
            tapping = false;
            enabled = false;
        }
    }
}
