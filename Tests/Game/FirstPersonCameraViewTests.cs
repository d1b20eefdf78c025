using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The first-person view, driven by the engine's own frames: look input, pause, recoil, the
    // action guard and the death anchor.
    public static class FirstPersonCameraViewTests
    {
        static FirstPersonCamera View(CameraRig rig)
        {
            var view = rig.camera.AddComponent<FirstPersonCamera>();
            view.lookSensitivity = 1f;
            view.pitchMin = -60f;
            view.pitchMax = 60f;
            view.viewOffset = new Vector3(0f, 1.76f, 0.11f);
            view.Bind();
            // Look input as it comes: not inverted.
            GameApp.Instance.profile.rotation3 = 1;
            GameApp.Instance.profile.rotation5 = 1;
            return view;
        }

        public static void ThePlacementTurnsTheViewToTheSpawnPointAndTheViewTurnsTheHero()
        {
            using (var rig = new CameraRig())
            {
                FirstPersonCamera view = View(rig);
                var spawn = new GameObject("T1b");
                try
                {
                    spawn.tag = TagNames.teamSpawnB;
                    spawn.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
                    var other = new GameObject("T1a");
                    other.tag = TagNames.teamSpawnB;
                    other.transform.position = new Vector3(-5f, 0f, 0f);
                    rig.hero.team = 1;
                    rig.hero.playerSlot = 5;
                    rig.hero.InitForLevel();
                    Object.DestroyImmediate(other);
                    Assert.Near(90f, view.yaw, 0.01f, "the view takes the point's heading");
                    HostClock.Frames(1, 0.02f);
                    Assert.Near(90f, rig.hero.transform.eulerAngles.y, 0.01f, "the hero turns with the view");
                    Assert.Near(rig.eye.position, rig.camera.transform.position, 0.05f, "the camera at the eye");
                }
                finally
                {
                    Object.DestroyImmediate(spawn);
                }
            }
        }

        // The look options invert the player's own look, never the aim assist's turn toward its
        // target; paused controls take neither.
        public static void TheLookOptionsInvertThePlayersLookButNotTheAimAssist()
        {
            using (var rig = new CameraRig())
            {
                FirstPersonCamera view = View(rig);
                HostClock.WarmUp();
                GameApp.Instance.profile.rotation3 = 0;
                GameApp.Instance.profile.rotation5 = 0;
                rig.hero.aimAssist = new AimAssist { lookOutput = new Vector2(1f, 2f) };
                rig.hero.controller.lookDelta = new Vector2(0f, 3f);
                HostClock.Frames(1, 0.02f);
                Assert.True(Mathf.Abs(view.yaw - 1f) < 0.01f && Mathf.Abs(view.pitch + 1f) < 0.01f,
                            "the look inverted (0, -3), the assist as it is (1, 2): yaw " + view.yaw + ", pitch " + view.pitch);
                rig.hero.controller.paused = true;
                HostClock.Frames(1, 0.02f);
                Assert.True(Mathf.Abs(view.yaw - 1f) < 0.01f && Mathf.Abs(view.pitch + 1f) < 0.01f, "paused: no turn at all");
            }
        }

        // The online HUD's Hold holds the view still while it is down, as the weapon sub-panel and
        // the move lesson do through the same flag.
        public static void TheOnlineHoldHoldsTheViewWhilePressed()
        {
            using (var rig = new CameraRig())
            using (var stage = new HudStage(false))
            {
                GameApp.Instance.GetWorldState().LocalPlayer = rig.hero;
                FirstPersonCamera view = View(rig);
                HostClock.WarmUp();
                stage.root.OpenMode(GameHudRoot.ModeOnline);
                rig.hero.controller.lookDelta = new Vector2(10f, 0f);
                HostClock.Frames(1, 0.1f);
                float turned = view.yaw;
                Assert.True(turned > 5f, "the look turns the view: " + turned);
                stage.Panel.OnControl(new HudControlEvent(15, HudControlEvent.Press));
                HostClock.Frames(2, 0.1f);
                Assert.Near(turned, view.yaw, 0.01f, "Hold down: the look turns nothing");
                stage.Panel.OnControl(new HudControlEvent(15, HudControlEvent.Release));
                HostClock.Frames(1, 0.1f);
                Assert.Near(turned + 10f, view.yaw, 0.01f, "let go: the look turns it again");
            }
        }

        public static void APauseStopsTurningButNotTheRecoilsDecay()
        {
            using (var rig = new CameraRig())
            {
                FirstPersonCamera view = View(rig);
                HostClock.WarmUp();
                rig.hero.controller.lookDelta = new Vector2(10f, 0f);
                HostClock.Frames(1, 0.1f);
                Assert.Near(10f, view.yaw, 0.01f, "ten degrees a frame");
                view.Recoil = 2f;
                view.pitch = 10f;
                rig.hero.controller.paused = true;
                HostClock.Frames(1, 0.25f);
                Assert.True(Mathf.Abs(view.Recoil - 1f) < 0.01f && Mathf.Abs(view.pitch - 9f) < 0.01f && Mathf.Abs(view.yaw - 10f) < 0.01f,
                            "paused controls: no turning, but a quarter second works off 1 degree");
                HostClock.Frames(1, 0.25f);
                Assert.True(view.Recoil == 0f && Mathf.Abs(view.pitch - 8f) < 0.01f,
                            "the recoil of 2.0 is gone after 0.5 s, the pitch lowered by 2 in all: " + view.pitch + ", " + view.Recoil);
                rig.hero.controller.paused = false;
                Time.timeScale = 0f;
                HostClock.Frames(1, 0.1f);
                Assert.Near(10f, view.yaw, 0.01f, "a time scale of 0 turns nothing");
                Time.timeScale = 1f;
                HostClock.Frames(1, 0.1f);
                Assert.Near(20f, view.yaw, 0.01f, "turning again");
            }
        }

        public static void TheFrameAfterTheGuardOnlyLevelsTheViewAndTheDeathAnchorHoldsTheFallen()
        {
            using (var rig = new CameraRig())
            {
                FirstPersonCamera view = View(rig);
                HostClock.WarmUp();
                view.pitch = 20f;
                rig.hero.controller.lookDelta = Vector2.zero;
                HostClock.Frames(1, 0.02f);
                Assert.Near(-20f, Mathf.DeltaAngle(0f, rig.camera.transform.eulerAngles.x), 0.01f, "pitched up 20");
                rig.hero.actionGuard.active = true;
                HostClock.Frames(1, 0.02f);
                Assert.True(Mathf.Abs(Mathf.DeltaAngle(0f, rig.camera.transform.eulerAngles.x)) < 0.01f && view.lastGuard,
                            "the guard's first frame levels the view");
                Assert.Near(Player.DownDepth, rig.model.localPosition.y, 0.001f, "and lowers the model");
                HostClock.Frames(1, 0.02f);
                Assert.Near(-20f, Mathf.DeltaAngle(0f, rig.camera.transform.eulerAngles.x), 0.01f, "the next frame pitches again");
                rig.hero.actionGuard.active = false;
                rig.hero.state = Player.DeadState;
                HostClock.Frames(1, 0.02f);
                Assert.Near(rig.death.position, rig.camera.transform.position, 0.001f, "the fallen hero's camera sits at the death anchor");
            }
        }

        sealed class OpenElement : IClosableElement
        {
            public void RequestClose() { }
        }

        // The desktop cursor's rule: locked only while the hero's view is steered, not with a
        // screen or dialogue open, a paused or look-blocked controller or no hero.
        public static void TheViewIsSteeredOnlyWithNothingOpenOverIt()
        {
            using (var rig = new CameraRig())
            {
                PlayerInputController control = rig.hero.controller;
                GameScreenManager screens = GameScreenManager.Instance;
                var element = new OpenElement();
                try
                {
                    Assert.True(HeroCamera.ViewControlled(rig.hero), "the hero's view, nothing open");
                    Assert.True(!HeroCamera.ViewControlled(null), "no hero");
                    control.lookEnabled = false;
                    Assert.True(!HeroCamera.ViewControlled(rig.hero), "look off");
                    control.lookEnabled = true;
                    control.paused = true;
                    Assert.True(!HeroCamera.ViewControlled(rig.hero), "paused");
                    control.paused = false;
                    screens.AddElement(element);
                    Assert.True(!HeroCamera.ViewControlled(rig.hero), "a screen or dialogue open");
                    screens.RemoveElement(element);

                }
                finally
                {
                    control.lookEnabled = true;
                    control.paused = false;
                    screens.RemoveElement(element);
                }
            }
        }
    }
}
