using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's veteran (setting demo.veteran 1, the battle legs of scripts/play): no play reaches
    // a veteran's levels in a demo's time, so those legs start the demo's Aria from a veteran's
    // save (the test project's VeteranSave scenario makes it from the main demo's,
    // scripts/lib/make-veteran.sh), and the step tells her level and health once the level is
    // ready. It outlives the level loads, as the launch's other demo steps do.
    public sealed class VeteranDemoStep : MonoBehaviour
    {
        // Set on the carrier the launch's step makes; the launch's own step only decides.
        public bool carrier;
        LevelDriver builtIn;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoVeteran, "0") == "1"; }
        }

        // The setting is read once: with the veteran off the step costs nothing.
        void Start()
        {
            if (carrier)
                return;
            if (Enabled)
            {
                var go = new GameObject("VeteranDemoStep");
                DontDestroyOnLoad(go);
                go.AddComponent<VeteranDemoStep>().carrier = true;
            }
            enabled = false;
        }

        void Update()
        {
            // A level's driver goes with its level: until then the veteran is told there.
            if (!carrier || builtIn != null || !WorldSceneController.IsReady || !DemoTour.BattleTurn)
                return;
            LevelDriver level = OnlineDemoLobby.StartedLevel();
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (level == null || hero == null || hero.gameObject == null)
                return;
            builtIn = level;
            Tell(hero);
        }

        static void Tell(LocalHero hero)
        {
            FlowLog.Write("veteran: " + hero.data.record.name + " at level " + hero.data.record.level + ", health " + hero.Health + " of " + hero.maxHealth);
        }
    }
}
