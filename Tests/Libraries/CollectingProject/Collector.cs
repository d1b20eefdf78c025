using System;
using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace CollectingScripts
{
    // Forces collections from Start, from every Update and from a coroutine, and allocates as games
    // do, while the loading thread reads this level again and again (it reads the script
    // behaviours of each copy, attached to the runtime for each read).
    public class Collector : MonoBehaviour
    {
        const int kLoads = 4;

        // The scene's own copy drives the run; the copies of the additive loads only count.
        static Collector s_First;
        static int s_Copies;
        static int s_Collections;
        static int s_Loads;
        static AsyncOperation s_Load;

        byte[][] m_Kept = new byte[64][];
        int m_Frames;

        void Awake()
        {
            if (s_First == null)
                s_First = this;
        }

        void Start()
        {
            s_Copies++;
            Collect();
            if (this != s_First)
                return;
            for (int i = 0; i < 200000; i++)
                m_Kept[i % m_Kept.Length] = new byte[4096];
            var made = new List<GameObject>();
            for (int i = 0; i < 10000; i++)
            {
                GameObject go = new GameObject("made");
                go.AddComponent<Ballast>();
                made.Add(go);
            }
            Collect();
            foreach (GameObject go in made)
                DestroyImmediate(go);
            StartCoroutine(CollectEveryFrame());
            Line("Collector: Start allocated and collected");
        }

        void Update()
        {
            if (this != s_First)
                return;
            m_Frames++;
            Collect();
            if (s_Loads < kLoads && (s_Load == null || s_Load.isDone))
            {
                s_Load = Application.LoadLevelAdditiveAsync(0);
                s_Loads++;
            }
        }

        IEnumerator CollectEveryFrame()
        {
            while (true)
            {
                Collect();
                yield return null;
            }
        }

        void OnApplicationQuit()
        {
            if (this == s_First)
                Line("Collector: " + m_Frames + " frames, " + s_Loads + " level loads, " + s_Copies + " copies, " +
                     (s_Collections > 2 * m_Frames ? "collected every frame" : "missed collections"));
        }

        static void Collect()
        {
            GC.Collect();
            s_Collections++;
        }

        static void Line(string text)
        {
            TarneLogWriter.WriteStringToTarneLog(text + "\n");
        }
    }

    // Stored fields the loading thread reads into managed objects.
    public class Ballast : MonoBehaviour
    {
        public List<int> weights;
    }
}
