using System.Collections;
using System.Collections.Generic;
using TarneEngine;

namespace TarneGame
{
    // The preload of an enemy kind's bundles for the wave and roster routines.
    public static class EnemyBundles
    {
        // The extra bundles, then the model bundle, each waited for a frame at a time; a failed load
        // or timeout seconds without the main asset add the kind to skipped (logged once) instead
        // of waiting for ever. A kind already skipped is not tried again.
        public static IEnumerator Preload(int kind, HashSet<int> skipped, float timeout)
        {
            if (skipped.Contains(kind))
                yield break;
            BundleRegistry bundles = GameApp.Instance.BundleRegistry;
            var names = new List<string>(EnemyLiterals.ExtraBundles(kind));
            string main = EnemyLiterals.MainBundle(kind);
            int extras = names.Count;
            if (main == null)
            {
                Debug.LogError("enemy kind " + kind + " has no model bundle");
                skipped.Add(kind);
                yield break;
            }
            names.Add(main);
            for (int i = 0; i < names.Count; ++i)
            {
                string name = names[i];
                bundles.Acquire(name, i < extras ? 4 : 5);
                float start = Time.time;
                while (!bundles.HasMainAsset(name))
                {
                    string error = bundles.ErrorOf(name);
                    if (error != null || Time.time - start > timeout)
                    {
                        Debug.LogError(error != null ? "bundle " + name + " failed: " + error : "bundle " + name + " timed out");
                        skipped.Add(kind);
                        yield break;
                    }
                    yield return null;
                }
            }
        }
    }
}
