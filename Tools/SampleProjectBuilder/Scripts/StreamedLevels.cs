using System;
using System.Collections;
using TarneEngine;

namespace SampleScripts
{
    // Downloads the scene stream at TARNE_SAMPLE_LEVELS_URL (levels "LevelOne" to "LevelThree"),
    // loads its first level as soon as the stream is ready, with the rest still downloading, then
    // waits for the third level to arrive and loads that one too. The player quits once it is
    // through; each step is a "StreamedLevels:" line.
    public class StreamedLevels : MonoBehaviour
    {
        const int kFramesToWait = 20000;

        IEnumerator Start()
        {
            DontDestroyOnLoad(gameObject);
            yield return StartCoroutine(Load());
            Application.Quit();
        }

        IEnumerator Load()
        {
            WWW download = new WWW(Environment.GetEnvironmentVariable("TARNE_SAMPLE_LEVELS_URL"));
            yield return download;
            if (download.error != null)
            {
                SampleLog.Line("StreamedLevels: error: " + download.error);
                yield break;
            }
            SampleLog.Line("StreamedLevels: ready, LevelOne " + Application.CanStreamedLevelBeLoaded("LevelOne") +
                           ", LevelThree " + Application.CanStreamedLevelBeLoaded("LevelThree"));
            yield return StartCoroutine(LoadAndFind("LevelOne", "First Arrival"));
            for (int frame = 0; frame < kFramesToWait && !Application.CanStreamedLevelBeLoaded("LevelThree"); ++frame)
                yield return null;
            yield return StartCoroutine(LoadAndFind("LevelThree", "Last Arrival"));
        }

        IEnumerator LoadAndFind(string level, string marker)
        {
            if (!Application.CanStreamedLevelBeLoaded(level))
            {
                SampleLog.Line("StreamedLevels: " + level + " never arrived");
                yield break;
            }
            Application.LoadLevel(level);
            for (int frame = 0; frame < kFramesToWait && GameObject.Find(marker) == null; ++frame)
                yield return null;
            SampleLog.Line("StreamedLevels: loaded " + level + (GameObject.Find(marker) != null ? " with " + marker : " without " + marker));
        }
    }
}
