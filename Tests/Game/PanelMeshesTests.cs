using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneKits.Widgets;

namespace TarneGame.Tests
{
    // A quad whose top-left corner its widget moves after adding it.
    public sealed class PanelTestBentQuad : UiWidget
    {
        public override void OnFill(QuadBuffer buffer)
        {
            buffer.AddQuad(0, 0, 1, 1, 0, 0, 1, 1, Color.white);
            buffer.AddQuad(1, 0, 2, 1, 0, 0, 1, 1, Color.white);
            buffer.vertices[1] = new Vector3(-0.5f, 2, 0);
        }
    }

    // What a panel writes into its draw calls' meshes, and when.
    public static class PanelMeshesTests
    {
        static string Runs(UiPanel panel)
        {
            var parts = new List<string>();
            foreach (UiDrawCall call in panel.drawCalls)
                parts.Add(call.baseMaterial.name + "x" + call.quadCount);
            return string.Join(" ", parts.ToArray());
        }

        public static void InterleavedMaterialsMakeRunsAndIdleFramesWriteNothing()
        {
            using (var scene = new KitScene())
            {
                UiAtlas a1 = scene.MakeAtlas("A1"), a2 = scene.MakeAtlas("A2");
                UiFont font = scene.MakeFont("F");
                UiSprite s1 = scene.Sprite("s1", a1, "square", 0, new Vector3(0, 0, 0), new Vector3(20, 20, 1));
                UiSprite s2 = scene.Sprite("s2", a1, "square", 1, new Vector3(30, 0, 0), new Vector3(20, 20, 1));
                scene.Label("l1", font, "ABC", 2, new Vector3(0, 40, 0));
                UiSprite s3 = scene.Sprite("s3", a2, "square", 3, new Vector3(60, 0, 0), new Vector3(20, 20, 1));
                scene.Sprite("s4", a1, "square", 4, new Vector3(90, 0, 0), new Vector3(20, 20, 1));
                UiPanel panel = scene.panel;
                panel.Refresh();
                Assert.Equal("A1x2 Fx3 A2x1 A1x1", Runs(panel), "runs by depth and material");
                Assert.Equal(4, panel.uploadCount, "one upload a call");
                Assert.Equal(5, panel.rebuildCount, "each widget filled once");

                panel.Refresh();
                Assert.Equal(4, panel.uploadCount, "an idle frame uploads nothing");
                s3.color = Color.white;
                panel.Refresh();
                Assert.Equal(4, panel.uploadCount, "an equal colour uploads nothing");

                s3.color = Color.red;
                panel.Refresh();
                Assert.Equal(5, panel.uploadCount, "one colour change, one upload");
                Assert.Equal(6, panel.rebuildCount, "one widget refilled");
                Color32 c = panel.drawCalls[2].mesh.colors32[0];
                Assert.Equal("255 0 0", c.r + " " + c.g + " " + c.b, "the new colour in the mesh");

                s1.transform.localPosition = new Vector3(5, 0, 0);
                panel.Refresh();
                Assert.Equal(6, panel.uploadCount, "a move re-uploads its call");
                Assert.Equal(6, panel.rebuildCount, "a moved widget is only re-transformed");
                Assert.Near(5 - 10, panel.drawCalls[0].mesh.vertices[0].x, 1e-4f, "its new place");

                s2.gameObject.SetActive(false);
                panel.Refresh();
                Assert.Equal("A1x1 Fx3 A2x1 A1x1", Runs(panel), "a deactivated widget gone the next frame");

                s2.gameObject.SetActive(true);
                s2.depth = 10;
                panel.Refresh();
                Assert.Equal("A1x1 Fx3 A2x1 A1x2", Runs(panel), "a new depth moves it to the last run");
            }
        }

        // A move reaches a widget through its parents; a moved panel leaves panel space alone; a
        // texture swapped between refreshes gives the next fill its size.
        public static void ParentMovesPanelMovesAndTextureSwaps()
        {
            using (var scene = new KitScene())
            {
                UiAtlas atlas = scene.MakeAtlas("A");
                GameObject group = scene.Child("group", Vector3.zero, Vector3.one);
                UiSprite sprite = scene.Sprite("s", atlas, "dot", 0, Vector3.zero, new Vector3(10, 10, 1));
                sprite.transform.parent = group.transform;
                UiPanel panel = scene.panel;
                panel.Refresh();
                int uploads = panel.uploadCount;
                float x = panel.drawCalls[0].mesh.vertices[0].x;

                group.transform.localPosition = new Vector3(3, 0, 0);
                panel.Refresh();
                Assert.Equal(uploads + 1, panel.uploadCount, "a parent's move re-uploads");
                Assert.Near(x + 3, panel.drawCalls[0].mesh.vertices[0].x, 1e-4f, "and moves the quad");

                panel.transform.localPosition = new Vector3(0, 50, 0);
                panel.Refresh();
                Assert.Equal(uploads + 1, panel.uploadCount, "the panel's own move changes nothing in its space");

                atlas.material.mainTexture = scene.Keep(new Texture2D(200, 200));
                sprite.MarkAsChanged();
                panel.Refresh();
                Assert.Near(50f / 200f, panel.drawCalls[0].mesh.uv[0].x, 1e-6f, "u from the new page's width");
            }
        }

        // Unrotated, mirrored, turned, tilted and sheared widgets (the last under a turned parent):
        // each corner lands where the widget's matrix to the panel puts it, moved or not.
        public static void PanelSpaceFollowsEachWidgetsMatrix()
        {
            object[][] cases =
            {
                // rotation, scale, parent's rotation
                new object[] { Vector3.zero, new Vector3(20, 10, 1), Vector3.zero },
                new object[] { Vector3.zero, new Vector3(-20, 10, 1), Vector3.zero },
                new object[] { new Vector3(0, 0, 30), new Vector3(20, 10, 1), Vector3.zero },
                new object[] { new Vector3(10, 20, 30), new Vector3(20, 10, 1), Vector3.zero },
                new object[] { Vector3.zero, new Vector3(20, 10, 1), new Vector3(0, 0, 45) },
            };
            foreach (object[] c in cases)
            {
                using (var scene = new KitScene())
                {
                    UiAtlas atlas = scene.MakeAtlas("A");
                    GameObject parent = scene.Child("parent", new Vector3(7, -3, 0), new Vector3(1, 2, 1));
                    parent.transform.localRotation = Quaternion.Euler((Vector3)c[2]);
                    UiSprite sprite = scene.Sprite("s", atlas, "square", 0, Vector3.zero, (Vector3)c[1]);
                    sprite.transform.parent = parent.transform;
                    sprite.transform.localPosition = new Vector3(12.5f, 4, 0);
                    sprite.transform.localRotation = Quaternion.Euler((Vector3)c[0]);
                    sprite.pivot = UiWidget.Pivot.TopLeft;
                    UiPanel panel = scene.panel;
                    panel.transform.localPosition = new Vector3(100, 50, 0);
                    panel.transform.localScale = new Vector3(2, 2, 1);
                    for (int pass = 0; pass < 2; ++pass)
                    {
                        panel.Refresh();
                        Matrix4x4 toPanel = panel.transform.worldToLocalMatrix * sprite.transform.localToWorldMatrix;
                        var corners = new Vector3[4];
                        sprite.GetLocalCorners(corners);
                        Vector3[] v = panel.drawCalls[0].mesh.vertices;
                        string what = "rotation " + c[0] + " scale " + c[1] + " parent " + c[2] + (pass == 0 ? "" : " moved");
                        for (int k = 0; k < 4; ++k)
                            Assert.Near(toPanel.MultiplyPoint3x4(corners[k]), v[k], 1e-4f, what + " corner " + k);
                        parent.transform.localPosition += new Vector3(-2.5f, 1, 0);
                    }
                }
            }
        }

        // Quads are transformed corner by corner once a widget has written its positions itself.
        public static void WrittenPositionsAreTransformedAsWritten()
        {
            using (var scene = new KitScene())
            {
                GameObject go = scene.Child("bent", new Vector3(10, 20, 0), new Vector3(4, 3, 1));
                PanelTestBentQuad bent = go.AddComponent<PanelTestBentQuad>();
                bent.material = scene.MakeMaterial("M", 8);
                scene.panel.Refresh();
                Vector3[] v = scene.panel.drawCalls[0].mesh.vertices;
                Assert.Near(new Vector3(8, 26, 0), v[1], 1e-4f, "the moved corner");
                Assert.Near(new Vector3(18, 23, 0), v[6], 1e-4f, "the second quad's top-right");
            }
        }

        public static void TwentyThousandQuadsTakeTwoDrawCalls()
        {
            using (var scene = new KitScene())
            {
                UiAtlas atlas = scene.MakeAtlas("A");
                UiSprite tiles = scene.Sprite("tiles", atlas, "dot", 0, Vector3.zero, new Vector3(200, 100, 1));
                tiles.type = UiSprite.Type.Tiled;
                scene.panel.Refresh();
                Assert.Equal("Ax16383 Ax3617", Runs(scene.panel), "split at 16,383 quads");
                Assert.Equal(16383 * 4, scene.panel.drawCalls[0].mesh.vertexCount, "the first mesh's vertices");
                Assert.Equal(16383 * 6, scene.panel.drawCalls[0].mesh.triangles.Length, "and triangles");
            }
        }

        // A 20 x 20 simple sprite (u 0.1..0.3, v 0.7..0.9 of its page) centred at (x, y), clipped to
        // the 40 x 40 rectangle around the origin.
        public static void HardClipCutsWithExactUVs()
        {
            object[][] cases =
            {
                // centre, quads kept, first vertex x, y and u, v; third vertex x, y and u, v
                new object[] { new Vector3(0, 0, 0), 1, new[] { -10f, -10, 0.1f, 0.7f }, new[] { 10f, 10, 0.3f, 0.9f } },
                new object[] { new Vector3(15, 0, 0), 1, new[] { 5f, -10, 0.1f, 0.7f }, new[] { 20f, 10, 0.25f, 0.9f } },
                new object[] { new Vector3(-15, 15, 0), 1, new[] { -20f, 5, 0.15f, 0.7f }, new[] { -5f, 20, 0.3f, 0.85f } },
                new object[] { new Vector3(40, 0, 0), 0, null, null },
            };
            foreach (object[] c in cases)
            {
                using (var scene = new KitScene())
                {
                    UiAtlas atlas = scene.MakeAtlas("A");
                    scene.Sprite("s", atlas, "square", 0, (Vector3)c[0], new Vector3(20, 20, 1));
                    UiPanel panel = scene.panel;
                    panel.clipping = UiPanel.Clipping.HardClip;
                    panel.clipRange = new Vector4(0, 0, 40, 40);
                    panel.Refresh();
                    string what = "centre " + c[0];
                    Assert.Equal((int)c[1], panel.drawCalls[0].quadCount, what + " quads");
                    if ((int)c[1] == 0)
                        continue;
                    Vector3[] v = panel.drawCalls[0].mesh.vertices;
                    Vector2[] uv = panel.drawCalls[0].mesh.uv;
                    var bl = (float[])c[2];
                    var tr = (float[])c[3];
                    Assert.Near(new Vector3(bl[0], bl[1], 0), v[0], 1e-4f, what + " bottom-left");
                    Assert.Near(new Vector3(tr[0], tr[1], 0), v[2], 1e-4f, what + " top-right");
                    Assert.Near(new Vector3(bl[2], bl[3], 0), new Vector3(uv[0].x, uv[0].y, 0), 1e-5f, what + " bottom-left uv");
                    Assert.Near(new Vector3(tr[2], tr[3], 0), new Vector3(uv[2].x, uv[2].y, 0), 1e-5f, what + " top-right uv");
                }
            }
            using (var scene = new KitScene())
            {
                UiAtlas atlas = scene.MakeAtlas("A");
                UiSprite s = scene.Sprite("s", atlas, "square", 0, new Vector3(15, 0, 0), new Vector3(20, 20, 1));
                UiPanel panel = scene.panel;
                panel.clipping = UiPanel.Clipping.HardClip;
                panel.clipRange = new Vector4(0, 0, 40, 40);
                panel.Refresh();
                int rebuilt = panel.rebuildCount;
                panel.clipRange = new Vector4(0, 0, 100, 40);
                panel.Refresh();
                Assert.Equal(rebuilt, panel.rebuildCount, "a new range re-clips without regenerating");
                Assert.Near(25, panel.drawCalls[0].mesh.vertices[2].x, 1e-4f, "the whole sprite again");
                Assert.True(panel.IsVisible(s), "visible");
                s.transform.localPosition = new Vector3(80, 0, 0);
                Assert.True(!panel.IsVisible(s), "outside the range");
                Vector3 offset = panel.CalculateConstrainOffset(new Vector2(40, -10), new Vector2(60, 10));
                Assert.Near(new Vector3(-10, 0, 0), offset, 1e-5f, "brought back inside");
            }
        }

        // A screen hidden and shown again, as the launch does with its panels: its first widget
        // made the panel, so that widget wakes up before the panel does; it is drawn again all the
        // same.
        public static void AScreenSwitchedOffAndOnDrawsEveryWidgetAgain()
        {
            using (var scene = new KitScene())
            {
                UiAtlas atlas = scene.MakeAtlas("A");
                var screen = scene.Keep(new GameObject("Screen"));
                UiSprite first = null;
                foreach (string name in new[] { "First", "Second" })
                {
                    var go = new GameObject(name);
                    go.transform.parent = screen.transform;
                    go.transform.localScale = new Vector3(20, 20, 1);
                    UiSprite sprite = go.AddComponent<UiSprite>();
                    sprite.atlas = atlas;
                    sprite.spriteName = "square";
                    if (first == null)
                        first = sprite;
                }
                UiPanel panel = first.panel;
                Assert.True(panel != null && panel.gameObject == screen, "the first widget made the screen's panel");
                panel.Refresh();
                Assert.Equal("Ax2", Runs(panel), "both drawn");
                screen.SetActive(false);
                screen.SetActive(true);
                panel.Refresh();
                Assert.Equal(2, panel.widgets.Count, "both widgets back in the panel");
                Assert.Equal("Ax2", Runs(panel), "both drawn again");
            }
        }

        // A widget without a panel gets one on its topmost parent; one whose panel goes joins the one
        // above.
        public static void WidgetsFindTheirPanels()
        {
            using (var scene = new KitScene())
            {
                UiAtlas atlas = scene.MakeAtlas("A");
                var top = scene.Keep(new GameObject("Top"));
                var middle = new GameObject("Middle");
                middle.transform.parent = top.transform;
                var leaf = new GameObject("Leaf");
                leaf.transform.parent = middle.transform;
                UiSprite sprite = leaf.AddComponent<UiSprite>();
                sprite.atlas = atlas;
                Assert.True(sprite.panel != null && sprite.panel.gameObject == top, "a new panel on the topmost parent");
                UiPanel inner = middle.AddComponent<UiPanel>();
                UiPanel outer = sprite.panel;
                sprite.enabled = false;
                sprite.enabled = true;
                Assert.Equal(inner, sprite.panel, "the nearer panel once re-enabled");
                inner.enabled = false;
                Assert.Equal(outer, sprite.panel, "the panel above when its own goes");
            }
        }
    }
}
