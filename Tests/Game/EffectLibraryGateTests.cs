using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // The effect library's gate and placing: every kind's first request, kind 3's 750 ms on the
    // real-time clock, the banners' depth cycle, the HUD kinds without a HUD, and the player and
    // target kinds without a level or a player.
    public static class EffectLibraryGateTests
    {
        static void Gone(GameObject copy)
        {
            if (copy != null)
                Object.DestroyImmediate(copy);
        }

        static LevelContext WithLevel(LevelContext context)
        {
            LevelContext before = GameApp.Instance.levelContext;
            GameApp.Instance.levelContext = context;
            return before;
        }

        public static void EveryKindsFirstRequestCreatesItsPrefab()
        {
            var library = new UIEffectLibrary();
            for (int k = 0; k < UIEffectLibrary.KindCount; ++k)
            {
                GameObject copy = library.GetEffect((UIEffectKind)k);
                Assert.True(copy != null && copy.GetComponent<TimedDestroy>() != null, "kind " + k + " from " + UIEffectLibrary.GetEffectPath((UIEffectKind)k));
                Gone(copy);
            }
            Assert.True(UIEffectLibrary.GetEffectPath((UIEffectKind)9) == "" && library.GetEffect((UIEffectKind)9) == null, "no tenth kind");
        }

        public static void KindThreeWaitsMoreThan750MillisecondsOfRealTime()
        {
            HostClock.WarmUp();
            var library = new UIEffectLibrary();
            Vector3 at = new Vector3(1, 2, 3);
            GameObject first = library.PlaceEffectThree(at, Quaternion.Euler(0, 90, 0), new Vector3(2, 2, 2));
            Assert.True(first != null && first.transform.position == at && first.transform.parent == null && first.transform.localScale == new Vector3(2, 2, 2), "placed, no parent");
            HostClock.Frames(7, 0.1f);
            Assert.True(library.PlaceEffectThree(at, Quaternion.identity, Vector3.one) == null, "0.7 s later: refused");
            HostClock.Frames(1, 0.1f);
            GameObject again = library.PlaceEffectThree(at, Quaternion.identity, Vector3.one);
            Assert.True(again != null, "0.8 s later: made again");
            Assert.True(library.PlaceEffectThree(at, Quaternion.identity, Vector3.one) == null, "at once after: refused");
            // Another kind waits only less than a whole millisecond.
            GameObject five = library.PlaceEffectFive(at);
            Assert.True(five != null && library.PlaceEffectFive(at) == null, "kind 5: a second in the same instant refused");
            HostClock.Frames(1, 0.01f);
            GameObject later = library.PlaceEffectFive(at);
            Assert.True(later != null && later.transform.position == at, "10 ms later: made");
            foreach (GameObject copy in new[] { first, again, five, later })
                Gone(copy);
        }

        public static void BannersStepDownTheHudDepthAndNeedTheHud()
        {
            var library = new UIEffectLibrary();
            var made = new List<GameObject>();
            using (var stage = new HudStage())
            {
                float[] expected = { 0f, -51f, -52f };
                foreach (float depth in expected)
                {
                    GameObject banner = library.PlaceEffectZero();
                    Assert.True(banner != null && banner.transform.parent == stage.root.EffectSection.transform, "under the effect section");
                    Assert.True(banner.transform.localPosition == new Vector3(0, 150, depth) && banner.transform.localScale == new Vector3(180, 180, 1),
                        "depth " + depth + ": " + banner.transform.localPosition);
                    made.Add(banner);
                    HostClock.Frames(1, 0.1f);
                }
                Assert.True(banner0Panel(made[0]) == stage.root.GetComponent<TarneKits.Widgets.UiPanel>(), "drawn by the HUD's panel");
                // The cycle stays within (-100, -50].
                library.hudDepth = -99f;
                Gone(library.PlaceEffectOne());
                Assert.True(library.hudDepth == -50f, "from -99 to -50: " + library.hudDepth);
                GameObject burst = library.PlaceEffectTwo();
                Assert.True(burst != null && burst.transform.localPosition == new Vector3(0, -200, 0) && burst.transform.localScale == new Vector3(360, 360, 1), "the burst");
                made.Add(burst);
            }
            HostClock.Frames(1, 0.1f);
            float before = library.hudDepth;
            GameObject orphan = null;
            List<string> lines = LogLines.While(() => orphan = library.PlaceEffectZero());
            HostClock.Frames(1, 0.1f);
            Assert.True(orphan == null && LogLines.Count(lines, "no HUD") == 1 && library.hudDepth == before, "no HUD root: null, logged, the depth kept");
            Assert.Equal(0, CopiesOf(GameLiterals.HudWidgets.EffectLevelUp), "and the copy went");
            foreach (GameObject copy in made)
                Gone(copy);
        }

        static TarneKits.Widgets.UiPanel banner0Panel(GameObject banner)
        {
            return banner.GetComponentInChildren<TarneKits.Widgets.UiSprite>().panel;
        }

        static int CopiesOf(string path)
        {
            string name = path.Substring(path.LastIndexOf('/') + 1) + "(Clone)";
            int n = 0;
            foreach (TimedDestroy effect in HudStage.SceneObjectsOfType<TimedDestroy>())
                if (effect.name == name)
                    ++n;
            return n;
        }

        public static void TheBurstShakesTheCameraEvenWhenRefused()
        {
            var library = new UIEffectLibrary();
            using (var stage = new HudStage())
            {
                stage.player.viewKick = new ViewKick();
                GameObject burst = library.PlaceEffectTwo();
                Assert.True(burst != null && !stage.player.viewKick.idle && stage.player.viewKick.profile is ShudderKick, "made, and kick 3 plays locked");
                stage.player.viewKick = new ViewKick();
                Assert.True(library.PlaceEffectTwo() == null && !stage.player.viewKick.idle, "refused in the same instant: the kick still plays");
                Gone(burst);
            }
        }

        public static void PlayerAndTargetKindsNeedALevelAndTheirObject()
        {
            var library = new UIEffectLibrary();
            LevelContext before = WithLevel(null);
            try
            {
                using (var stage = new HudStage())
                {
                    stage.player.transform.position = new Vector3(4, 0, 2);
                    Assert.True(library.PlaceEffectOnPlayer() == null && library.PlaceEffectOnTarget(stage.player.transform) == null, "no level: nothing");
                    WithLevel(new LevelContext());
                    GameObject on = library.PlaceEffectOnPlayer();
                    Vector3 expected = new Vector3(4, 1.5f, 2) + stage.player.transform.forward * 0.5f;
                    Assert.True(on != null && on.transform.parent == stage.player.transform && (on.transform.position - expected).sqrMagnitude < 1e-6f, "over the player");
                    GameObject mark = library.PlaceEffectOnTarget(stage.player.transform);
                    Assert.True(mark != null && mark.transform.parent == stage.player.transform && mark.transform.position == new Vector3(4, 1, 2), "one up on the target");
                    Assert.True(library.PlaceEffectOnTarget(null) == null, "no target: nothing");
                    Gone(on);
                    Gone(mark);
                }
                using (new HudStage(false))
                {
                    var fresh = new UIEffectLibrary();
                    Assert.True(fresh.PlaceEffectOnPlayer() == null, "a level without a player: nothing");
                    Assert.True(fresh.GetEffect(UIEffectKind.OnPlayer) != null, "and nothing was asked of the gate");
                }
            }
            finally
            {
                WithLevel(before);
            }
        }
    }
}
