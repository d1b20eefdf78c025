using System.Collections;
using TarneEngine;

namespace TarneGame.Bot
{
    // The onlooker pass (setting demo.onlooker 1; the server's demo-onlooker on): the room made as
    // the rescue pass makes it gets two demo peers, and the first goes down ahead of the hero while
    // the second kneels by it and stands it up again. The hero is neither side of that rescue: she
    // only looks on, her view on the two.
    public sealed partial class RescueDemoStep
    {
        public const string OnlookerShot = "Rescue-Onlooker.png";
        const int kKneelFrames = 30;

        public static bool OnlookerEnabled
        {
            get { return GameSettings.Get(GameLiterals.Settings.DemoOnlooker, "0") == "1"; }
        }

        IEnumerator Onlooker(LevelDriver offline, WorldState world, StickWalk thumbs)
        {
            IEnumerator step = IntoRoomLevel(offline, world, thumbs);
            while (step.MoveNext())
                yield return step.Current;
            if (failure != null)
                yield break;
            LocalHero hero = world.LocalPlayer;
            since = Time.realtimeSinceStartup;
            RemotePlayer rescuer = null, fallen = null;
            while (rescuer == null)
            {
                foreach (Player p in world.players)
                {
                    var remote = p as RemotePlayer;
                    if (remote == null || !remote.IsInLocalScene())
                        continue;
                    if (remote.state == Player.RescueState)
                        rescuer = remote;
                    else if (remote.IsDown)
                        fallen = remote;
                }
                if (Late("no peer kneeling by another"))
                {
                    thumbs.LetGo();
                    Fail(failure);
                    yield break;
                }
                yield return null;
            }
            // Her look finger turns her view onto the kneeling figure, a moment for its clip to
            // show; the rescue lasts 3 s.
            for (int i = 0; i < kKneelFrames && rescuer.state == Player.RescueState; ++i)
            {
                AimAt(thumbs, rescuer);
                yield return null;
            }
            thumbs.LetGo();
            string who = fallen == null ? "nobody down" : fallen.data.record.name;
            FlowLog.Write("rescue: " + rescuer.data.record.name + " kneels by " + who + ", "
                          + StickWalk.Flat(rescuer.Position - hero.Position).magnitude.ToString("0.0") + " m from the hero, who looks on");
            Application.CaptureScreenshot(OnlookerShot);
            FlowLog.Write("rescue: " + OnlookerShot + " shows " + rescuer.data.record.name + " rescuing " + who);
            since = Time.realtimeSinceStartup;
            while (rescuer.state == Player.RescueState || (fallen != null && fallen.IsDown))
            {
                if (Late("the peers' rescue did not end"))
                {
                    Fail(failure);
                    yield break;
                }
                yield return null;
            }
            FlowLog.Write("rescue: " + rescuer.data.record.name + " stands up from it, " + who + " on its feet again");
            FlowLog.Write("rescue: done");
            End();
        }
    }
}
