using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The team pattern indicator over the host's frames: its child shows while the points form a
    // row of its mask, to its own side, checked once a second.
    public static class TeamIndicatorTests
    {
        static TeamPatternIndicator Indicator(int teamValue, params byte[] mask)
        {
            var root = new GameObject("Indicator");
            var child = new GameObject("Shown");
            child.transform.parent = root.transform;
            var indicator = root.AddComponent<TeamPatternIndicator>();
            indicator.teamValue = teamValue;
            indicator.rowMask = mask;
            return indicator;
        }

        static void Points(TeamState state, int row)
        {
            for (int j = 0; j < TeamState.PointCount; ++j)
                state.points[j] = new TargetPointInfo(null, GameLimits.teamPatterns[row, j], 0, 0);
        }

        static void Frames(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.RunFrame(0.25f);
        }

        public static void ShowsWhileARowOfItsMaskIsHeld()
        {
            GameApp app = GameApp.Instance;
            var hero = new LocalHero { team = 1 };
            app.GetWorldState().LocalPlayer = hero;
            app.teamState = new TeamState();
            Points(app.teamState, 2);
            TeamPatternIndicator shows = Indicator(1, 0, 0, 1, 0, 0);
            TeamPatternIndicator never = Indicator(1, 0, 0, 0, 0, 0);
            TeamPatternIndicator other = Indicator(2, 1, 1, 1, 1, 1);
            Frames(6);
            Assert.True(shows.indicator != null && shows.indicator.activeSelf, "row 2 held: shown");
            Assert.True(!never.indicator.activeSelf, "a mask of zeros is always hidden");
            Assert.True(!other.indicator.activeSelf, "the other side's indicator is hidden");
            Points(app.teamState, 0);
            Frames(6);
            Assert.True(!shows.indicator.activeSelf, "row 2 no longer held: hidden");
            app.teamState.points.Remove(3);
            Points(app.teamState, 2);
            app.teamState.points.Remove(3);
            Frames(6);
            Assert.True(!shows.indicator.activeSelf, "a missing point matches no row");
            app.teamState = null;
            Frames(6);
            Assert.True(!shows.indicator.activeSelf, "no team state: hidden");
            app.GetWorldState().LocalPlayer = null;
            foreach (TeamPatternIndicator indicator in new[] { shows, never, other })
                Object.DestroyImmediate(indicator.gameObject);
        }
    }
}
