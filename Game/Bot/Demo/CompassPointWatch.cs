using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Bot
{
    // The team match's control points on the HUD's heading strip, as the player sees them: once a
    // point's marker shows, it tells which point, whose hold is being taken and how it is drawn, and
    // photographs it. A marker for a point whose hold is not being taken, or drawn in another side's
    // colour, fails the leg. It only reads, until the match is left.
    public static class CompassPointWatch
    {
        public const string Shot = "Team-Compass.png";

        public static IEnumerator Run(string prefix)
        {
            string level = Application.loadedLevelName;
            while (Application.loadedLevelName == level)
            {
                GameHudRoot root = GameHudRoot.Instance;
                TargetCompass compass = root != null ? root.GetComponentInChildren<TargetCompass>() : null;
                string told = compass != null ? Tell(compass) : null;
                if (told != null)
                {
                    FlowLog.Write(prefix + told);
                    yield return null;
                    Application.CaptureScreenshot(Shot);
                    yield break;
                }
                yield return null;
            }
        }

        // The first shown point marker described, or null while none shows.
        static string Tell(TargetCompass compass)
        {
            List<VersusPoint> records = UserStateHUD.Instance.VersusState.Points;
            LevelContext context = GameApp.Instance.levelContext;
            foreach (KeyValuePair<string, CompassMarker> pair in compass.pointMarkers)
            {
                CompassMarker marker = pair.Value;
                CompassPoint point;
                if (marker == null || !marker.gameObject.activeInHierarchy || context == null || !context.ControlPoints.TryGetValue(pair.Key, out point))
                    continue;
                if (point.index < 0 || point.index >= records.Count)
                    return "failed: the compass marks point " + pair.Key + ", which the scoreboard does not list";
                VersusPoint record = records[point.index];
                int side = UserStateHUD.TeamIndexOfSide(record.Owner);
                Color expected = side == 1 ? compass.sideColour1 : side == 0 ? compass.sideColour0 : compass.neutralColour;
                if (!record.Flag)
                    return "failed: the compass marks point " + pair.Key + ", whose hold is not being taken";
                if (marker.sprite == null || !Same(marker.sprite.color, expected))
                    return "failed: the compass marks point " + pair.Key + " in another side's colour";
                bool large = marker.transform.localScale.x > 1.2f;
                return "the compass marks point " + pair.Key + ", side " + (record.Owner == 1 ? "A" : "B") + "'s hold being taken (progress " +
                       record.Progress + "), in its owner's colour, " + (large ? "enlarged: not the hero's side" : "at its size: the hero's side");
            }
            return null;
        }

        static bool Same(Color a, Color b)
        {
            return Mathf.Abs(a.r - b.r) < 0.01f && Mathf.Abs(a.g - b.g) < 0.01f && Mathf.Abs(a.b - b.b) < 0.01f;
        }
    }
}
