using TarneEngine;

namespace TarneGame.Bot
{
    // The HUD's lint over the solo HUD (setting demo.hudlint 1, scripts/play's hud leg), as the
    // co-op, versus and team legs lint theirs: once the hero is in the level and the HUD has settled,
    // any finding fails the leg. Throughout, it watches the enemy frame as the aim finds the chargers
    // (EnemyFrameWatch). It only reads.
    public sealed class SoloHudLint : MonoBehaviour
    {
        const string kSetting = "demo.hudlint";
        // Frames the HUD is given past the hero's arrival: its sections show in their first frames.
        const int kSettleFrames = 90;

        public bool carrier;
        int settled;
        bool linted;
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
            if (!carrier || !WorldSceneController.IsReady || GameHudRoot.Instance == null)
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
    }
}
