using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's defeat in Area1 (setting demo.defeat 1, scripts/play's defeat leg): the hero
    // stands among the chargers her shots woke and does not fight back. Once the first of them is
    // close, her look area turns the view onto it until it stands in the sweep's box, and a tap on
    // the HUD's Marker sweeps in front of her; its hit and its end are told with the foe's health
    // before and after. When they have felled her, the continue panel is photographed and its yes
    // tapped, then the second panel's OK, and her rising is told. Every act is a touch.
    public sealed class DefeatDemoStep : MonoBehaviour
    {
        public const string PanelShot = "Area1-defeat.png";
        // Metres over the ground at which a foe is near enough for the sweep. The sweep's box lies
        // in front of the main camera, which the third-person view holds behind her: a foe at her
        // side may stay out of its reach.
        const float kSweepReach = 3f;
        // Frames the view may take to bring the foe into the sweep's box; a foe that keeps out of
        // it (at her side, under her) gets the sweep anyway.
        const int kAimFrames = 120;
        // Frames a panel is up before the photograph and the tap, as a player's eye takes it in.
        const int kPanelFrames = 30;
        const int kFinger = 0;

        bool tapping;
        bool marked;
        bool sweeping;
        Enemy swept;
        int sweptBefore;
        bool fell;
        bool hitTold;
        int aimFrames;
        StickWalk thumbs;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoDefeat, "0") == "1"; }
        }

        void Start()
        {
            if (!Enabled)
            {
                enabled = false;
                return;
            }
            thumbs = gameObject.AddComponent<StickWalk>();
        }

        static LocalHero Hero
        {
            get { return GameApp.Instance.worldState == null ? null : GameApp.Instance.worldState.LocalPlayer; }
        }

        void Update()
        {
            LocalHero hero = Hero;
            if (tapping || hero == null || hero.gameObject == null || GameApp.Instance.levelContext == null)
                return;
            if (sweeping)
                WatchSweep(hero);
            else if (!marked && hero.state == Player.IdleState)
                Sweep(hero);
            else if (!marked)
                thumbs.LetGo();
            if (hero.state == Player.DeadState && !fell)
            {
                fell = true;
                FlowLog.Write("defeat: the hero fell with " + hero.Health + " health");
            }
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            if (panel == null || !panel.gameObject.activeInHierarchy)
                return;
            if (panel.MessageId == MessageId.DefeatContinue)
                StartCoroutine(Answer(panel, 0, "the continue panel shows; its yes tapped", PanelShot));
            else if (panel.MessageId == MessageId.DefeatCheckpoint)
                StartCoroutine(Answer(panel, 0, "the second panel shows; its OK tapped", null));
        }

        void Sweep(LocalHero hero)
        {
            Enemy near = Fighter.Nearest(GameApp.Instance.levelContext.enemies.Values, hero.Position);
            if (near == null || StickWalk.Flat(near.transform.position - hero.Position).magnitude > kSweepReach)
            {
                thumbs.LetGo();
                return;
            }
            Collider target = SweepAim.EnemyTarget(near);
            bool inBox = SweepAim.InBox(target, PlayerSweepState.EnemyBoxMin, PlayerSweepState.EnemyBoxMax);
            if (!inBox && aimFrames++ < kAimFrames)
            {
                SweepAim.AimAt(thumbs, target);
                return;
            }
            GameHudRoot root = GameHudRoot.Instance;
            Vector2 at;
            if (root == null || root.ControlPanel == null || !BotScreen.CentreOf(root.ControlPanel.Button8, out at))
                return;
            thumbs.LetGo();
            if (inBox)
                FlowLog.Write("defeat: the " + (EnemyType)near.enemyType + " " + near.unitName + " stands in the sweep's box, " +
                              SweepAim.Depth(target).ToString("0.0") + " m ahead of her view");
            marked = true;
            swept = near;
            sweptBefore = near.Health + near.ValuePool;
            FlowLog.Write("defeat: the " + (EnemyType)near.enemyType + " " + near.unitName + " is " +
                          StickWalk.Flat(near.transform.position - hero.Position).magnitude.ToString("0.0") + " m away; the Marker tapped");
            StartCoroutine(Tap(at));
        }

        void WatchSweep(LocalHero hero)
        {
            if (!hitTold && swept != null && Swept(hero))
            {
                hitTold = true;
                FlowLog.Write("defeat: the marker's sweep hit the " + (EnemyType)swept.enemyType + " " + swept.unitName + ", its health " +
                              sweptBefore + " -> " + (swept.Health + swept.ValuePool));
            }
            if (hero.state == Player.MarkerState)
                return;
            sweeping = false;
            int after = swept == null ? 0 : swept.Health + swept.ValuePool;
            FlowLog.Write("defeat: the marker's sweep ended, the hero " + (hero.state == Player.IdleState ? "back on the move" : "in " + hero.state.GetType().Name) +
                          ", the foe's health " + sweptBefore + " -> " + after + (hero.markerEffect == null ? ", the marker's effect gone" : ""));
        }

        // Whether the sweep's list of this use holds the foe's key.
        bool Swept(LocalHero hero)
        {
            LevelContext context = GameApp.Instance.levelContext;
            Enemy unit;
            foreach (string key in Player.MarkerState.HitsOf(hero))
                if (context.enemies.TryGetValue(key, out unit) && unit == swept)
                    return true;
            return false;
        }

        IEnumerator Tap(Vector2 at)
        {
            tapping = true;
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            LocalHero hero = Hero;
            sweeping = hero != null && hero.state == Player.MarkerState;
            if (!sweeping)
                FlowLog.Write("defeat: the Marker's tap started no sweep");
            tapping = false;
        }

        IEnumerator Answer(MessageBoxPanel panel, int value, string line, string shot)
        {
            tapping = true;
            for (int i = 0; i < kPanelFrames; ++i)
                yield return null;
            if (shot != null)
            {
                Application.CaptureScreenshot(shot);
                FlowLog.Write("defeat: " + shot + " shows the continue panel");
                yield return null;
            }
            GameObject button = ButtonOf(panel, value);
            Vector2 at;
            if (button == null || !BotScreen.CentreOf(button, out at))
            {
                FlowLog.Write("defeat: no button " + value + " on the panel");
                enabled = false;
                yield break;
            }
            FlowLog.Write("defeat: " + line);
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;
            yield return null;
            LocalHero hero = Hero;
            if (hero != null && hero.state != Player.DeadState)
                FlowLog.Write("defeat: the hero is up again with " + hero.Health + " health, frame " + Time.frameCount);
            tapping = false;
        }

        // Where the shown box's button of that value is; false while no box or no such button shows.
        public static bool ShownButtonAt(int value, out Vector2 at)
        {
            at = Vector2.zero;
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            GameObject button = panel == null || !panel.gameObject.activeInHierarchy ? null : ButtonOf(panel, value);
            return button != null && BotScreen.CentreOf(button, out at);
        }

        // The panel's button of that value, or null.
        public static GameObject ButtonOf(MessageBoxPanel panel, int value)
        {
            foreach (MessageBoxButton button in panel.GetComponentsInChildren<MessageBoxButton>())
                if (button.Value == value)
                    return button.gameObject;
            return null;
        }
    }
}
