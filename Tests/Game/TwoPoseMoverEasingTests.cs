using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The two-pose mover at 30 frames a second: a share of the remaining way each frame, the
    // resting state on the first frame closer than 2 units and the snap on the next.
    public static class TwoPoseMoverEasingTests
    {
        const float kFrame = 1f / 30f;

        static TwoPoseMover Make(GameObject go)
        {
            HostClock.WarmUp();
            go.AddComponent<UiDragSpin>();
            TwoPoseMover mover = go.AddComponent<TwoPoseMover>();
            mover.secondPosition = new Vector3(300f, 0f, 0f);
            mover.firstEuler = new Vector3(0f, 350f, 0f);
            mover.secondEuler = new Vector3(0f, 10f, 0f);
            EngineHost.RunFrame(kFrame);
            return mover;
        }

        public static void EasesAShareOfTheWayAndSnapsAfterArriving()
        {
            var go = new GameObject("Mover");
            try
            {
                TwoPoseMover mover = Make(go);
                Assert.True(mover.target == go.GetComponent<UiDragSpin>(), "the other behaviour on its object moves");
                Assert.Equal(TwoPoseMover.AtFirst, mover.state, "the initial state");
                Assert.Near(new Vector3(0f, 0f, 0f), go.transform.localPosition, 1e-4f, "resting at the first pose");
                Assert.Near(350f, go.transform.localEulerAngles.y, 1e-3f, "its angles");

                mover.Toggle(false);
                Assert.Equal(TwoPoseMover.ToSecond, mover.state, "toggle from rest: easing to the second pose");
                EngineHost.RunFrame(kFrame);
                Assert.Near(10f, go.transform.localPosition.x, 1e-3f, "a thirtieth of 300");
                // No short way round: from 350 down towards 10, not up through 360.
                Assert.Near(350f - 340f / 30f, go.transform.localEulerAngles.y, 1e-2f, "the angle eases through 340 degrees");
                mover.Toggle(false);
                Assert.Equal(TwoPoseMover.ToFirst, mover.state, "a second toggle turns back");
                mover.Toggle(false);

                int frames = 1;
                while (mover.state == TwoPoseMover.ToSecond && frames < 1000)
                {
                    EngineHost.RunFrame(kFrame);
                    ++frames;
                }
                // 300 (29/30)^k < 2 first at k = 148.
                Assert.Equal(148, frames, "frames until closer than 2 units");
                float x = go.transform.localPosition.x;
                Assert.True(mover.state == TwoPoseMover.AtSecond && x > 298f && x < 300f, "resting, not yet at the pose: " + x);
                EngineHost.RunFrame(kFrame);
                Assert.Near(new Vector3(300f, 0f, 0f), go.transform.localPosition, 1e-4f, "snapped on the next frame");
                Assert.Near(10f, go.transform.localEulerAngles.y, 1e-3f, "and its angles");

                mover.GoToFirst(true);
                EngineHost.RunFrame(kFrame);
                Assert.True(mover.state == TwoPoseMover.AtFirst && go.transform.localPosition == Vector3.zero, "at once");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }

        public static void AMoverWithNothingToMoveRemovesItself()
        {
            var go = new GameObject("Alone");
            try
            {
                go.AddComponent<TwoPoseMover>();
                EngineHost.RunFrame(kFrame);
                EngineHost.RunFrame(kFrame);
                Assert.True(go.GetComponent<TwoPoseMover>() == null, "destroyed");
            }
            finally
            {
                Object.DestroyImmediate(go);
            }
        }
    }
}
