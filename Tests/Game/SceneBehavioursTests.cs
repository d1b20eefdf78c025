using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The small scene behaviours and the motion components over whole script frames.
    public static class SceneBehavioursTests
    {
        public static void TimersRevealAndDestroy()
        {
            SceneObjects.Run(() =>
            {
                var doomed = SceneObjects.Make("doomed").AddComponent<TimedDestroy>();
                HostClock.Frames(1, 0.25f);
                Assert.True(doomed != null, "lifetime 0: not in the frame time has not moved since its start");
                HostClock.Frames(1, 0.25f);
                Assert.True(doomed == null, "destroyed on the first update after time advanced");

                var reveal = SceneObjects.Make("reveal").AddComponent<DelayedReveal>();
                HostClock.Frames(4, 0.25f);
                Assert.True(!reveal.shown, "hidden until told");
                reveal.revealTime = Time.time;
                HostClock.Frames(1, 0.25f);
                Assert.True(reveal.shown, "shown once the time is past");
                reveal.revealTime = Time.time + 1f;
                HostClock.Frames(1, 0.25f);
                Assert.True(!reveal.shown, "a time in the future hides it again");
                HostClock.Frames(4, 0.25f);
                Assert.True(reveal.shown, "until then");
            });
        }

        public static void DelayedActionsAndActivationTrees()
        {
            SceneObjects.Run(() =>
            {
                GameObject target = SceneObjects.Make("target");
                target.SetActive(false);
                var none = SceneObjects.Make("none").AddComponent<DelayedAction>();
                none.target = target.transform;
                var noTarget = SceneObjects.Make("noTarget").AddComponent<DelayedAction>();
                noTarget.action = 1;
                var odd = SceneObjects.Make("odd").AddComponent<DelayedAction>();
                odd.target = target.transform;
                odd.action = 7;
                var activate = SceneObjects.Make("activate").AddComponent<DelayedAction>();
                activate.target = target.transform;
                activate.action = 1;
                activate.delay = 0.5f;
                HostClock.Frames(1, 0.25f);
                Assert.True(!none.scheduled && !noTarget.scheduled && odd.scheduled, "action 0 or no target schedules nothing; 7 schedules");
                Assert.True(!target.activeSelf, "not before its delay");
                HostClock.Frames(4, 0.25f);
                Assert.True(target.activeSelf, "activated after its delay");

                GameObject root = SceneObjects.Make("root");
                var kids = new GameObject[3];
                for (int i = 0; i < 3; ++i)
                {
                    kids[i] = SceneObjects.Make("kid" + i);
                    kids[i].transform.parent = root.transform;
                    GameObject grandchild = SceneObjects.Make("grand" + i);
                    grandchild.transform.parent = kids[i].transform;
                    grandchild.SetActive(false);
                    kids[i].SetActive(false);
                }
                root.SetActive(false);
                ObjectActivation.SetActiveTree(root, true);
                Assert.True(root.activeSelf && kids[0].activeSelf && kids[2].activeSelf && kids[1].transform.GetChild(0).gameObject.activeSelf,
                    "all inactive: the whole tree");
                ObjectActivation.SetActiveTree(root, false);
                Assert.True(!root.activeSelf && kids[0].activeSelf, "deactivating leaves the children's flags");
                kids[0].SetActive(false);
                kids[2].SetActive(false);
                ObjectActivation.ActivateTree(root.transform);
                Assert.True(root.activeSelf && !kids[0].activeSelf && kids[1].activeSelf, "one child active: only the object");
                kids[1].SetActive(false);
                root.SetActive(false);
                ObjectActivation.ActivateWithParents(kids[1].transform.GetChild(0).gameObject);
                Assert.True(root.activeSelf && kids[1].activeSelf && !kids[0].activeSelf, "up to the root");
            });
        }

        public static void SplashLoadsOnceWithOrWithoutAFader()
        {
            SceneObjects.Run(() =>
            {
                var splash = SceneObjects.Make("splash").AddComponent<SplashTimer>();
                splash.levelName = GameLiterals.Levels.Boot;
                splash.delay = 0.5f;
                // Its start runs in the first frame: past 0.5 s is the fourth.
                HostClock.Frames(3, 0.25f);
                Assert.True(!splash.held, "waits its delay");
                var errors = new List<string>();
                Application.RegisterLogCallback((text, trace, type) =>
                {
                    // The test host has no levels to load; only a fault of the timer counts.
                    if (type == LogType.Exception)
                        errors.Add(text);
                });
                try
                {
                    HostClock.Frames(1, 0.25f);
                }
                finally
                {
                    Application.RegisterLogCallback(null);
                }
                Assert.True(splash == null || splash.held, "without a fader it loads, unfaded and without a fault");
                Assert.Equal(0, errors.Count, "no exception: " + string.Join("|", errors.ToArray()));
            });
        }

        public static void MotionComponents()
        {
            SceneObjects.Run(() =>
            {
                object[][] alphas = { new object[] { 0f, 0f }, new object[] { 2f, 0f }, new object[] { 0.5f, 0.6f },
                    new object[] { 5f / 6f, 1f }, new object[] { 1f, 1f }, new object[] { 7f / 6f, 1f }, new object[] { 1.5f, 0.6f } };
                foreach (object[] c in alphas)
                    Assert.Near((float)c[1], PathMarker.AlphaAt((float)c[0]), 1e-5f, "alpha at phase " + c[0]);

                var shortPath = SceneObjects.Make("short").AddComponent<PathMarker>();
                shortPath.pointA = new Vector3(1f, 0f, 0f);
                shortPath.pointB = new Vector3(2.5f, 0f, 0f);
                var longPath = SceneObjects.Make("long").AddComponent<PathMarker>();
                longPath.pointB = new Vector3(20f, 0f, 0f);
                HostClock.Frames(4, 0.25f);
                Assert.Near(shortPath.pointA, shortPath.transform.position, 1e-5f, "points less than 2 apart: stays at A");
                Assert.Near(new Vector3(20f * longPath.phase * 0.5f, 0f, 0f), longPath.transform.position, 1e-3f, "glides along the path");

                var grower = SceneObjects.Make("grower").AddComponent<Grower>();
                var clamped = SceneObjects.Make("clamped").AddComponent<Grower>();
                clamped.clampScale = true;
                clamped.maxScale = 2f;
                HostClock.Frames(4, 0.25f);
                Assert.Near(new Vector3(3f, 3f, 3f), grower.transform.localScale, 1e-4f, "grows by its rate");
                Assert.Near(new Vector3(2f, 2f, 2f), clamped.transform.localScale, 1e-5f, "snaps to its largest");

                var mover = SceneObjects.Make("mover").AddComponent<ProximityMover>();
                mover.nearDistance = 5f;
                mover.SetPositions(new Vector3(0f, 0f, 10f), new Vector3(0f, 0f, 0f));
                mover.isNear = true;
                LocalHero previous = GameApp.Instance.GetWorldState().LocalPlayer;
                GameApp.Instance.worldState.LocalPlayer = null;
                try
                {
                    HostClock.Frames(8, 0.25f);
                }
                finally
                {
                    GameApp.Instance.worldState.LocalPlayer = previous;
                }
                Assert.True(mover.isNear, "without a hero it keeps its last answer");
            });
        }
    }
}
