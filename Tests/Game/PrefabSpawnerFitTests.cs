using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // Frames fitted over the largest widget under a parent: the kinds, the margin's offsets by pivot,
    // a frame never fitted over a frame, the first of equal areas, and removal.
    public static class PrefabSpawnerFitTests
    {
        static UiSprite AddWidget(GameObject parent, string name, Vector3 position, Vector3 scale, UiWidget.Pivot pivot)
        {
            var go = new GameObject(name);
            go.transform.parent = parent.transform;
            go.transform.localPosition = position;
            go.transform.localScale = scale;
            var sprite = go.AddComponent<UiSprite>();
            sprite.pivot = pivot;
            go.transform.localPosition = position;
            return sprite;
        }

        static GameObject NewParent()
        {
            var parent = new GameObject("Slot");
            parent.transform.position = new Vector3(100, 50, 0);
            return parent;
        }

        static void Frames(int count)
        {
            HostClock.Frames(count, 0.1f);
        }

        public static void KindsOutsideOneToThreeAreRefusedAndEachKindLoadsItsOwn()
        {
            GameObject parent = NewParent();
            try
            {
                foreach (int kind in new[] { 0, 4, -1 })
                {
                    GameObject made = null;
                    List<string> lines = LogLines.While(() => made = UIPrefabSpawner.Instance.Spawn(parent, Vector2.zero, -1f, kind));
                    Assert.True(made == null && LogLines.Count(lines, "kind " + kind) == 1, "kind " + kind + ": null, one line");
                }
                Assert.Equal(0, parent.GetComponentsInChildren<SpawnedFrame>().Length, "nothing made");
                var names = new HashSet<string>();
                for (int kind = 1; kind <= 3; ++kind)
                {
                    GameObject made = UIPrefabSpawner.Instance.SpawnDefault(parent, kind);
                    Assert.True(made != null && made.GetComponent<SpawnedFrame>() != null && made.transform.parent == parent.transform, "kind " + kind + " under the parent");
                    Assert.True(made.transform.localPosition == Vector3.zero && made.transform.localScale == Vector3.one, "kind " + kind + ": root reset");
                    names.Add(made.name);
                }
                Assert.Equal(3, names.Count, "three prefabs");

                UIPrefabSpawner.Instance.prefabStem = "Ui/Hud";
                GameObject missing = null;
                List<string> missed = LogLines.While(() => missing = UIPrefabSpawner.Instance.Spawn(parent, 2f));
                Assert.True(missing == null && LogLines.Count(missed, "no prefab for kind 1") == 1, "a valid kind without its prefab: null, logged");
            }
            finally
            {
                UIPrefabSpawner.Instance.prefabStem = GameLiterals.HudWidgets.FramePrefab;
                Object.DestroyImmediate(parent);
            }
        }

        public static void TheFrameTakesTheTargetsPlaceAndSizeGrownByTheMargin()
        {
            // pivot, margin, expected offset of the frame from the target
            object[][] cases =
            {
                new object[] { UiWidget.Pivot.TopLeft, new Vector2(12, 12), new Vector2(6, 6) },
                new object[] { UiWidget.Pivot.BottomRight, new Vector2(12, 8), new Vector2(6, 4) },
                new object[] { UiWidget.Pivot.Top, new Vector2(12, 12), new Vector2(0, 6) },
                new object[] { UiWidget.Pivot.Left, new Vector2(12, 12), new Vector2(6, 0) },
                new object[] { UiWidget.Pivot.Center, new Vector2(12, 12), Vector2.zero },
                new object[] { UiWidget.Pivot.Center, Vector2.zero, Vector2.zero },
            };
            foreach (object[] c in cases)
            {
                var pivot = (UiWidget.Pivot)c[0];
                var margin = (Vector2)c[1];
                var offset = (Vector2)c[2];
                GameObject parent = NewParent();
                try
                {
                    UiSprite target = AddWidget(parent, "Cell", new Vector3(10, 20, 3), new Vector3(80, 40, 1), pivot);
                    target.transform.localEulerAngles = new Vector3(0, 0, 90);
                    AddWidget(parent, "Icon", new Vector3(0, 0, 0), new Vector3(30, 30, 1), UiWidget.Pivot.Center);
                    GameObject made = UIPrefabSpawner.Instance.Spawn(parent, margin, -11f, 3);
                    UiWidget frame = made.GetComponent<SpawnedFrame>().widget;
                    string what = pivot + " margin " + margin;
                    Assert.True(frame.pivot == pivot, what + ": the target's pivot");
                    Vector3 at = frame.transform.localPosition;
                    Assert.True(Mathf.Approximately(at.x, 10 + offset.x) && Mathf.Approximately(at.y, 20 + offset.y) && Mathf.Approximately(at.z, 3 - 11f),
                        what + ": at " + at);
                    Assert.True(frame.transform.localScale == new Vector3(80 + margin.x, 40 + margin.y, 1), what + ": size " + frame.transform.localScale);
                    Assert.True(Mathf.Approximately(frame.transform.localEulerAngles.z, 90), what + ": angles");
                    // In the parent's space: the root was reset under it.
                    Assert.True((frame.transform.position - parent.transform.position - at).sqrMagnitude < 1e-6f, what + ": read in the parent's space");
                }
                finally
                {
                    Object.DestroyImmediate(parent);
                }
            }
        }

        public static void AFrameIsNeverTheTargetAndEqualAreasKeepTheFirst()
        {
            GameObject parent = NewParent();
            try
            {
                UiSprite first = AddWidget(parent, "First", new Vector3(-40, 0, 0), new Vector3(50, 20, 1), UiWidget.Pivot.Center);
                AddWidget(parent, "Second", new Vector3(40, 0, 0), new Vector3(20, 50, 1), UiWidget.Pivot.Center);
                Assert.True(UIPrefabSpawner.Instance.FindLargestWidget(parent) == first, "equal areas: the first found");
                GameObject frame = UIPrefabSpawner.Instance.Spawn(parent, new Vector2(40, 40), 3);
                Assert.True(frame.GetComponent<SpawnedFrame>().widget.transform.localScale.x > 50, "the frame is now the largest");
                Assert.True(UIPrefabSpawner.Instance.FindLargestWidget(parent) == first, "and is never chosen");
                GameObject second = UIPrefabSpawner.Instance.Spawn(parent, Vector2.zero, 1);
                Assert.True(second.GetComponent<SpawnedFrame>().widget.transform.localPosition.x == -40, "a second frame fits the first widget, not the frame");

                var empty = new GameObject("Empty");
                empty.transform.parent = parent.transform;
                AddWidget(empty, "Flat", Vector3.zero, new Vector3(0, 30, 1), UiWidget.Pivot.Center);
                AddWidget(empty, "Flipped", Vector3.zero, new Vector3(-30, 30, 1), UiWidget.Pivot.Center);
                Assert.True(UIPrefabSpawner.Instance.FindLargestWidget(empty) == null, "zero and negative areas never qualify");
                GameObject unfitted = UIPrefabSpawner.Instance.Spawn(empty, new Vector2(12, 12), 2);
                Assert.True(unfitted != null && unfitted.GetComponent<SpawnedFrame>().widget.transform.localScale == new Vector3(64, 64, 1),
                    "no target: the prefab's own placement");

                UIPrefabSpawner.Instance.DestroyChildren(empty.transform.Find("Flat").gameObject);
                Frames(1);
                Assert.Equal(3, parent.GetComponentsInChildren<SpawnedFrame>().Length, "a parent without frames: nothing goes");
                UIPrefabSpawner.Instance.DestroyChildren(parent);
                Frames(1);
                Assert.Equal(0, parent.GetComponentsInChildren<SpawnedFrame>().Length, "every frame below goes");
                Assert.True(first != null && parent.transform.Find("Second") != null, "the widgets stay");
            }
            finally
            {
                Object.DestroyImmediate(parent);
            }
        }

        // A frame put into a screen draws in that screen's panel: its own goes.
        public static void AFrameJoinsThePanelOfTheScreen()
        {
            var screen = new GameObject("Screen");
            try
            {
                UiPanel panel = screen.AddComponent<UiPanel>();
                var parent = new GameObject("Slot");
                parent.transform.parent = screen.transform;
                AddWidget(parent, "Cell", Vector3.zero, new Vector3(40, 40, 1), UiWidget.Pivot.Center);
                GameObject made = UIPrefabSpawner.Instance.Spawn(parent, 0.5f);
                Frames(1);
                UiWidget frame = made.GetComponent<SpawnedFrame>().widget;
                Assert.True(made.GetComponent<UiPanel>() == null, "the copy's own panel went");
                Assert.True(frame.panel == panel, "the frame draws in the screen's panel");
            }
            finally
            {
                Object.DestroyImmediate(screen);
            }
        }
    }
}
