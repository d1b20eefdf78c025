using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The floating-text pools of the content's label prefabs: busy labels drop requests, the size
    // by distance, the 1.3 s show, and labels or prefabs that are missing.
    public static class FloatingTextPoolTests
    {
        static PrefabBatchLoader Fresh()
        {
            PrefabBatchLoader loader = PrefabBatchLoader.Instance;
            loader.DestroyAll();
            loader.LoadDefault();
            EngineHost.RunFrame(0.1f);
            return loader;
        }

        static int Showing(PrefabBatchLoader loader)
        {
            return loader.primaryLabels.FindAll(l => l != null && l.gameObject.activeSelf).Count;
        }

        public static void RequestsBeyondTheFreeLabelsAreDropped()
        {
            PrefabBatchLoader loader = Fresh();
            try
            {
                Assert.True(loader.primaryLabels.Count == 2 && loader.secondaryLabels.Count == 1 && Showing(loader) == 0, "two primary labels, one secondary, all free");
                for (int i = 0; i < 3; ++i)
                    loader.ShowEntry(new FloatingEntry { Value = 25 + i, Kind = 0 });
                Assert.Equal(2, Showing(loader), "the third of one frame is dropped");
                FloatingTextLabel shown = loader.primaryLabels[0];
                Assert.Equal(PrefabBatchLoader.DecorateByKind("25", 0), shown.label.text, "25 alone in its kind's colour");
                Assert.True(shown.label.text.StartsWith(GameLiterals.Hud.KindColours[0]) && shown.label.text.EndsWith(GameLiterals.Hud.ColourEnd), "prefix and closing tag");
                Assert.True(PrefabBatchLoader.DecorateByKind("x", 3).StartsWith(GameLiterals.Hud.KindColours[2]), "kind 3 its own colour");
                loader.ShowValue(Vector3.zero, 8);
                Assert.True(loader.secondaryLabels[0].gameObject.activeSelf && loader.secondaryLabels[0].label.text == GameLiterals.Hud.ValuePrefix + "8" + GameLiterals.Hud.ValueSuffix, "a value on the secondary label");
            }
            finally
            {
                loader.DestroyAll();
            }
        }

        public static void TheSizeFollowsTheDistanceUpTo80()
        {
            int[][] cases = { new[] { 0, 48 }, new[] { 40, 280 }, new[] { 80, 512 }, new[] { 200, 512 }, new[] { -5, 48 } };
            foreach (int[] c in cases)
                Assert.Equal(c[1], FloatingTextLabel.SizeAtDistance(c[0]), "distance " + c[0]);
        }

        public static void ALabelShowsForMoreThanOnePointThreeSeconds()
        {
            PrefabBatchLoader loader = Fresh();
            try
            {
                HostClock.WarmUp();
                loader.ShowFixedText(Vector3.zero);
                FloatingTextLabel label = loader.primaryLabels.Find(l => l.gameObject.activeSelf);
                Assert.True(label != null && label.label.text == GameLiterals.Hud.FixedText, "the fixed text shows");
                float shownAt = label.shownAt;
                while (Time.time - shownAt <= FloatingTextLabel.ShowSeconds)
                {
                    Assert.True(label.gameObject.activeSelf, "still shown at " + (Time.time - shownAt));
                    EngineHost.RunFrame(0.1f);
                }
                EngineHost.RunFrame(0.1f);
                Assert.True(!label.gameObject.activeSelf, "back in the pool on the frame after 1.3 s");
            }
            finally
            {
                loader.DestroyAll();
            }
        }

        public static void DestroyedLabelsAndMissingPrefabsAreSkipped()
        {
            PrefabBatchLoader loader = Fresh();
            try
            {
                Object.DestroyImmediate(loader.primaryLabels[0].gameObject);
                loader.ShowEntry(new FloatingEntry { Value = 1 });
                Assert.True(loader.primaryLabels.Count == 1 && loader.primaryLabels[0].gameObject.activeSelf, "the destroyed label left, the other shows");
                int before = loader.primaryLabels.Count;
                loader.LoadBatch("NoSuchLabel", loader.primaryLabels, 2);
                Assert.Equal(before, loader.primaryLabels.Count, "a missing prefab adds none");
                loader.DestroyAll();
                loader.LoadDefault();
                Assert.Equal(2, loader.primaryLabels.Count, "after a clear only the new labels");
            }
            finally
            {
                loader.DestroyAll();
            }
        }
    }
}
