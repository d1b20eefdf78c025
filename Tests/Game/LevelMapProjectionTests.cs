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

        public static void QuestTargetsHereAndTheNearestMarkedObjectForAQuestElsewhere()
        {
            GameApp app = GameApp.Instance;
            LevelContext context = app.levelContext;
            LocalHero heroBefore = app.GetWorldState().LocalPlayer;
            byte levelBefore = app.worldState.LevelId;
            var made = new System.Collections.Generic.List<GameObject>();
            try
            {
                using (var map = new Map())
                {
                    map.view.SetProjection(new Vector2(100f, 100f), new Vector3(-50f, 0f, 0f), new Vector3(50f, 0f, 50f), new Vector3(0f, 0f, -50f));
                    map.view.markerParent = new GameObject("Markers");
                    map.view.questMarkerTemplate = new GameObject("Quest");
                    map.view.otherQuestMarkerTemplate = new GameObject("OtherQuest");
                    made.AddRange(new[] { map.view.markerParent, map.view.questMarkerTemplate, map.view.otherQuestMarkerTemplate });
                    var body = new GameObject("hero");
                    made.Add(body);
                    app.levelContext = new LevelContext();
                    app.worldState.LocalPlayer = new LocalHero { transform = body.transform };
                    app.worldState.LevelId = 50;
                    foreach (float x in new[] { 20f, -8f, 9f })
                    {
                        var marked = new GameObject("Marked" + x);
                        marked.tag = TagNames.exploreItem;
                        marked.transform.position = new Vector3(x, 0f, 0f);
                        made.Add(marked);
                    }
                    var here = new StageQuest { kind = 1, stage = 50 };
                    here.targets.Add(new StageQuest.Target { x = 10f, z = -20f });
                    here.targets.Add(new StageQuest.Target { x = -30f, z = 40f });
                    here.targets.Add(new StageQuest.Target { x = 1f, z = 1f, done = true });
                    StageQuestList.ForPlayerLevel.Add(here);
                    StageQuestList.ForPlayerLevel.Add(new StageQuest { kind = 2, stage = 51 });
                    map.view.PlaceQuestMarkers();
                    Transform parent = map.view.markerParent.transform;
                    Assert.Equal(3, parent.childCount, "two open targets here and one for the quest elsewhere");
                    Assert.Near(new Vector3(10f, -20f, 0f), parent.GetChild(0).localPosition, 1e-3f, "the first target");
                    Assert.Near(new Vector3(-30f, 40f, 0f), parent.GetChild(1).localPosition, 1e-3f, "the second");
                    Assert.Near(new Vector3(-8f, 0f, 0f), parent.GetChild(2).localPosition, 1e-3f, "the marked object nearest the hero");
                    Assert.True(parent.GetChild(0).name.StartsWith("Quest"), "the first quest's kind 1: the open-quest template");
                }
            }
            finally
            {
                StageQuestList.ForPlayerLevel.Clear();
                app.levelContext = context;
                app.worldState.LocalPlayer = heroBefore;
                app.worldState.LevelId = levelBefore;
                foreach (GameObject each in made)
                    TarneEngine.Object.DestroyImmediate(each);
            }
        }

        // Allies move their slot's marker; a leaving ally's marker goes at the next refresh, and a
        // slot past the markers is skipped.
        public static void AlliesMarkersFollowThePartyTable()
        {
            var party = UserStateHUD.Instance.GetPartyTargets();
            var made = new System.Collections.Generic.List<GameObject>();
            try
            {
                using (var map = new Map())
                {
                    map.view.SetProjection(new Vector2(100f, 100f), new Vector3(-50f, 0f, 0f), new Vector3(50f, 0f, 50f), new Vector3(0f, 0f, -50f));
                    var root = new GameObject("Others");
                    made.Add(root);
                    for (int i = 0; i < 2; ++i)
                    {
                        var marker = new GameObject("Other" + i);
                        marker.transform.parent = root.transform;
                        marker.AddComponent<MarkerComponent>();
                    }
                    map.view.otherMarkerRoot = root;
                    map.view.CollectMarkers();
                    var bodies = new[] { new GameObject("ally"), new GameObject("stranger") };
                    made.AddRange(bodies);
                    bodies[0].transform.position = new Vector3(12f, 0f, -6f);
                    party["ally"] = UserStateHUD.Instance.CreateUserTarget(new Player { transform = bodies[0].transform, playerSlot = 1 });
                    party["stranger"] = UserStateHUD.Instance.CreateUserTarget(new Player { transform = bodies[1].transform, playerSlot = 7 });
                    map.view.RefreshOtherMarkers();
                    GameObject shown = map.view.otherMarkers[1].gameObject;
                    Assert.True(shown.activeSelf && !map.view.otherMarkers[0].gameObject.activeSelf, "slot 1's marker shown, slot 0's not; slot 7 skipped");
                    Assert.Near(new Vector3(12f, -6f, 0f), shown.transform.localPosition, 1e-3f, "at the ally's place");
                    party.Remove("ally");
                    map.view.RefreshOtherMarkers();
                    Assert.True(!shown.activeSelf, "the ally left: hidden");
                }
            }
            finally
            {
                party.Remove("ally");
                party.Remove("stranger");
                foreach (GameObject each in made)
                    TarneEngine.Object.DestroyImmediate(each);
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
