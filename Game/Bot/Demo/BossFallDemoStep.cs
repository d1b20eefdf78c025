using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The boss-fall leg (setting demo.bossfall 1): the thumbs walk the demo's Aria into Area1's
    // boss encounter; once its fight is released she leaves the bruiser be and walks north, where
    // her shots ahead wake the chargers, and stands: they fell her while the encounter runs. The
    // continue panel's No (come back) is tapped: she rises at the level's checkpoint and the way
    // back to the boss area shows (its markers). The thumbs walk her towards the markers, whose view
    // is photographed, and on over them into the encounter's trigger, which begins the encounter
    // again. Each step is a flow line; every act is a touch.
    public sealed class BossFallDemoStep : MonoBehaviour
    {
        const string kSetting = "demo.bossfall";
        const string kLog = "bossfall: ";
        public const string WayShot = "BossFall-way.png";
        // The continue panel's No: the hero comes back at the checkpoint.
        const int kComeBack = 1;
        // The encounter phases of the world state: running, and may start again.
        const int kRunning = 1;
        const int kMayStartAgain = 2;
        // Frames a panel is up before the tap, as a player's eye takes it in.
        const int kPanelFrames = 30;
        const int kFinger = 0;
        // Metres short of the first marker the walk stops for the photograph, and the reach of the
        // walk into the encounter's trigger.
        const float kShotShort = 4f;
        const float kReach = 1f;
        // Game seconds the chargers may take to fell her (about 45 in play), and a walk.
        const float kFallSeconds = 60f;
        const float kWalkSeconds = 60f;
        // Her way from the boss area to the north, inside both the boss zone and the spawn zone,
        // its last leg facing the chargers' sites; and the frames she fires ahead there.
        static readonly Vector3[] kToSites = { new Vector3(-14f, 0f, 10f), new Vector3(-11f, 0f, 17f) };
        const int kShotFrames = 170;
        // The boss area's object, inside its trigger.
        const string kTrigger = "BossArea";
        const string kWay = "BossWay";

        StickWalk thumbs;

        public static bool Enabled
        {
            get { return GameSettings.Get(kSetting, "0") == "1"; }
        }

        void Start()
        {
            if (!Enabled)
            {
                enabled = false;
                return;
            }
            thumbs = gameObject.AddComponent<StickWalk>();
            StartCoroutine(Play());
        }

        static LocalHero Hero { get { return StickWalk.Hero(); } }

        static WorldState World { get { return GameApp.Instance.worldState; } }

        IEnumerator Play()
        {
            float since = Time.time;
            while (Hero == null || Hero.state != Player.IdleState)
            {
                if (Late(since, "the hero never stood in Area1"))
                    yield break;
                yield return null;
            }
            GameObject trigger = GameObject.Find(kTrigger);
            if (trigger == null)
            {
                FlowLog.Write(kLog + "failed: no " + kTrigger + " in the level");
                yield break;
            }
            FlowLog.Write(kLog + "in Area1; she walks into the boss area");
            IEnumerator walk = Walk(trigger.transform.position);
            while (walk.MoveNext() && World.EncounterPhase != kRunning)
                yield return walk.Current;
            thumbs.LetGo();
            if (World.EncounterPhase != kRunning)
            {
                FlowLog.Write(kLog + "failed: at the boss area, the encounter in phase " + World.EncounterPhase);
                yield break;
            }
            FlowLog.Write(kLog + "the encounter begins");
            EncounterDirector director;
            since = Time.time;
            while ((director = EncounterDirector.Current) == null || director.current != EncounterDirector.FightState ||
                   BruiserDemoStep.FindBruiser() == null)
            {
                if (Late(since, "the encounter's fight was never released"))
                    yield break;
                yield return null;
            }
            FlowLog.Write(kLog + "the fight released; she leaves the bruiser be and walks towards the chargers' sites");
            walk = WalkAlong(kToSites);
            while (walk.MoveNext())
                yield return walk.Current;
            // Her shots ahead wake them, as a player's; then she stands and does not fight back.
            thumbs.HoldAttack();
            for (int i = 0; i < kShotFrames; ++i)
                yield return null;
            thumbs.LetGo();
            FlowLog.Write(kLog + "her shots ahead woke the chargers; she stands, health " + Hero.Health + " of " + Hero.maxHealth);

            since = Time.time;
            MessageBoxPanel panel;
            while ((panel = ContinuePanel()) == null)
            {
                if (Time.time - since > kFallSeconds)
                {
                    FlowLog.Write(kLog + "failed: no continue panel in " + kFallSeconds + " s, health " + Hero.Health);
                    yield break;
                }
                yield return null;
            }
            thumbs.LetGo();
            if (World.EncounterPhase != kRunning)
            {
                FlowLog.Write(kLog + "failed: felled with the encounter in phase " + World.EncounterPhase);
                yield break;
            }
            FlowLog.Write(kLog + "felled in the running encounter after " + (Time.time - since).ToString("0") + " s");
            for (int i = 0; i < kPanelFrames; ++i)
                yield return null;
            GameObject no = DefeatDemoStep.ButtonOf(panel, kComeBack);
            Vector2 at;
            if (no == null || !BotScreen.CentreOf(no, out at))
            {
                FlowLog.Write(kLog + "failed: the continue panel has no button " + kComeBack);
                yield break;
            }
            FlowLog.Write(kLog + "the continue panel's No tapped");
            IEnumerator tap = BotGestures.Tap(kFinger, at);
            while (tap.MoveNext())
                yield return tap.Current;

            since = Time.time;
            while (Hero == null || Hero.state == Player.DeadState || !MarkersShown())
            {
                if (Time.time - since > 10f)
                {
                    FlowLog.Write(kLog + "failed: no rise with the way shown, phase " + World.EncounterPhase);
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write(kLog + "up at the checkpoint, " + Hero.Health + " health, the encounter " +
                          (World.EncounterPhase == kMayStartAgain ? "free to start again" : "in phase " + World.EncounterPhase) +
                          ", the way back shown");

            GameObject way = GameObject.Find(kWay);
            if (way == null)
            {
                FlowLog.Write(kLog + "failed: no " + kWay + " in the level");
                yield break;
            }
            Vector3 first = way.transform.position;
            Vector3 toWay = StickWalk.Flat(first - Hero.Position);
            Vector3 stand = first - toWay.normalized * kShotShort;
            walk = Walk(stand);
            while (walk.MoveNext())
                yield return walk.Current;
            for (int i = 0; i < 20; ++i)
                yield return null;
            Application.CaptureScreenshot(WayShot);
            FlowLog.Write(kLog + WayShot + " shows the way's markers " + StickWalk.Flat(first - Hero.Position).magnitude.ToString("0.0") + " m ahead");

            walk = Walk(trigger.transform.position);
            while (walk.MoveNext() && World.EncounterPhase != kRunning)
                yield return walk.Current;
            thumbs.LetGo();
            since = Time.time;
            while (World.EncounterPhase != kRunning && Time.time - since < 2f)
                yield return null;
            FlowLog.Write(World.EncounterPhase == kRunning
                ? kLog + "walked back in over the way's markers: the encounter begins again, frame " + Time.frameCount
                : kLog + "failed: in the trigger, the encounter still in phase " + World.EncounterPhase);
        }

        IEnumerator Walk(Vector3 to)
        {
            return WalkAlong(new[] { to });
        }

        IEnumerator WalkAlong(Vector3[] way)
        {
            float since = Time.time;
            thumbs.WalkAlong(way, kReach);
            while (thumbs.Walking && Time.time - since < kWalkSeconds)
                yield return null;
            thumbs.Stop();
        }

        // True, told, once a wait has taken longer than a walk may.
        static bool Late(float since, string what)
        {
            if (Time.time - since <= kWalkSeconds)
                return false;
            FlowLog.Write(kLog + "failed: " + what + " in " + kWalkSeconds + " s");
            return true;
        }

        static MessageBoxPanel ContinuePanel()
        {
            MessageBoxPanel panel = MessageBox.Instance == null ? null : MessageBox.Instance.Current;
            return panel != null && panel.gameObject.activeInHierarchy && panel.MessageId == MessageId.DefeatContinue ? panel : null;
        }

        static bool MarkersShown()
        {
            SpawnPointSet set = SpawnPointSet.Instance;
            return set != null && set.extra != null && set.extra.shown;
        }
    }
}
