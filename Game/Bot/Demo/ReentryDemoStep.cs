using TarneEngine;

namespace TarneGame.Bot
{
    // The enemies leg's step out of the spawn area (setting demo.reentry 1, Area1): once the leg's
    // script has let go of the screen after its kill, the move stick walks the hero out of the
    // spawn area and she waits there until the area releases its enemies (5 s after she left); then
    // she walks back in, which brings the survivors of its groups back into play
    // (enemies-again.png). Each step is told ("reentry: ...").
    public sealed class ReentryDemoStep : MonoBehaviour
    {
        // The spawn area spans x -25 to 25, z 5 to 29: a point just outside it, and one inside.
        static readonly Vector3 kOutside = new Vector3(4f, 0f, -2f);
        static readonly Vector3 kInside = new Vector3(4f, 0f, 9f);
        const float kReach = 1f;
        const string kArea = "SpawnZone";
        public const string BackShot = "enemies-again.png";
        // Frames without a touch of the script before the walk starts.
        const int kQuietFrames = 30;
        // Seconds each wait may take before the step tells it failed.
        const float kWaitSeconds = 20f;

        enum Phase { Waiting, Leaving, Entering, Done }

        Phase phase = Phase.Waiting;
        StickWalk thumbs;
        int quiet;
        // The hero's experience when the level began: a kill raises it.
        int startExperience = -1;
        float since;

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoReentry, "0") == "1"; }
        }

        void Start()
        {
            enabled = Enabled;
            if (enabled)
                thumbs = gameObject.AddComponent<StickWalk>();
        }

        // Whether every spawn point of the spawn area is in the spawn state (1 its enemies made,
        // 0 released).
        static bool AreaIs(int state)
        {
            GameObject area = GameObject.Find(kArea);
            BundleZone zone = area == null ? null : area.GetComponent<BundleZone>();
            if (zone == null)
                return false;
            foreach (GameObject group in zone.spawnGroups)
            {
                EnemySpawnPointScript point = group == null ? null : group.GetComponent<EnemySpawnPointScript>();
                if (point != null && point.spawnState != state)
                    return false;
            }
            return true;
        }

        void Go(Phase next, Vector3 to, string line)
        {
            phase = next;
            since = Time.time;
            FlowLog.Write("reentry: " + line);
            thumbs.WalkTo(to, kReach);
        }

        void Update()
        {
            WorldState world = GameApp.Instance.worldState;
            LocalHero hero = world == null ? null : world.LocalPlayer;
            if (hero == null || hero.gameObject == null || phase == Phase.Done)
                return;
            if (phase != Phase.Waiting && Time.time - since > kWaitSeconds)
            {
                FlowLog.Write("reentry: failed: still " + phase + " after " + kWaitSeconds + " s at " + hero.Position);
                thumbs.LetGo();
                phase = Phase.Done;
                return;
            }
            switch (phase)
            {
                case Phase.Waiting:
                    if (startExperience < 0)
                        startExperience = hero.gainedExperience;
                    quiet = Input.touchCount == 0 && hero.gainedExperience > startExperience ? quiet + 1 : 0;
                    if (quiet >= kQuietFrames)
                        Go(Phase.Leaving, kOutside, "out of the spawn area, waiting for it to let its enemies go");
                    break;
                case Phase.Leaving:
                    if (!thumbs.Walking && AreaIs(0))
                        Go(Phase.Entering, kInside, "the area has released its enemies; back in");
                    break;
                case Phase.Entering:
                    if (!thumbs.Walking && AreaIs(1))
                    {
                        Application.CaptureScreenshot(BackShot);
                        FlowLog.Write("reentry: the area's survivors are back (" + BackShot + ")");
                        thumbs.LetGo();
                        phase = Phase.Done;
                        enabled = false;
                    }
                    break;
            }
        }
    }
}
