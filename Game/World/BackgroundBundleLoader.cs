using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Keeps the bundle registry's entries loaded while wanted and unloaded once unused: one pass of
    // the background routine after another, a frame apart, for as long as the scene runs.
    public class BackgroundBundleLoader : MonoBehaviour
    {
        void Start()
        {
            StartCoroutine(Passes());
        }

        IEnumerator Passes()
        {
            while (true)
            {
                var pass = new BackgroundBundleLoadRoutine(GameApp.Instance.BundleRegistry);
                while (pass.MoveNext())
                    yield return pass.Current;
                yield return 0;
            }
        }
    }
}
