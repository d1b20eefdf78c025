using TarneEngine;

namespace TarneGame.Bot
{
    // The demo's veteran (setting demo.veteran 1, scripts/play's battle legs): a fresh demo
    // character stands no chance against a wave battle, so once a level is ready the hero earns the
    // experience of a veteran through the game's own gains, one level at a time with every level-up
    // the game makes (health, skill point, shop), and so takes the fights as a seasoned character
    // would. A character already that far gains nothing; on the demo's tour she earns them in the
    // Arena, after the errand a new character runs. Told in flow lines. It outlives the level
    // loads, as the launch's other demo steps do.
    public sealed class VeteranDemoStep : MonoBehaviour
    {
        // The level the veteran reaches: ten levels above the demo's first enemies, where the game's
        // level rules let her hits do their most and the enemies' do their least.
        public const int VeteranLevel = 10;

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
            // A level's driver goes with its level: until then the veteran is built there.
            if (!carrier || builtIn != null || !WorldSceneController.IsReady || !DemoTour.BattleTurn)
                return;
            LevelDriver level = OnlineDemoLobby.StartedLevel();
            WorldState world = GameApp.Instance.GetWorldState();
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (level == null || hero == null || hero.gameObject == null)
                return;
            builtIn = level;
            Build(hero, VeteranLevel);
        }

        // Experience up to the start of the given level, earned level by level through the hero's
        // own gain; returns the levels gained.
        public static int Build(LocalHero hero, int targetLevel)
        {
            PlayerData data = hero.data;
            int gained = 0;
            int target = Mathf.Clamp(targetLevel, 1, GameLimits.maxLevel);
            while (data.record.level < target)
            {
                int next = data.ExperienceForLevel(data.record.level);
                int before = data.record.level;
                hero.AddExperience(System.Math.Max(1, next - data.GetExperience()));
                if (data.record.level <= before)
                    break;
                gained += data.record.level - before;
                FlowLog.Write("veteran: " + data.record.name + " reached level " + data.record.level);
            }
            if (gained > 0)
                FlowLog.Write("veteran: " + data.record.name + " at level " + data.record.level + ", health " + hero.Health + " of " + hero.maxHealth);
            return gained;
        }
    }
}
