using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The scene's coroutines beyond the wave routine's own tests: the two marker lists and their
    // cursors, and the path movers, which wait for the world scene and walk their path's children.
    public static class SceneCoroutinesTests
    {
        public static void KindsOneAndFourteenTakeTheSecondListAndTheCursorsWrapApart()
        {
            SceneObjects.Run(() => {
                var first = new List<GameObject>();
                var second = new List<GameObject>();
                for (int i = 0; i < 3; ++i)
                    first.Add(SceneObjects.Make("A" + i, new Vector3(i, 0f, 0f)));
                for (int i = 0; i < 2; ++i)
                    second.Add(SceneObjects.Make("B" + i, new Vector3(0f, 0f, 10f + i)));
                int a = 0, b = 0;
                var taken = new List<string>();
                foreach (int kind in new[] { 0, 1, 4, 14, 1, 27, 0, 14 })
                {
                    Vector3 at;
                    bool special = SpawnMarkers.IsSpecialKind(kind);
                    Assert.True(special ? SpawnMarkers.Next(second, second.Count, ref b, out at) : SpawnMarkers.Next(first, first.Count, ref a, out at),
                                "kind " + kind + " placed");
                    taken.Add((special ? "B" : "A") + (special ? at.z - 10f : at.x));
                }
                Assert.Equal("A0 B0 A1 B1 B0 A2 A0 B1", string.Join(" ", taken.ToArray()), "1 and 14 on list B; each list wraps on its own");
                Vector3 none;
                int c = 0;
                Assert.True(!SpawnMarkers.Next(new List<GameObject>(), 0, ref c, out none), "an empty list places nothing");
                first.RemoveAt(2);
                Assert.True(!SpawnMarkers.Next(first, 3, ref a, out none), "a list shorter than its count places nothing");
            });
        }

        public static void TheMoversWaitForTheSceneThenWalkTheirPathsChildren()
        {
            bool ready = WorldSceneController.IsReady;
            SceneObjects.Run(() => {
                try
                {
                    WorldSceneController.IsReady = false;
                    GameObject path = SceneObjects.Make("MoverPath");
                    foreach (Vector3 p in new[] { new Vector3(0f, 0f, 1f), new Vector3(1f, 0f, 1f) })
                    {
                        GameObject point = SceneObjects.Make("P", p);
                        point.transform.parent = path.transform;
                    }
                    var once = SceneObjects.Make("Once", Vector3.zero).AddComponent<ChildPathMover>();
                    once.pathName = "MoverPath";
                    once.speed = 2f;
                    var turning = SceneObjects.Make("Turning", Vector3.zero).AddComponent<NamedPathMover>();
                    turning.pathName = "NoSuchPath";
                    turning.secondPathName = "MoverPath";
                    turning.speed = 2f;
                    turning.loop = true;
                    for (int i = 0; i < 5; ++i)
                        EngineHost.RunFrame(0.05f);
                    Assert.True(once.transform.position == Vector3.zero && once.waypoints.Length == 0, "the scene not ready: nothing moves");
                    WorldSceneController.IsReady = true;
                    EngineHost.RunFrame(0.05f);
                    EngineHost.RunFrame(0.05f);
                    Assert.True(once.waypoints.Length == 2 && turning.waypoints.Length == 2, "the path's children, the second name where the first is missing");
                    Assert.True(once.transform.position.z > 0f && turning.transform.position.z > 0f, "both on their way to the first point");
                    Assert.True(Mathf.Abs(Mathf.DeltaAngle(turning.transform.eulerAngles.y, 0f)) < 30f && once.transform.rotation == Quaternion.identity,
                                "the named mover turns toward its way, the other does not");
                    float start = Time.time;
                    while (once.index == 0 && Time.time - start < 3f)
                        EngineHost.RunFrame(0.02f);
                    while (once.index == 1 && Time.time - start < 3f)
                        EngineHost.RunFrame(0.02f);
                    Assert.True(once.index == 0 && Vector3.Distance(once.transform.position, new Vector3(0f, 0f, 1f)) < 1e-4f,
                                "past the last point: back at the first, not looping");
                }
                finally
                {
                    WorldSceneController.IsReady = ready;
                }
            });
        }
    }
}
