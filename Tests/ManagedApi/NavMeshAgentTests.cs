using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // A 10 m floor from the origin as the scene's navigation mesh, and what the native agent holds.
    public static class NavMeshFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void LoadFloor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnloadFloor();
        // Bit 0 moves the transform, bit 3 stopped, bit 4 stopped with updates off.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StateFlags(NavMeshAgent agent);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsPlaced(NavMeshAgent agent);
        // The navigation manager's update, frames times.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Step(int frames, float seconds);
    }
}

namespace TarneEngine.Tests
{
    public static class NavMeshAgentTests
    {
        const string kNotPlaced = "can only be called on an active agent that has been placed on a NavMesh.";

        static NavMeshAgent MakeAgent(Vector3 position)
        {
            GameObject owner = new GameObject("Agent");
            owner.transform.position = position;
            return (NavMeshAgent)owner.AddComponent(typeof(NavMeshAgent));
        }

        static int Count(string text, string fragment)
        {
            int count = 0;
            for (int at = text.IndexOf(fragment); at >= 0; at = text.IndexOf(fragment, at + fragment.Length))
                ++count;
            return count;
        }

        public static void StopWithoutArgumentsKeepsMovingTheTransform()
        {
            NavMeshFixture.LoadFloor();
            try
            {
                NavMeshAgent agent = MakeAgent(new Vector3(2, 0, 2));
                Assert.True(NavMeshFixture.IsPlaced(agent), "placed on the floor");
                agent.Stop();
                Assert.Equal(8 | 2 | 1, NavMeshFixture.StateFlags(agent), "stopped, still moving its transform");
                agent.Resume();
                agent.Stop(true);
                Assert.Equal(16 | 8 | 2, NavMeshFixture.StateFlags(agent), "stopped with updates off");
                Object.DestroyImmediate(agent.gameObject);
            }
            finally
            {
                NavMeshFixture.UnloadFloor();
            }
        }

        public static void SetDestinationOnAnInactiveAgentAnswersFalseWithOneError()
        {
            NavMeshFixture.LoadFloor();
            try
            {
                NavMeshAgent agent = MakeAgent(new Vector3(2, 0, 2));
                agent.gameObject.SetActive(false);
                bool answer = true;
                string log = EngineHost.CaptureConsole(() => answer = agent.SetDestination(new Vector3(5, 0, 5)));
                Assert.True(!(answer), "an inactive agent has no destination");
                Assert.Equal(1, Count(log, "\"SetDestination\" " + kNotPlaced), "one error: " + log);
                Object.DestroyImmediate(agent.gameObject);
            }
            finally
            {
                NavMeshFixture.UnloadFloor();
            }
        }

        public static void UnplacedAgentHasNoVelocityAndKeepsItsSettings()
        {
            NavMeshAgent agent = null;
            EngineHost.CaptureConsole(() => agent = MakeAgent(new Vector3(2, 0, 2)));
            Assert.True(!(NavMeshFixture.IsPlaced(agent)), "no mesh to stand on");
            Assert.Equal(Vector3.zero, agent.velocity, "velocity");
            agent.speed = -3;
            Assert.Exactly(0.0f, agent.speed, "speed -3");
            agent.speed = 1e20f;
            Assert.Exactly(1e15f, agent.speed, "speed 1e20");
            Object.DestroyImmediate(agent.gameObject);
        }

        public static void RaycastIntoOpenFloorReachesItsTarget()
        {
            NavMeshFixture.LoadFloor();
            try
            {
                NavMeshAgent agent = MakeAgent(new Vector3(2, 0, 2));
                NavMeshHit hit;
                Vector3 target = new Vector3(6, 0, 3);
                Assert.True(!agent.Raycast(target, out hit), "nothing in the way");
                Assert.True(!(hit.hit), "no hit");
                Assert.Equal(target, hit.position, "the hit lies at the target");
                Assert.True(hit.distance > 4.1f && hit.distance < 4.2f, "distance " + hit.distance);
                Object.DestroyImmediate(agent.gameObject);
            }
            finally
            {
                NavMeshFixture.UnloadFloor();
            }
        }
    }
}
