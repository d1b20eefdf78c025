using System;
using System.Collections.Generic;
using System.Threading;
using GameScripts;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Collections, forced and from allocation, finish while engine threads that have run scripts
    // wait in native code. A fault here hangs the host, which its test's timeout reports.
    public static class GarbageCollectionTests
    {
        // Each job worker logs; the threaded callback runs on it, attached for the call, allocates
        // and collects while the main thread waits for the jobs. The workers then stay idle for
        // the tests below.
        public static void CollectionsFinishWhileAndAfterJobWorkersRunScriptCallbacks()
        {
            const int jobs = 24;
            int heard = 0;
            try
            {
                Application.RegisterLogCallbackThreaded((text, stackTrace, type) =>
                {
                    if (text != "from a job worker")
                        return;
                    var kept = new byte[16][];
                    for (int i = 0; i < 2000; i++)
                        kept[i % kept.Length] = new byte[4096];
                    GC.Collect();
                    Interlocked.Increment(ref heard);
                });
                EngineHost.LogFromJobWorkers(jobs, "from a job worker");
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            GC.Collect();
            Assert.Equal(jobs, heard, "every job's message reached the callback");
        }

        public static void ScriptsThatAllocateAsGamesDoFinish()
        {
            GC.Collect();
            var arrays = new byte[64][];
            for (int i = 0; i < 200000; i++)
                arrays[i % arrays.Length] = new byte[4096];
            Assert.Equal(4096, arrays[63].Length, "the last arrays are kept");

            var made = new List<GameObject>();
            for (int i = 0; i < 100000; i++)
                made.Add(new GameObject("made"));
            GC.Collect();
            Assert.Equal("made", made[made.Count - 1].name, "objects kept by the script survive collections");
            foreach (GameObject go in made)
                Object.DestroyImmediate(go);

            GameObject owner = new GameObject("components");
            for (int i = 0; i < 10000; i++)
                owner.AddComponent<EmptyUpdate>();
            GC.Collect();
            Assert.Equal(10000, owner.GetComponents<EmptyUpdate>().Length, "every added component is there");
            Object.DestroyImmediate(owner);
        }
    }
}
