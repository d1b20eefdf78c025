using System;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // Widget sizes, pivots, fills and slices as the panel's meshes show them.
    public static class WidgetGeometryTests
    {
        static Vector3 Corner(UiWidget widget, int index)
        {
            var corners = new Vector3[4];
            widget.GetLocalCorners(corners);
            return widget.transform.localToWorldMatrix.MultiplyPoint3x4(corners[index]);
        }

        public static void EveryPivotKeepsTheCorners()
        {
            using (var scene = new KitScene())
            {
                UiSprite sprite = scene.Sprite("s", scene.MakeAtlas("A"), "square", 0, new Vector3(30, 20, 0), new Vector3(100, 40, 1));
                sprite.transform.localEulerAngles = new Vector3(0, 0, 30);
                Vector3 bottomLeft = Corner(sprite, 0), topRight = Corner(sprite, 2);
                foreach (UiWidget.Pivot pivot in new[] { UiWidget.Pivot.TopLeft, UiWidget.Pivot.Top, UiWidget.Pivot.TopRight,
                                                         UiWidget.Pivot.Left, UiWidget.Pivot.Center, UiWidget.Pivot.Right,
                                                         UiWidget.Pivot.BottomLeft, UiWidget.Pivot.Bottom, UiWidget.Pivot.BottomRight })
                {
                    sprite.pivot = pivot;
                    Assert.Near(bottomLeft, Corner(sprite, 0), 1e-3f, pivot + " bottom-left");
                    Assert.Near(topRight, Corner(sprite, 2), 1e-3f, pivot + " top-right");
                }
                sprite.pivot = UiWidget.Pivot.TopLeft;
                Assert.Near(Corner(sprite, 1), sprite.transform.position, 1e-3f, "a top-left pivot sits on that corner");
                scene.panel.Refresh();
                Vector3[] v = scene.panel.drawCalls[0].mesh.vertices;
                Assert.Near(topRight, v[2], 1e-3f, "the mesh where the corners are");
            }
        }

        public static void FillAmountsAreClamped()
        {
            using (var scene = new KitScene())
            {
                UiSprite sprite = scene.Sprite("s", scene.MakeAtlas("A"), "square", 0, Vector3.zero, new Vector3(100, 40, 1));
                sprite.type = UiSprite.Type.Filled;
                sprite.fillDirection = UiSprite.FillDirection.Horizontal;
                object[][] cases =
                {
                    new object[] { -1f, 0f, 0 }, new object[] { 0.25f, 0.25f, 1 }, new object[] { 2f, 1f, 1 },
                    new object[] { float.NaN, 0f, 0 },
                };
                foreach (object[] c in cases)
                {
                    sprite.fillAmount = (float)c[0];
                    Assert.Exactly((float)c[1], sprite.fillAmount, "fill " + c[0]);
                    scene.panel.Refresh();
                    Assert.Equal((int)c[2], scene.panel.drawCalls[0].quadCount, "quads at fill " + c[0]);
                    if ((int)c[2] == 1)
                        Assert.Near(-50 + 100 * (float)c[1], scene.panel.drawCalls[0].mesh.vertices[2].x, 1e-3f, "right edge at fill " + c[0]);
                }
            }
        }

        // The 20 x 20 sprite's 4-pixel borders stay 4 pixels on a 100 x 40 widget.
        public static void SlicedBordersKeepTheirPixels()
        {
            using (var scene = new KitScene())
            {
                UiSprite sprite = scene.Sprite("s", scene.MakeAtlas("A"), "square", 0, Vector3.zero, new Vector3(100, 40, 1));
                sprite.type = UiSprite.Type.Sliced;
                scene.panel.Refresh();
                UiDrawCall call = scene.panel.drawCalls[0];
                Assert.Equal(9, call.quadCount, "nine slices");
                Vector3[] v = call.mesh.vertices;
                Vector2[] uv = call.mesh.uv;
                Assert.Near(new Vector3(-50, -20, 0), v[0], 1e-3f, "outer corner");
                Assert.Near(new Vector3(-46, -16, 0), v[2], 1e-3f, "4 pixels in");
                Assert.Near(new Vector3(46, 16, 0), v[8 * 4], 1e-3f, "the far slice starts 4 pixels before the edge");
                Assert.Near(0.14f, uv[2].x, 1e-5f, "inner u");
                Assert.Near(0.74f, uv[2].y, 1e-5f, "inner v");
            }
        }

        public static void PixelPerfectSizesFollowTheSprite()
        {
            using (var scene = new KitScene())
            {
                UiSprite sprite = scene.Sprite("s", scene.MakeAtlas("A"), "square", 0, new Vector3(10.4f, 3.6f, 0), new Vector3(7, 9, 1));
                sprite.MakePixelPerfect();
                Assert.Near(new Vector3(20, 20, 1), sprite.transform.localScale, 0, "the sprite's pixels");
                Assert.Near(new Vector3(10, 4, 0), sprite.transform.localPosition, 0, "whole pixels");
            }
        }

        // An unknown sprite draws nothing and is reported once.
        public static void AnUnknownSpriteDrawsNothing()
        {
            using (var scene = new KitScene())
            {
                UiAtlas atlas = scene.MakeAtlas("A");
                var log = TarneEngine.Tests.EngineHost.CaptureLog(() =>
                {
                    scene.Sprite("s", atlas, "nothing", 0, Vector3.zero, new Vector3(20, 20, 1));
                    scene.Sprite("t", atlas, "nothing", 1, Vector3.zero, new Vector3(20, 20, 1));
                    scene.panel.Refresh();
                });
                Assert.Equal(0, scene.panel.drawCalls[0].quadCount, "no quads");
                int reports = 0;
                foreach (var entry in log)
                    if (entry.Value.Contains("\"nothing\""))
                        ++reports;
                Assert.Equal(1, reports, "reported once");
            }
        }

        public static void ATextureWidgetDrawsItsUVRect()
        {
            using (var scene = new KitScene())
            {
                UiTexture texture = scene.Child("t", Vector3.zero, new Vector3(64, 32, 1)).AddComponent<UiTexture>();
                texture.material = scene.MakeMaterial("T", 64);
                texture.uvRect = new Rect(0.25f, 0.5f, 0.5f, 0.25f);
                scene.panel.Refresh();
                Vector2[] uv = scene.panel.drawCalls[0].mesh.uv;
                Assert.Near(new Vector3(0.25f, 0.5f, 0), new Vector3(uv[0].x, uv[0].y, 0), 1e-6f, "bottom-left");
                Assert.Near(new Vector3(0.75f, 0.75f, 0), new Vector3(uv[2].x, uv[2].y, 0), 1e-6f, "top-right");
                texture.MakePixelPerfect();
                Assert.Near(new Vector3(32, 16, 1), texture.transform.localScale, 0, "the rectangle's pixels");
            }
        }

        // The root fits activeHeight canvas pixels into the 2 units of an orthographic camera of size 1.
        public static void TheRootScalesTheCanvas()
        {
            var go = new GameObject("root");
            try
            {
                UiRoot root = go.AddComponent<UiRoot>();
                root.automatic = false;
                root.manualHeight = 640;
                root.Apply();
                Assert.Near(2f / 640, go.transform.localScale.y, 1e-9f, "manual: 640 pixels");
                root.automatic = true;
                Assert.Equal(Math.Max(320, Math.Min(1536, Screen.height)), root.activeHeight, "automatic: the screen within 320..1536");
                root.Apply();
                Assert.Near(2f / root.activeHeight, go.transform.localScale.x, 1e-9f, "its scale");
            }
            finally
            {
                DestroyNow(go);
            }
        }

        static void DestroyNow(GameObject go)
        {
            TarneEngine.Object.DestroyImmediate(go);
        }
    }
}
