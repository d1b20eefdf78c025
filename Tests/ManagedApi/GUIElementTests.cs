using System;
using System.Reflection;
using System.Runtime.CompilerServices;
using TarneEngine.TestSupport;

namespace TarneEngine.TestSupport
{
    public static class DrawTextureFixture
    {
        // "field managed/native" for each field whose runtime offset differs from the native mirror's.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LayoutMismatches(Type type);
    }
}

namespace TarneEngine.Tests
{
    // The retained GUI elements from scripts, over the host's 16 x 16 window.
    public static class GUIElementTests
    {
        // An image covering the window's pixels (4, 4) to (12, 12): centre 0.5, half the window wide.
        static GUITexture MakeImage(string name)
        {
            GameObject owner = new GameObject(name);
            GUITexture image = (GUITexture)owner.AddComponent(typeof(GUITexture));
            owner.transform.position = new Vector3(0.5f, 0.5f, 0f);
            owner.transform.localScale = new Vector3(0.5f, 0.5f, 1f);
            return image;
        }

        public static void HitTestsIncludeTheLowerLeftEdgeAndNullCameraMeansTheWindow()
        {
            GUITexture image = MakeImage("Hit");
            Rect r = image.GetScreenRect();
            Assert.Equal(new Rect(4, 4, 8, 8), r, "the window's rectangle without a camera");
            Assert.Equal(r, image.GetScreenRect(null), "the same as with null");
            Vector3[] inside = { new Vector3(4, 4, 0), new Vector3(11.9f, 11.9f, 0), new Vector3(8, 8, -50) };
            Vector3[] outside = { new Vector3(12, 4, 0), new Vector3(4, 12, 0), new Vector3(3.9f, 8, 0) };
            foreach (Vector3 p in inside)
                Assert.True(image.HitTest(p) && image.HitTest(p, null), "hit at " + p);
            foreach (Vector3 p in outside)
                Assert.True(!image.HitTest(p) && !image.HitTest(p, null), "missed at " + p);

            // A camera on the window's lower-left quarter measures in its own 8 x 8 pixels.
            GameObject viewer = new GameObject("Quarter");
            Camera camera = (Camera)viewer.AddComponent(typeof(Camera));
            camera.rect = new Rect(0, 0, 0.5f, 0.5f);
            Assert.Equal(new Rect(2, 2, 4, 4), image.GetScreenRect(camera), "the camera's rectangle");
            Assert.True(image.HitTest(new Vector3(2, 2, 0), camera) && !image.HitTest(new Vector3(6, 2, 0), camera),
                "hit tests with the camera");
            Object.DestroyImmediate(viewer);
            Object.DestroyImmediate(image.gameObject);
        }

        public static void ALayerFindsTheTopmostElementAtAPositionAndNeverLayer2()
        {
            GameObject viewer = new GameObject("Layered");
            viewer.AddComponent(typeof(Camera));
            GUILayer layer = (GUILayer)viewer.AddComponent(typeof(GUILayer));
            GUITexture back = MakeImage("Back");
            GUITexture front = MakeImage("Front");
            front.transform.position = new Vector3(0.5f, 0.5f, 1f);
            // The registry takes new elements at the next render.
            Assert.True(layer.HitTest(new Vector3(8, 8, 0)) == null, "nothing before a render");
            CameraFixture.RenderFrame();
            Assert.True(layer.HitTest(new Vector3(8, 8, 0)) == front, "the higher z wins");
            Assert.True(layer.HitTest(new Vector3(8, 8, 1000)) == front, "the position's z is ignored");
            Assert.True(layer.HitTest(new Vector3(1, 1, 0)) == null, "nothing there");
            front.gameObject.layer = 2;
            Assert.True(layer.HitTest(new Vector3(8, 8, 0)) == back, "layer 2 is never hit");
            Object.DestroyImmediate(front.gameObject);
            Object.DestroyImmediate(back.gameObject);
            CameraFixture.RenderFrame();
            Assert.True(layer.HitTest(new Vector3(8, 8, 0)) == null, "destroyed elements leave");
            Object.DestroyImmediate(viewer);
        }

        public static void ImageColourReadsBackAndItsInsetStartsEmpty()
        {
            GUITexture image = MakeImage("Tinted");
            Assert.Equal(new Color(0.5f, 0.5f, 0.5f, 0.5f), image.color, "the neutral grey");
            Color tint = new Color(0.1f, 0.2f, 0.3f, 0.4f);
            image.color = tint;
            Assert.Equal(tint, image.color, "read right after it was set");
            Assert.Equal(new Rect(0, 0, 0, 0), image.pixelInset, "no inset");
            image.texture = new Texture2D(4, 4);
            image.texture = null;
            Object.DestroyImmediate(image.gameObject);
            Assert.Throws<NullReferenceException>(() => { Color unused = image.color; }, "a destroyed image");
            Assert.Throws<NullReferenceException>(() => image.HitTest(Vector3.zero), "a destroyed element's hit test");
        }

        public static void ATextsMaterialIsItsOwnInstanceFromTheFirstUse()
        {
            GameObject owner = new GameObject("Caption");
            GUIText text = (GUIText)owner.AddComponent(typeof(GUIText));
            text.text = null;
            text.text = "Tarne";
            Material first = text.material;
            Assert.True(first != null, "a material");
            Assert.True(object.ReferenceEquals(first, text.material), "the same instance the second time");
            Object.DestroyImmediate(owner);
            Assert.Throws<NullReferenceException>(() => text.text = "gone", "a destroyed text");
        }

        public static void TheGUIMaterialsAreMadeOnceEach()
        {
            Material blend = GUI.blendMaterial;
            Material blit = GUI.blitMaterial;
            Assert.True(blend != null && blit != null, "both exist in the built-in resources");
            Assert.True(object.ReferenceEquals(blend, GUI.blendMaterial), "the same blend material");
            Assert.True(object.ReferenceEquals(blit, GUI.blitMaterial), "the same blit material");
            Assert.True(blend != blit, "two materials");
            Assert.True(blend.HasProperty("_MainTex") && blit.HasProperty("_MainTex"), "textured GUI shaders");
        }

        public static void TheDrawTextureRecordHasTheNativeLayout()
        {
            Type record = typeof(Graphics).Assembly.GetType("TarneEngine.DrawTextureArguments");
            Assert.True(record != null, "the record exists");
            Assert.Equal("", DrawTextureFixture.LayoutMismatches(record), "field offsets");
        }

        public static void DrawTextureDrawsTheRecordsTextureAndColour()
        {
            Texture2D red = new Texture2D(2, 2);
            red.SetPixels(new Color[] { Color.red, Color.red, Color.red, Color.red });
            red.Apply();
            Type recordType = typeof(Graphics).Assembly.GetType("TarneEngine.DrawTextureArguments");
            object record = Activator.CreateInstance(recordType);
            // Clip space under the identity matrices the fixture sets: the whole target.
            recordType.GetField("screenRect").SetValue(record, new Rect(-1, -1, 2, 2));
            recordType.GetField("texture").SetValue(record, red);
            recordType.GetField("sourceRect").SetValue(record, new Rect(0, 0, 1, 1));
            recordType.GetField("color").SetValue(record, new Color32(128, 128, 128, 255));
            MethodInfo draw = typeof(Graphics).GetMethod("DrawTexture", BindingFlags.NonPublic | BindingFlags.Static);
            ImmediateFixture.BeginQuads();
            ImmediateFixture.End();
            draw.Invoke(null, new object[] { record });
            uint pixel = ImmediateFixture.Pixel(8, 8);
            Assert.True((pixel & 0xFF) >= 0xFE && (pixel & 0xFFFF00) == 0, "red, unchanged through the doubled grey: " + pixel.ToString("X8"));
            Object.DestroyImmediate(red);
        }
    }
}
