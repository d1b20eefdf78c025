using System.Text;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // Image filter scripts of one camera, recording their calls in one log.
    public class RenderImageRecorder : MonoBehaviour
    {
        public static readonly StringBuilder Log = new StringBuilder();

        void Start() { Log.Append("Start "); }
        void OnRenderImage(RenderTexture source, RenderTexture destination) { Log.Append("OnRenderImage "); }
    }

    public class LDRRenderImageRecorder : MonoBehaviour
    {
        [ImageEffectTransformsToLDR]
        void OnRenderImage(RenderTexture source, RenderTexture destination) { RenderImageRecorder.Log.Append("ToLDR "); }
    }

    public class OpaqueRenderImageRecorder : MonoBehaviour
    {
        [ImageEffectOpaque]
        void OnRenderImage(RenderTexture source, RenderTexture destination) { RenderImageRecorder.Log.Append("Opaque "); }
    }
}

namespace TarneEngine.Tests
{
    public static class ImageFilterScriptTests
    {
        static string Frame()
        {
            RenderImageRecorder.Log.Length = 0;
            CameraFixture.RenderFrame();
            return RenderImageRecorder.Log.ToString();
        }

        public static void OnRenderImageScriptsFilterTheirCameraInComponentOrderWhileEnabled()
        {
            GameObject owner = new GameObject("Filtered");
            owner.AddComponent<Camera>();
            LDRRenderImageRecorder toLDR = owner.AddComponent<LDRRenderImageRecorder>();
            RenderImageRecorder plain = owner.AddComponent<RenderImageRecorder>();
            owner.AddComponent<OpaqueRenderImageRecorder>();

            // The first call starts the script; the after-opaque filter runs between the render
            // loop's queues, before the filters of the finished scene.
            Assert.Equal("Opaque ToLDR Start OnRenderImage ", Frame(), "first frame");
            plain.enabled = false;
            Assert.Equal("Opaque ToLDR ", Frame(), "a disabled script leaves the filters");
            plain.enabled = true;
            Object.DestroyImmediate(toLDR);
            Assert.Equal("Opaque OnRenderImage ", Frame(), "a destroyed script leaves them too");
            Object.DestroyImmediate(owner);
        }

        public static void ScriptsWithoutACameraFilterNothing()
        {
            GameObject owner = new GameObject("NoCamera");
            owner.AddComponent<RenderImageRecorder>();
            Camera camera = new GameObject("Plain").AddComponent<Camera>();
            Assert.Equal("", Frame(), "only the script's own game object's camera takes it");
            Object.DestroyImmediate(owner);
            Object.DestroyImmediate(camera.gameObject);
        }
    }
}
