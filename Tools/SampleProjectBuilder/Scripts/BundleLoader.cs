using System;
using System.Collections;
using TarneEngine;

namespace SampleScripts
{
    // Downloads the web stream at TARNE_SAMPLE_BUNDLE_URL, waits for it, and puts the main asset
    // of its bundle (a prefab) into the scene. With TARNE_SAMPLE_BUNDLE_VERSION set the download
    // goes through the bundle cache under that version, so a later run loads it from disk. The
    // player quits once the loader is through.
    public class BundleLoader : MonoBehaviour
    {
        IEnumerator Start()
        {
            yield return StartCoroutine(Load());
            Application.Quit();
        }

        IEnumerator Load()
        {
            string url = Environment.GetEnvironmentVariable("TARNE_SAMPLE_BUNDLE_URL");
            if (string.IsNullOrEmpty(url))
                url = "http://127.0.0.1:8000/treasure.tarne3d";
            string version = Environment.GetEnvironmentVariable("TARNE_SAMPLE_BUNDLE_VERSION");
            WWW download = string.IsNullOrEmpty(version) ? new WWW(url)
                                                         : WWW.LoadFromCacheOrDownload(url, int.Parse(version));
            SampleLog.Line("BundleLoader: waiting for " + url);
            yield return download;
            if (download.error != null)
            {
                SampleLog.Line("BundleLoader: error: " + download.error);
                yield break;
            }
            AssetBundle bundle = download.assetBundle;
            if (bundle == null)
            {
                SampleLog.Line("BundleLoader: the download holds no asset bundle");
                yield break;
            }
            GameObject prefab = bundle.mainAsset as GameObject;
            if (prefab == null)
            {
                SampleLog.Line("BundleLoader: the bundle has no prefab as its main asset");
                yield break;
            }
            GameObject copy = (GameObject)Instantiate(prefab);
            SampleLog.Line("BundleLoader: instantiated " + copy.name + " from " + bundle.name);
            // The copy is a scene object of its own; the bundle's files are no longer needed.
            bundle.Unload(false);
            SampleLog.Line("BundleLoader: " + GameObject.Find(copy.name).name + " is in the scene");
        }
    }
}
