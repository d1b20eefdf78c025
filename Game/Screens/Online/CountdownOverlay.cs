using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame
{
    // Counts whole seconds down while the player is held still: the player's controller is paused
    // and every HUD control but 7 is locked for as long as the overlay lives. The 15-second form
    // goes with a revive offer; the 10-second form starts a versus round and, on its close, plays
    // the start sound and records the local player's team.
    public class CountdownOverlay : MonoBehaviour
    {
        static readonly int[] s_Unlocked = { 7 };

        static int s_Seconds;
        static GameObject s_Open;
        static bool s_EndSignal;

        public UiLabel NumberLabel;
        public TweenPlayer TickTween;
        [System.NonSerialized] public CooldownTimer Timer = new CooldownTimer();
        [System.NonSerialized] public int Count;

        public static int Seconds { get { return s_Seconds; } }
        public static bool EndSignal { get { return s_EndSignal; } }

        public static bool Show(int seconds)
        {
            if (s_Open != null)
                return false;
            s_Seconds = seconds;
            s_Open = VersusPrefabs.Open(VersusPrefabs.Countdown);
            if (s_Open == null)
            {
                Debug.LogError("countdown: no overlay prefab " + VersusPrefabs.Folder + "/" + VersusPrefabs.Countdown);
                s_Open = new GameObject(VersusPrefabs.Countdown);
            }
            if (s_Open.GetComponent<CountdownOverlay>() == null)
                s_Open.AddComponent<CountdownOverlay>();
            return true;
        }

        public static void ShowTenWithSignal()
        {
            s_EndSignal = true;
            Show(10);
        }

        public static bool ShowFifteen()
        {
            return Show(15);
        }

        public static bool Close()
        {
            if (s_Open == null)
                return false;
            SceneUtil.DestroyTree(s_Open);
            s_Open = null;
            if (s_EndSignal)
            {
                VersusSounds.StopAndPlay(VersusSounds.Start);
                UserStateHUD state = UserStateHUD.Instance;
                state.CurrentTeam = state.GetLocalTeam();
                s_EndSignal = false;
            }
            return true;
        }

        public static bool IsShowing()
        {
            return s_Open != null;
        }

        public void Start()
        {
            Count = 0;
            Timer = new CooldownTimer();
            Timer.Start(1f, true);
        }

        static LocalHero Hero
        {
            get
            {
                GameApp app = GameApp.Instance;
                return app.levelContext != null && app.worldState != null ? app.worldState.LocalPlayer : null;
            }
        }

        static HudControlPanel Panel
        {
            get
            {
                GameHudRoot root = GameHudRoot.Instance;
                return root != null ? root.ControlPanel : null;
            }
        }

        public void Update()
        {
            LocalHero hero = Hero;
            if (hero != null && hero.controller != null)
                hero.controller.paused = true;
            HudControlPanel panel = Panel;
            if (panel != null)
                panel.LockAllExcept(s_Unlocked);
            if (!Timer.IsReady())
                return;
            if (Count < s_Seconds)
            {
                if (NumberLabel != null)
                    NumberLabel.text = (s_Seconds - Count).ToString();
                if (TickTween != null)
                    TickTween.PlayForward();
                Timer.Restart();
                ++Count;
                VersusSounds.StopAndPlay(VersusSounds.Tick);
            }
            else if (s_Open == gameObject)
            {
                Close();
            }
            else
            {
                Destroy(gameObject);
            }
        }

        public void OnDestroy()
        {
            LocalHero hero = Hero;
            if (hero != null && hero.controller != null)
                hero.controller.paused = false;
            HudControlPanel panel = Panel;
            if (panel != null)
                panel.UnlockAll();
            if (s_Open == gameObject)
                s_Open = null;
        }
    }
}
