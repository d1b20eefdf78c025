using TarneEngine;

namespace TarneGame.Bot
{
    // The HUD's lint over the solo HUD (setting demo.hudlint 1, scripts/play's hud leg), as the
    // co-op, versus and team legs lint theirs: once the hero is in the level and the HUD has settled,
    // any finding fails the leg. Throughout, it watches the enemy frame as the aim finds the chargers
    // (EnemyFrameWatch), and once an accepted retry has respawned the hero it waits for the level
    // that the retry leaves for: a retry that left the screen black fails the leg. It only reads.
    public sealed class SoloHudLint : MonoBehaviour
    {
        const string kSetting = "demo.hudlint";
        // Frames the HUD is given past the hero's arrival: its sections show in their first frames.
        const int kSettleFrames = 90;
        // Frames past the retry's respawn for the next level to load and stand.
        const int kRetryLeaveFrames = 600;
        const string kRespawned = "retry: hero respawned";

        public bool carrier;
        int settled;
        bool linted;
        string retriedIn;
        int retryFrames;
        readonly EnemyFrameWatch frames = new EnemyFrameWatch("solo hud: ");

        void Start()
        {
            if (carrier)
                return;
            if (GameSettings.Get(kSetting, "0") == "1")
            {
                var go = new GameObject("SoloHudLint");
                DontDestroyOnLoad(go);
                go.AddComponent<SoloHudLint>().carrier = true;
            }
            enabled = false;
        }

        void Update()
        {
            if (!carrier)
                return;
            WatchRetry();
            if (!WorldSceneController.IsReady || GameHudRoot.Instance == null)
                return;
            frames.Look();
            if (linted)
                return;
            WorldState world = GameApp.Instance.GetWorldState();
            if (world == null || world.LocalPlayer == null || ++settled < kSettleFrames || !HudLint.Settled())
                return;
            if (HudLint.Check("solo").Count > 0)
                FlowLog.Write("solo hud: failed: the HUD's lint found something");
            linted = true;
        }

        void WatchRetry()
        {
            if (retryFrames < 0)
                return;
            if (retriedIn == null)
            {
                if (FlowLog.Contains(kRespawned))
                    retriedIn = Application.loadedLevelName;
                return;
            }
            string level = Application.loadedLevelName;
            if (level != retriedIn && WorldSceneController.IsReady && GameHudRoot.Instance != null)
            {
                FlowLog.Write("solo hud: the retry left " + retriedIn + " for " + level);
                retryFrames = -1;
            }
            else if (++retryFrames > kRetryLeaveFrames)
            {
                FlowLog.Write("solo hud: failed: the retry's respawn left the player in " + retriedIn + " with no level to play");
                retryFrames = -1;
            }
        }
    }
}
