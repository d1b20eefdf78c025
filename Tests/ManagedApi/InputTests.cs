using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Keys, axes, touches and the emulated mouse as the host's frames deliver them.
    public static class InputTests
    {
        private const int kBegan = 0;
        private const int kEnded = 3;

        public static void KeyIsDownThenHeldThenUpAcrossFrames()
        {
            EngineHost.SetKey((int)KeyCode.A, true);
            EngineHost.StepFrame(0.02f);
            Assert.True(Input.GetKeyDown(KeyCode.A) && Input.GetKey(KeyCode.A) && Input.anyKeyDown, "pressed frame");
            EngineHost.StepFrame(0.02f);
            Assert.True(!Input.GetKeyDown(KeyCode.A) && Input.GetKey(KeyCode.A) && !Input.anyKeyDown, "held frame");
            EngineHost.SetKey((int)KeyCode.A, false);
            EngineHost.StepFrame(0.02f);
            Assert.True(Input.GetKeyUp(KeyCode.A) && !Input.GetKey(KeyCode.A), "released frame");
            EngineHost.StepFrame(0.02f);
            Assert.True(!Input.GetKeyUp(KeyCode.A), "released only once");
        }

        public static void KeyCodesOutsideTheTableAreRefusedAndMouseButtonsAreNot()
        {
            Assert.True(!Input.GetKey(KeyCode.None), "no key is never pressed");
            foreach (int code in new[] { 570, -1, int.MaxValue })
            {
                Assert.Throws<TarneException>(() => Input.GetKey((KeyCode)code), "Invalid KeyCode enum.", "GetKey " + code);
                Assert.Throws<TarneException>(() => Input.GetKeyDown((KeyCode)code), "Invalid KeyCode enum.", "GetKeyDown " + code);
                Assert.Throws<TarneException>(() => Input.GetKeyUp((KeyCode)code), "Invalid KeyCode enum.", "GetKeyUp " + code);
            }
            foreach (int button in new[] { -1, 247, 1000, int.MinValue })
                Assert.True(!Input.GetMouseButton(button) && !Input.GetMouseButtonDown(button) && !Input.GetMouseButtonUp(button),
                            "mouse button " + button);
        }

        public static void AxesAndButtonsFollowTheirKeys()
        {
            EngineHost.SetKey((int)KeyCode.RightArrow, true);
            EngineHost.SetKey((int)KeyCode.Space, true);
            for (int i = 0; i < 10; ++i)
                EngineHost.StepFrame(0.05f);
            Assert.True(Input.GetAxis("Horizontal") > 0.5f, "axis moves toward its positive key");
            Assert.Exactly(0.0f, Input.GetAxis("No Such Axis"), "unknown axis");
            Assert.True(Input.GetButton("Jump") && !Input.GetButtonDown("Jump"), "held button");
            EngineHost.SetKey((int)KeyCode.RightArrow, false);
            EngineHost.SetKey((int)KeyCode.Space, false);
            EngineHost.StepFrame(0.05f);
            Assert.True(Input.GetButtonUp("Jump") && !Input.GetButton("Jump"), "released button");
            Assert.True(!Input.GetButton(null), "a null name is the empty name");
            for (int i = 0; i < 10; ++i)
                EngineHost.StepFrame(0.05f);
        }

        public static void TapIsSeenAsBeganThenEndedThenNothing()
        {
            EngineHost.Touch(101, kBegan, 10.0f, 20.0f);
            EngineHost.StepFrame(0.02f);
            Assert.Equal(1, Input.touchCount, "one touch");
            Touch touch = Input.GetTouch(0);
            Assert.Equal(TouchPhase.Began, touch.phase, "began");
            Assert.Equal(0, touch.fingerId, "first slot");
            Assert.Exactly(10.0f, touch.position.x, "x in pixels");
            Assert.Exactly(460.0f, touch.position.y, "y from the bottom");
            Assert.True(Input.GetMouseButton(0), "the finger holds the emulated mouse button");
            Assert.Exactly(10.0f, Input.mousePosition.x, "emulated mouse x");

            EngineHost.Touch(101, kEnded, 10.0f, 20.0f);
            EngineHost.StepFrame(0.02f);
            Assert.Equal(TouchPhase.Ended, Input.touches[0].phase, "ended");
            Assert.Throws<TarneException>(() => Input.GetTouch(1), "Index out of bounds.", "past the count");
            Assert.Throws<TarneException>(() => Input.GetTouch(-1), "Index out of bounds.", "negative index");

            EngineHost.StepFrame(0.02f);
            Assert.Equal(0, Input.touchCount, "gone after its end was reported");
            Touch[] none = Input.touches;
            Assert.True(none != null && none.Length == 0, "an empty array, not null");
        }

        public static void AccelerationIsTheLastSample()
        {
            Assert.Near(Vector3.zero, Input.acceleration, 0.0f, "no sample yet");
            EngineHost.Accelerate(0.25f, -0.5f, -1.0f);
            EngineHost.Accelerate(0.0f, -1.0f, 0.125f);
            EngineHost.StepFrame(0.02f);
            Assert.Near(new Vector3(0.0f, -1.0f, 0.125f), Input.acceleration, 0.0f, "last sample");
        }

        public static void SensorsAndTextsReadNeutralWithoutAnyInput()
        {
            Assert.Equal(DeviceOrientation.Unknown, Input.deviceOrientation, "no orientation sensor");
            Assert.Equal("", Input.inputString, "no typed text");
            Assert.Equal("", Input.compositionString, "no composition");
            Input.compositionCursorPos = new Vector2(3.0f, 4.0f);
            Input.imeCompositionMode = IMECompositionMode.On;
            Input.ResetInputAxes();
        }
    }
}
