using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The small scene behaviours over whole script frames.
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

        // The companion walks with its owner's movement mode, idles while he stands and keeps the
        // mode it has for one outside 0-3; its extras show for 1 s, then hide for 30 s, from the start.
        public static void CompanionFollowsItsOwnersCommandAndBlinksItsExtras()
        {
            SceneObjects.Run(() =>
            {
                GameObject model = SceneObjects.Make("companion");
                for (int i = 0; i < 3; ++i)
                {
                    var holder = new GameObject("holder" + i);
                    holder.transform.parent = model.transform;
                    var extra = new GameObject("extra" + i);
                    extra.transform.parent = holder.transform;
                    extra.AddComponent("EllipsoidParticleEmitter");
                }
                var hero = new LocalHero { controller = new PlayerInputController() };
                var companion = model.AddComponent<CompanionAnimator>();
                companion.owner = hero;
                PlayerControl command = hero.controller.command;
                HostClock.Frames(1, 0.25f);
                Assert.True(companion.shown, "shown from the start");
                Assert.Equal("idle", companion.currentClip, "standing");
                command.moveInput = new Vector3(0f, 0f, 1f);
                command.moveDirection = MoveDirection.Left;
                HostClock.Frames(1, 0.25f);
                Assert.Equal("walk_left", companion.currentClip, "the mode's clip while moving");
                command.moveDirection = 7;
                HostClock.Frames(1, 0.25f);
                Assert.Equal("walk_left", companion.currentClip, "a mode outside 0-3 changes nothing");
                HostClock.Frames(2, 0.25f);
                Assert.True(companion.shown, "shown for a whole second");
                HostClock.Frames(1, 0.25f);
                Assert.True(!companion.shown, "hidden once it has passed");
                HostClock.Frames(120, 0.25f);
                Assert.True(!companion.shown, "hidden for a whole 30 s");
                HostClock.Frames(1, 0.25f);
                Assert.True(companion.shown, "then shown again");
            });
        }

        // The emitter keeps emitting for its duration, then is switched off every frame after.
        public static void StopperSwitchesItsEmitterOffAfterItsDuration()
        {
            EmitterSteps.Run<EmitterStopper>(
                EmitterSteps.After(8, true, "emitting within its 2 s"),
                EmitterSteps.After(4, false, "off once they are past"),
                EmitterSteps.After(1, false, "and kept off", switchOn: true));
        }
    }
}
