using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The touch copies over touches injected into the host's touch slots.
    public static class TouchSnapshotTests
    {
        const int kBegan = 0;
        const int kEnded = 3;

        static void Touches(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.Touch(100 + i, kBegan, 10 + 10 * i, 20);
            EngineHost.StepFrame(0.02f);
        }

        static void Release(int count)
        {
            for (int i = 0; i < count; ++i)
                EngineHost.Touch(100 + i, kEnded, 10 + 10 * i, 20);
            EngineHost.StepFrame(0.02f);
            EngineHost.StepFrame(0.02f);
        }

        public static void ReusedArraysInAndOutOfALevel()
        {
            GameApp app = GameApp.Instance;
            app.levelContext = null;
            EngineHost.StepFrame(0.02f);
            Assert.Equal(0, TouchSnapshot.GetTouches().Length, "no touches");

            Touches(2);
            TouchRecord[] outside = TouchSnapshot.GetTouches();
            Assert.Equal(1, outside.Length, "two touches outside a level give one");
            Assert.Equal(Input.GetTouch(0).fingerId, outside[0].fingerId, "the first");
            Assert.Equal(Input.GetTouch(0).position, outside[0].position, "with its position");
            Release(2);

            app.levelContext = new LevelContext();
            try
            {
                Touches(3);
                TouchRecord[] three = TouchSnapshot.GetTouches();
                Assert.Equal(3, three.Length, "three in a level");
                Assert.True(three != TouchSnapshot.GetTouches(), "a new array of three each call");
                Release(3);
                Touches(1);
                TouchRecord[] one = TouchSnapshot.GetTouches();
                Assert.True(one.Length == 1 && one == TouchSnapshot.GetTouches(), "one touch: the same array twice");
                Assert.Equal(3, three.Length, "the array of three is no longer updated");
                Release(1);
                Touches(2);
                TouchRecord[] two = TouchSnapshot.GetTouches();
                Assert.True(two.Length == 2 && two == TouchSnapshot.GetTouches(), "two touches: the kept array");
                Release(2);
            }
            finally
            {
                app.levelContext = null;
            }
        }
    }
}
