using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // The baseline's script: an update that does nothing.
    public class RobotTickEmptyScript : MonoBehaviour
    {
        public void Update()
        {
        }
    }

    // The managed halves of Benchmarks/Game/RobotTickBenchmark.cpp: robots playing with nothing
    // due (no timer ready, nothing received, the heartbeat sent once at the start), and as many
    // empty scripts, each updated by the engine's update phase.
    public static class RobotTickBenchmarkScripts
    {
        static readonly List<GameObject> s_Made = new List<GameObject>();

        public static void MakeRobots(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                var robot = new GameObject("Robot_" + i).AddComponent<RobotUser>();
                robot.RobotNumber = i;
                robot.Connection = new RecordingConnection { online = true };
                s_Made.Add(robot.gameObject);
            }
        }

        // After the update that started them: each robot playing, its state entered.
        public static void StartPlaying()
        {
            foreach (GameObject made in s_Made)
            {
                RobotUser robot = made.GetComponent<RobotUser>();
                robot.ChangeState(RobotUser.PlayingStateId);
                robot.Tick();
                robot.Tick();
            }
        }

        public static void MakeScripts(int count)
        {
            for (int i = 0; i < count; ++i)
                s_Made.Add(new GameObject("Script_" + i, typeof(RobotTickEmptyScript)));
        }

        public static void DestroyAll()
        {
            foreach (GameObject made in s_Made)
                Object.DestroyImmediate(made);
            s_Made.Clear();
        }
    }
}
