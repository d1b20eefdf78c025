using System.Collections;
using TarneEngine;

namespace TarneGame
{
    // Keeps the bundle registry's entries loaded while wanted and unloaded once unused: a pass of the
    // background routine whenever some entry needs one, for as long as the scene runs.
    public class BackgroundBundleLoader : MonoBehaviour
    {
        void Start()
        {
            StartCoroutine(Passes());
        }

        IEnumerator Passes()
        {
            BundleRegistry registry = GameApp.Instance.BundleRegistry;
            while (true)
            {
                while (!registry.NeedsRefresh())
                    yield return null;
                var pass = new BackgroundBundleLoadRoutine(registry);
                while (pass.MoveNext())
                    yield return pass.Current;
                yield return 0;
            }
        }
    }
}
