using System;
using System.Runtime.CompilerServices;
using System.Text;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    // The camera passes of one player frame: the off-screen cameras, then the screen cameras of
    // the host's render manager (a 16 x 16 window).
    public static class CameraFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RenderFrame();
    }

    // Records the camera messages of its game object's cameras.
    public class CameraMessageRecorder : MonoBehaviour
    {
        public static readonly StringBuilder Log = new StringBuilder();

        void OnPreCull() { Log.Append("OnPreCull "); }
        void OnPreRender() { Log.Append("OnPreRender "); }
        void OnPostRender() { Log.Append("OnPostRender "); }
        void OnRenderObject() { Log.Append("OnRenderObject "); }
    }
}

namespace TarneEngine.Tests
{
    // A null camera reference fails in the managed member itself: under plain mono an internal
    // call reached by accident would fail with a missing method instead.
    [PureManaged]
    public static class CameraNullReceiverTests
    {
        public static void MembersOfANullCameraRaiseNullReferenceException()
        {
            Camera camera = null;
            Assert.Throws<NullReferenceException>(() => { float unused = camera.fieldOfView; }, "fieldOfView");
            Assert.Throws<NullReferenceException>(() => { float unused = camera.fieldOfViewAlias; }, "the alias");
            Assert.Throws<NullReferenceException>(() => { float unused = camera.pixelWidth; }, "pixelWidth");
            Assert.Throws<NullReferenceException>(() => { Rect unused = camera.rect; }, "rect");
            Assert.Throws<NullReferenceException>(() => camera.WorldToScreenPoint(Vector3.zero), "a conversion");
            Assert.Throws<NullReferenceException>(() => camera.ScreenPointToRay(Vector3.zero), "a ray");
        }
    }

    public static class CameraTests
    {
        static Camera MakeCamera(string name, float depth)
        {
            GameObject owner = new GameObject(name);
            Camera camera = (Camera)owner.AddComponent(typeof(Camera));
            Assert.True(camera != null, "a camera is added to " + name);
            // The depth has no managed setter; equal depths keep the order of addition.
            Assert.Equal(0.0f, camera.depth, "a new camera's depth");
            return camera;
        }

        public static void AliasesReadAndWriteTheSameFields()
        {
            Camera camera = MakeCamera("Aliased", 0);
            camera.fieldOfView = 45;
            Assert.Equal(45.0f, camera.fieldOfViewAlias, "alias reads the field of view");
            camera.fieldOfViewAlias = 30;
            Assert.Equal(30.0f, camera.fieldOfView, "alias writes the field of view");
            camera.orthographic = true;
            Assert.True(camera.orthographicAlias, "orthographic alias");
            camera.orthographic = false;
            Assert.True(!camera.orthographicAlias, "orthographic alias off");
            Assert.True(Camera.mainAlias == Camera.main, "main alias");
            Object.DestroyImmediate(camera.gameObject);
        }

        public static void RectsAndPixelSizesFollowTheWindow()
        {
            Camera camera = MakeCamera("Half", 0);
            camera.rect = new Rect(0, 0, 0.5f, 1);
            Assert.Equal(new Rect(0, 0, 0.5f, 1), camera.rect, "rect round trip");
            Assert.Equal(8.0f, camera.pixelWidth, "half of the 16 pixel window");
            Assert.Equal(16.0f, camera.pixelHeight, "pixelHeight");
            Assert.Equal(new Rect(0, 0, 8, 16), camera.pixelRect, "pixelRect");
            Assert.True(camera.targetTexture == null, "no target texture");
            Object.DestroyImmediate(camera.gameObject);
        }

        public static void PointsConvertThereAndBackAndRaysAreNormalised()
        {
            Camera camera = MakeCamera("Converter", 0);
            Vector3 world = new Vector3(1, -2, 10);
            Vector3 screen = camera.WorldToScreenPoint(world);
            Assert.Near(10.0f, screen.z, 1e-4f, "screen depth is the view distance");
            Vector3 back = camera.ScreenToWorldPoint(screen);
            Assert.Near(world, back, 1e-3f, "world -> screen -> world");
            Vector3 viewport = camera.WorldToViewportPoint(world);
            Assert.Near(viewport, camera.ScreenToViewportPoint(screen), 1e-5f, "screen -> viewport");
            Assert.Near(world, camera.ViewportToWorldPoint(viewport), 1e-3f, "viewport -> world");

            Ray near = camera.ScreenPointToRay(new Vector3(3, 12, 0));
            Ray far = camera.ScreenPointToRay(new Vector3(3, 12, 100));
            Assert.Near(1.0f, near.direction.magnitude, 1e-5f, "direction normalised");
            Assert.True(near.origin == far.origin && near.direction == far.direction, "z is ignored");
            Ray centre = camera.ScreenPointToRay(new Vector3(8, 8, 0));
            Assert.Near(Vector3.forward, centre.direction, 1e-4f, "the centre looks along +z");
            Object.DestroyImmediate(camera.gameObject);
        }

        public static void MainIsTheFirstEnabledCameraOfTheTaggedObjects()
        {
            Camera untagged = MakeCamera("Untagged", 0);
            Assert.True(Camera.main == null, "no tagged object: null although a camera exists");
            Camera first = MakeCamera("First", 0);
            Camera second = MakeCamera("Second", 0);
            first.gameObject.tag = "MainCamera";
            second.gameObject.tag = "MainCamera";
            Assert.True(Camera.main == first, "the first tagged");
            first.enabled = false;
            Assert.True(Camera.main == second, "the first tagged camera is disabled");
            foreach (Camera camera in new[] { untagged, first, second })
                Object.DestroyImmediate(camera.gameObject);
        }

        public static void AllCamerasListsTheEnabledCamerasInDepthOrder()
        {
            int before = Camera.allCameras.Length;
            Camera a = MakeCamera("A", 0);
            Camera b = MakeCamera("B", 0);
            Camera[] all = Camera.allCameras;
            Assert.Equal(before + 2, all.Length, "both listed");
            Assert.True(all[all.Length - 2] == a && all[all.Length - 1] == b, "order of addition at equal depth");
            a.enabled = false;
            all = Camera.allCameras;
            Assert.True(all.Length == before + 1 && all[all.Length - 1] == b, "a disabled camera leaves");
            Object.DestroyImmediate(a.gameObject);
            Object.DestroyImmediate(b.gameObject);
            Assert.Equal(before, Camera.allCameras.Length, "destroyed cameras leave");
        }

        public static void LayerCullDistancesNeedExactlyThirtyTwoFloats()
        {
            Camera camera = MakeCamera("Distances", 0);
            Assert.Throws<NullReferenceException>(() => camera.layerCullDistances = null, "(null)", "null array");
            foreach (int length in new[] { 31, 33, 0 })
                Assert.Throws<TarneException>(() => camera.layerCullDistances = new float[length],
                    " Array needs to contain exactly 32 floats for layerCullDistances.", length + " floats");
            float[] distances = new float[32];
            distances[3] = -5;
            camera.layerCullDistances = distances;
            Object.DestroyImmediate(camera.gameObject);
        }

        public static void DestroyedCameraRaisesNullReferenceException()
        {
            Camera camera = MakeCamera("Doomed", 0);
            Object.DestroyImmediate(camera);
            Assert.Throws<NullReferenceException>(() => { float unused = camera.nearClipPlane; }, "a getter");
            Assert.Throws<NullReferenceException>(() => camera.cullingMask = 1, "a setter");
            Assert.Throws<NullReferenceException>(() => camera.WorldToScreenPoint(Vector3.one), "a conversion");
            Assert.Throws<NullReferenceException>(() => camera.layerCullDistances = new float[32], "distances");
        }

        public static void CameraMessagesArriveOnceAFrameInTheirOrder()
        {
            Camera camera = MakeCamera("Messenger", 0);
            camera.gameObject.AddComponent<CameraMessageRecorder>();
            CameraMessageRecorder.Log.Length = 0;
            CameraFixture.RenderFrame();
            CameraFixture.RenderFrame();
            const string frame = "OnPreCull OnPreRender OnPostRender OnRenderObject ";
            Assert.Equal(frame + frame, CameraMessageRecorder.Log.ToString(), "two frames");

            // A disabled camera sends nothing.
            camera.enabled = false;
            CameraMessageRecorder.Log.Length = 0;
            CameraFixture.RenderFrame();
            Assert.Equal("", CameraMessageRecorder.Log.ToString(), "disabled camera");
            Object.DestroyImmediate(camera.gameObject);
        }
    }
}
