using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op waves leg's look at the demo peer's arms (setting demo.coop.arms, the server's
    // demo-arms): the peer takes each kind of weapon in hand in turn and holds its attack, and its
    // figure here fires as another player's device shows its shots: a streak, a blast, a bolt, a
    // beam, a zone. The first shot of each kind is a flow line; the first of all is photographed
    // (Coop-Arms.png). The server's steps run on its clock, which a headless run's frames may
    // outpace or lag: the watch is late once a minute has passed on both.
    public static class CoopArmsWatch
    {
        public const string ShotName = "Coop-Arms.png";
        public const float TimeoutSeconds = 60f;
        // The kinds the server's peer holds in turn.
        static readonly int[] kKinds = { 3, 5, 7, 20, 11, 16, 13, 12 };

        public static bool Enabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoCoopArms, "0") == "1"; }
        }

        // The rocket launcher's rockets fly as projectiles of their own, which the peer's device
        // tells as launches (114): one in flight here is told once.
        const int kRocket = 7;
        const float kLaunchSeconds = 5f;

        static bool TellLaunch()
        {
            foreach (ProjectileScript shot in Object.FindObjectsOfType(typeof(ProjectileScript)))
                if (!shot.IsLocal && shot.WeaponKind == kRocket && shot.transform != null)
                {
                    Vector3 at = shot.transform.position;
                    FlowLog.Write("co-op: the peer's rocket in flight here, a launch of its own, at " + at.x.ToString("0.0") + " " + at.z.ToString("0.0"));
                    return true;
                }
            return false;
        }

        // Each kind's first shot told; fail is told the kinds that never fired.
        public static IEnumerator Watch(WorldState world, System.Action<string> fail)
        {
            float since = Time.realtimeSinceStartup;
            Stopwatch wall = Stopwatch.StartNew();
            var seen = new HashSet<int>();
            bool launchSeen = false;
            while (seen.Count < kKinds.Length)
            {
                if (Time.realtimeSinceStartup - since > TimeoutSeconds && wall.Elapsed.TotalSeconds > TimeoutSeconds)
                {
                    var missing = new List<string>();
                    foreach (int kind in kKinds)
                        if (!seen.Contains(kind))
                            missing.Add(kind.ToString());
                    fail("the peer's shots of weapon types " + string.Join(", ", missing.ToArray()) + " were not shown");
                    yield break;
                }
                RemotePlayer figure = CoopDemoStep.ShownFigure(world);
                Weapon weapon = figure == null ? null : figure.currentWeapon;
                // A loadout's weapons are made anew: a fire time is this weapon's first shot.
                if (weapon != null && weapon.LastFireTime > 0f && System.Array.IndexOf(kKinds, weapon.WeaponType) >= 0 && seen.Add(weapon.WeaponType))
                {
                    if (seen.Count == 1)
                        Application.CaptureScreenshot(ShotName);
                    FlowLog.Write("co-op: " + figure.data.record.name + " fires its " + weapon.GetType().Name + " (weapon type " + weapon.WeaponType
                                  + "), its shot shown here" + (seen.Count == 1 ? " (" + ShotName + ")" : ""));
                }
                if (!launchSeen && seen.Contains(kRocket))
                    launchSeen = TellLaunch();
                yield return null;
            }
            for (float until = Time.realtimeSinceStartup + kLaunchSeconds; !launchSeen && Time.realtimeSinceStartup < until; )
            {
                launchSeen = TellLaunch();
                yield return null;
            }
            if (!launchSeen)
                FlowLog.Write("co-op: no rocket of the peer's in flight here");
            FlowLog.Write("co-op: the peer's " + kKinds.Length + " kinds of arms fired, each shot shown here");
        }
    }
}
