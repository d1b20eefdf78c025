using System.Collections;
using System.Diagnostics;
using TarneEngine;

namespace TarneGame.Bot
{
    // The co-op leg's picture of the demo peer's summon (the server's demo-summon): the copy the
    // peer's reports drive here, taken the first frame it stands in the middle of the hero's view,
    // else, when it exists, at the end of the peer's told walk.
    static class CoopSummonShot
    {
        public const string ShotName = "Coop-Summon.png";
        // The part of the view it must stand in, and the least depth in metres.
        const float Middle = 0.3f;
        const float Depth = 2f;

        public static SummonAlly RemoteCopy()
        {
            LevelContext context = GameApp.Instance.levelContext;
            if (context == null)
                return null;
            foreach (ControlledUnit unit in context.controlledUnits.Values)
            {
                var summon = unit as SummonAlly;
                if (summon != null && !summon.isLocal && summon.IsInPlay() && summon.transform != null)
                    return summon;
            }
            return null;
        }

        public static bool InView(SummonAlly summon)
        {
            Camera view = Camera.main;
            if (view == null || summon == null || summon.transform == null)
                return false;
            Vector3 at = view.WorldToViewportPoint(summon.transform.position + Vector3.up * 0.5f);
            return at.z > Depth && Mathf.Abs(at.x - 0.5f) < Middle && Mathf.Abs(at.y - 0.5f) < Middle;
        }

        // In view and not behind its owner's figure, which walks round it.
        public static bool InClearView(SummonAlly summon)
        {
            if (!InView(summon))
                return false;
            Camera view = Camera.main;
            Player owner = summon.Owner;
            if (owner == null || owner.transform == null)
                return true;
            Vector3 at = view.WorldToViewportPoint(summon.transform.position + Vector3.up * 0.5f);
            Vector3 figure = view.WorldToViewportPoint(owner.transform.position + Vector3.up);
            return figure.z > at.z || Mathf.Abs(figure.x - at.x) > Beside;
        }

        // The part of the view's width between the figure and the summon that keeps both apart.
        const float Beside = 0.12f;

        // After the peer's told walk, whose seconds a headless run's frames may outpace: the summon
        // the peer places a second into its walk, on the server's clock, is waited for on both
        // clocks, and taken once in clear view, else at the end of the wait.
        public const float ArrivalSeconds = 10f;

        public static IEnumerator Await(System.Action<SummonAlly> seen)
        {
            float since = Time.realtimeSinceStartup;
            Stopwatch wall = Stopwatch.StartNew();
            SummonAlly summon = RemoteCopy();
            while (!InClearView(summon) && (Time.realtimeSinceStartup - since <= ArrivalSeconds || wall.Elapsed.TotalSeconds <= ArrivalSeconds))
            {
                yield return null;
                summon = RemoteCopy();
            }
            if (summon != null)
                Shoot(summon);
            seen(summon);
        }

        // The peer drives its summon on the server's clock, which a headless run's frames may
        // outpace: before the leg ends it waits for its owner's word of the summon's end (175),
        // at most this long on both clocks, and tells how the copy here ended.
        public const float EndSeconds = 60f;
        public const short EndReply = 175;

        public static IEnumerator AwaitEnd(SummonAlly summon, RepliesHeard heard)
        {
            IEnumerator word = heard.Await(EndReply, EndSeconds);
            while (word.MoveNext())
                yield return word.Current;
            if (summon == null)
                yield break;
            FlowLog.Write("co-op: " + summon.Who + (summon.IsInPlay() ? " still in play as the leg ends" : " ended by its owner: "
                          + (summon.state == SummonedUnit.DeadState ? "dead" : "expired"))
                          + (heard.Heard(EndReply) ? ", told by its word (" + EndReply + ")" : ""));
        }

        public static void Shoot(SummonAlly summon)
        {
            Application.CaptureScreenshot(ShotName);
            FlowLog.Write("co-op: " + ShotName + " shows " + summon.Who + (InView(summon) ? " in the hero's view" : " beside the hero"));
        }
    }
}
