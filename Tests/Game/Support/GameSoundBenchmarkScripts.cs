using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/GameSoundBenchmark.cpp: 200 play-if-idle requests over
    // 20 paths whose sounds all play (so none plays again), against 200 lookups of the same paths
    // in a plain table with the same liveness test.
    public static class GameSoundBenchmarkScripts
    {
        static GameSoundManager s_Manager;
        static string[] s_Paths;
        static GameObject s_Owner;
        static Dictionary<string, List<KeyValuePair<GameObject, Object>>> s_Plain;

        public static void MakeSounds(int paths)
        {
            var host = new GameObject("benchmark sounds");
            s_Manager = host.AddComponent<GameSoundManager>();
            s_Owner = new GameObject("benchmark owner");
            s_Paths = new string[paths];
            s_Plain = new Dictionary<string, List<KeyValuePair<GameObject, Object>>>();
            for (int i = 0; i < paths; ++i)
            {
                s_Paths[i] = "benchmark/sound" + i;
                var sound = new GameObject("benchmark sound " + i);
                s_Manager.AddSoundObject(s_Paths[i], new AudioObject(sound, s_Owner));
                s_Plain[s_Paths[i]] = new List<KeyValuePair<GameObject, Object>> { new KeyValuePair<GameObject, Object>(sound, s_Owner) };
            }
        }

        public static int PlayIfIdle200()
        {
            for (int i = 0; i < 200; ++i)
                s_Manager.PlayForIfIdle(s_Paths[i % s_Paths.Length], s_Owner);
            return s_Paths.Length;
        }

        public static int LiveLookup200()
        {
            int live = 0;
            for (int i = 0; i < 200; ++i)
            {
                List<KeyValuePair<GameObject, Object>> list;
                if (s_Plain.TryGetValue(s_Paths[i % s_Paths.Length], out list) && list[0].Key != null && list[0].Value == s_Owner)
                    ++live;
            }
            return live;
        }
    }
}
