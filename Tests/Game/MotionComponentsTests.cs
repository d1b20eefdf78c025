using TarneEngine;
using TarneEngine.TestSupport;

namespace TarneGame.Tests
{
    // The motion components over whole script frames.
    public static class MotionComponentsTests
    {
        public static void PathGrowerAndProximityRules()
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

        public static void TurnersAndSeekersMoveByGameTime()
        {
            SceneObjects.Run(() =>
            {
                var turner = SceneObjects.Make("turner").AddComponent<Rotator>();
                turner.angularSpeed = new Vector3(0f, 90f, 0f);
                var target = SceneObjects.Make("target", new Vector3(0f, 0f, 100f));
                var seeker = SceneObjects.Make("seeker").AddComponent<TargetSeeker>();
                seeker.target = target.transform;
                var idle = SceneObjects.Make("idle", new Vector3(3f, 0f, 0f)).AddComponent<TargetSeeker>();
                HostClock.Frames(4, 0.25f);
                Assert.Near(90f, turner.transform.eulerAngles.y, 1e-3f, "a quarter turn in a second");
                Assert.Near(new Vector3(0f, 0f, 5f), seeker.transform.position, 1e-3f, "5 units a second toward the target");
                Assert.Near(new Vector3(3f, 0f, 0f), idle.transform.position, 1e-6f, "without a target it stays");
            });
        }
    }
}
