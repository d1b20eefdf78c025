using System;
using TarneEngine;
using TarneEngine.Tests;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // The level map's projection and its camera's zoom and pan limits.
    public static class LevelMapProjectionTests
    {
        sealed class Map : IDisposable
        {
            public readonly GameObject go = new GameObject("MapCamera");
            public readonly LevelMapView view;
            public readonly Camera camera;
            public readonly UiSlider slider;

            public Map()
            {
                camera = (Camera)go.AddComponent(typeof(Camera));
                camera.orthographic = true;
                camera.enabled = false;
                camera.rect = new Rect(0f, 0f, 1f, 1f);
                view = go.AddComponent<LevelMapView>();
                slider = new GameObject("Slider").AddComponent<UiSlider>();
                view.zoomSlider = slider;
                view.zoomInButton = new GameObject("In");
                view.zoomOutButton = new GameObject("Out");
            }

            public void Dispose()
            {
                TarneEngine.Object.DestroyImmediate(view.zoomInButton);
                TarneEngine.Object.DestroyImmediate(view.zoomOutButton);
                TarneEngine.Object.DestroyImmediate(slider.gameObject);
                TarneEngine.Object.DestroyImmediate(go);
            }
        }

        public static void TheReferencesMapToTheCorners()
        {
            using (var map = new Map())
            {
                map.view.SetProjection(new Vector2(400f, 200f), new Vector3(-20f, 0f, 5f), new Vector3(30f, 0f, 40f), new Vector3(0f, 0f, -10f));
                Assert.Near(new Vector3(-200f, -100f, 0f), map.view.Project(-20f, -10f), 1e-3f, "left and bottom: the lower left corner");
                Assert.Near(new Vector3(200f, 100f, 0f), map.view.Project(30f, 40f), 1e-3f, "right and top: the upper right corner");
                Assert.Near(new Vector3(0f, 0f, 0f), map.view.Project(5f, 15f), 1e-3f, "the middle");
            }
        }

        public static void EqualReferencesPutEveryPointOnTheMiddle()
        {
            using (var map = new Map())
            {
                Vector3 point = new Vector3(7f, 0f, 7f);
                int errors = SaveFixture.Errors(() => map.view.SetProjection(new Vector2(400f, 200f), point, point, point)).Count;
                Assert.True(errors == 1 && map.view.scaleX == 0f && map.view.scaleY == 0f, "scale 0, logged once");
                Vector3 p = map.view.Project(100f, -50f);
                Assert.True(p == Vector3.zero && !float.IsNaN(p.x), "any point on the map's middle: " + p);
            }
        }

        public static void ZoomAndPanStayInsideTheMap()
        {
            using (var map = new Map())
            {
                // A 640-high, 1.5-wide view over a 1920 x 1280 map: zoomed out, the view is the map.
                map.view.SetSizes(640f, 1.5f, 1920f, 1280f);
                Assert.Near(2f, map.view.maxZoom, 1e-4f, "the zoom-out limit");
                map.view.OnMapDrag(new Vector2(-50f, 0f));
                Assert.Near(0f, map.go.transform.localPosition.x, 1e-4f, "no slack: no sideways move");
                map.view.OnZoomSlider(0f);
                Assert.Near(0.5f, map.camera.orthographicSize, 1e-4f, "the slider at 0: zoomed in");
                map.view.OnButtonClick(map.view.zoomInButton);
                Assert.True(map.camera.orthographicSize == 0.5f && map.slider.sliderValue == 0f, "zoom in at the limit stays, the slider at 0");
                map.view.OnButtonClick(map.view.zoomOutButton);
                Assert.Near(0.6f, map.camera.orthographicSize, 1e-4f, "zoom out by 0.1");
                Assert.Near(0.1f / 1.5f, map.slider.sliderValue, 1e-4f, "the slider follows");
                map.view.OnMapPinch(0.8f);
                Assert.Near(0.5f, map.camera.orthographicSize, 1e-4f, "a pinch of 0.8 shrinks by 0.1");
                map.view.OnMapDrag(new Vector2(-5000f, 5000f));
                Vector3 at = map.go.transform.localPosition;
                Assert.True(Mathf.Abs(at.x - 720f) < 1e-2f && Mathf.Abs(at.y + 480f) < 1e-2f, "a long drag stops at the slack: " + at);
            }
        }

        public static void NoZoomRangeLeavesTheSliderAtZero()
        {
            using (var map = new Map())
            {
                map.view.minZoom = 1f;
                map.view.maxZoom = 1f;
                map.view.SetSizes(640f, 1.5f, 1920f, 1280f);
                map.view.ClampView();
                Assert.True(map.slider.sliderValue == 0f && map.camera.orthographicSize == 1f, "slider 0, size 1");
            }
        }
    }
}
