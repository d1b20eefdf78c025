using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The content's sticks: the knob kept within its radius on every line, its release, and the
    // layout's report and device correction.
    public static class VirtualSticksTests
    {
        static Vector2 Knob(VirtualStick stick)
        {
            Vector3 p = stick.Knob.transform.localPosition;
            return new Vector2(p.x, p.y);
        }

        public static void TheKnobStaysWithinItsRadius()
        {
            using (var stage = new HudStage())
            {
                stage.root.OpenMode(GameHudRoot.ModeSolo);
                VirtualStick stick = stage.root.StickPanel.SecondStick;
                Vector2 start = stick.StartPosition;
                Assert.Exactly(60f, stick.Radius, "radius 60");
                // delta, where the knob ends relative to its start
                Vector2[][] cases = {
                    new[] { new Vector2(100, 0), new Vector2(60, 0) },
                    new[] { new Vector2(0, 200), new Vector2(0, 60) },
                    new[] { new Vector2(-300, 0), new Vector2(-60, 0) },
                    new[] { new Vector2(0, -61), new Vector2(0, -60) },
                    new[] { new Vector2(30, -40), new Vector2(30, -40) },
                    new[] { new Vector2(300, 400), new Vector2(36, 48) },
                };
                foreach (Vector2[] c in cases)
                {
                    stick.Recenter(false);
                    stick.Drag(c[0]);
                    Vector2 moved = Knob(stick) - start;
                    Assert.True((moved - c[1]).magnitude < 1e-3f, "drag " + c[0] + " ends at " + moved);
                }
                stick.Knob.transform.localPosition = new Vector3(start.x + 5, start.y, 3);
                stick.Recenter(true);
                Assert.True(stick.Knob.transform.localPosition == new Vector3(start.x + 5, start.y, 3), "a press changes nothing");
                stick.Recenter(false);
                Assert.True(stick.Knob.transform.localPosition == new Vector3(start.x, start.y, 0), "a release puts it back with z 0");
            }
        }

        public static void TheNearerCrossingOfTheCircleIsTaken()
        {
            Vector2 c = new Vector2(10, 10);
            Assert.True(VirtualStick.ClampToCircle(c, new Vector2(10, -50), 5) == new Vector2(10, 5), "vertical, below");
            Assert.True(VirtualStick.ClampToCircle(c, new Vector2(-50, 10), 5) == new Vector2(5, 10), "horizontal, left");
            Assert.True((VirtualStick.ClampToCircle(c, new Vector2(-20, -30), 5) - new Vector2(7, 6)).magnitude < 1e-3f, "a slope, the far side");
        }

        public static void TheLayoutReportsTheSticksAndCorrectsOldDevices()
        {
            using (var stage = new HudStage())
            {
                StickLayout layout = stage.root.StickPanel;
                TouchStickState state = UserStateHUD.Instance.StickState;
                Assert.True(layout.Offset == new Vector3(Screen.width, 0, 0), "the offset set at start from the screen");
                Assert.True(state.StickCenter == layout.GetStickCenter() && state.StickRadius == layout.GetStickRadius(), "the state written at start");
                Assert.Near(60f * Screen.height / 640f, state.StickRadius, 1e-3f, "the radius in pixels");
                Assert.True(state.TapThreshold == 0.3f && state.TouchStarts.Length == 2, "the state's constants");

                Assert.True(StickLayout.GenerationCorrection(14) == new Vector3(-50, 0, 0) && StickLayout.GenerationCorrection(16) == new Vector3(25, 0, 0)
                    && StickLayout.GenerationCorrection(11) == Vector3.zero, "the corrections by generation");
                Vector3 before = layout.SecondStick.transform.localPosition;
                Vector2 plain = layout.GetStickBase(1);
                Assert.True(layout.SecondStick.transform.localPosition == before, "no move for another generation");
                Vector2 corrected = layout.GetStickBase(13);
                Assert.True(layout.SecondStick.transform.localPosition == before + new Vector3(-50, 0, 0), "generation 13: 50 units left");
                Assert.Near(plain.x - (50f * Screen.height / 640f), corrected.x, 1e-2f, "the base moves with it (from the moved place)");
            }
        }

        public static void TheFirstStickShowsOnlyWhileTouchesAreNotTheStick()
        {
            using (var stage = new HudStage())
            {
                StickLayout layout = stage.root.StickPanel;
                TouchStickState state = UserStateHUD.Instance.StickState;
                layout.Show(true);
                Assert.True(!layout.FirstStick.gameObject.activeSelf && layout.SecondStick.gameObject.activeSelf, "touches drive the stick: the first hidden");
                state.StickDisabled = true;
                layout.Show(true);
                Assert.True(layout.FirstStick.gameObject.activeSelf, "disabled for touches: shown");
                layout.Show(false);
                Assert.True(!layout.FirstStick.gameObject.activeSelf && !layout.SecondStick.gameObject.activeSelf, "both hide");
                state.StickDisabled = false;
            }
        }

        // The first tutorial steps hold the attack off: the attack zone's stick then takes no
        // drag, and it looks dimmed like a locked button until the attack is given back.
        public static void TheAttackStickLooksLockedWhileTheAttackIsHeldOff()
        {
            using (var stage = new HudStage())
            {
                StickLayout layout = stage.root.StickPanel;
                var knob = layout.SecondStick.Knob.GetComponent<TarneKits.Widgets.UiSprite>();
                Color face = knob.color;
                stage.player.controller.AttackEnabled = false;
                stage.Frames(1);
                Assert.True(!StickLayout.AttackAllowed() && knob.color.Equals(ControlDimmer.Dim(face)), "held off: dimmed, " + knob.color);
                stage.player.controller.AttackEnabled = true;
                stage.Frames(1);
                Assert.True(StickLayout.AttackAllowed() && knob.color.Equals(face), "given back: as it was, " + knob.color);
            }
        }
    }
}
