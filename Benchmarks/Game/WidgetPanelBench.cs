using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Benchmarks
{
    // Called by the benchmark: one panel of 150 sliced sprites on one atlas and 50 labels on one font
    // (two draw calls), and the baseline writing arrays of the same sizes through the same mesh
    // setters.
    public static class WidgetPanelBench
    {
        const int kSprites = 150;
        const int kLabels = 50;
        static readonly List<UiWidget> s_Widgets = new List<UiWidget>();
        static UiPanel s_Panel;
        static Mesh[] s_LoopMeshes;
        static Vector3[][] s_LoopVertices;
        static Vector2[][] s_LoopUvs;
        static Color32[][] s_LoopColors;
        static int s_Frame;

        static readonly WidgetBenchKit s_Kit = new WidgetBenchKit();

        static T Keep<T>(T made) where T : Object
        {
            return s_Kit.Keep(made);
        }

        static Material MakeMaterial(string name, int size)
        {
            return s_Kit.MakeMaterial(name, size);
        }

        // The printable ASCII range as 8 x 12 cells of a 128 x 96 page, 10 pixels apart.
        static UiFont MakeFont()
        {
            var font = Keep(new GameObject("bench font")).AddComponent<UiFont>();
            font.material = MakeMaterial("font", 128);
            font.SetTextureSize(128, 96);
            font.size = 20;
            font.lineHeight = 20;
            var glyphs = new List<UiGlyph>();
            for (int c = 32; c < 127; ++c)
            {
                int cell = c - 32;
                glyphs.Add(new UiGlyph { id = c, x = cell % 16 * 8, y = cell / 16 * 12, width = 8, height = 12, advance = 10 });
            }
            font.glyphs = glyphs;
            return font;
        }

        public static void Make()
        {
            var atlas = Keep(new GameObject("bench atlas")).AddComponent<UiAtlas>();
            atlas.material = MakeMaterial("atlas", 64);
            atlas.spriteList = new List<UiAtlas.Sprite>
            {
                new UiAtlas.Sprite { name = "panel", outer = new Rect(0, 0, 32, 32), inner = new Rect(8, 8, 16, 16) },
            };
            UiFont font = MakeFont();
            s_Panel = Keep(new GameObject("bench panel")).AddComponent<UiPanel>();
            for (int i = 0; i < kSprites; ++i)
            {
                var go = new GameObject("sprite");
                go.transform.parent = s_Panel.transform;
                go.transform.localPosition = new Vector3(i % 15 * 60, i / 15 * 40, 0);
                go.transform.localScale = new Vector3(56, 36, 1);
                UiSprite sprite = go.AddComponent<UiSprite>();
                sprite.atlas = atlas;
                sprite.spriteName = "panel";
                sprite.type = UiSprite.Type.Sliced;
                sprite.depth = i;
                s_Widgets.Add(sprite);
            }
            for (int i = 0; i < kLabels; ++i)
            {
                var go = new GameObject("label");
                go.transform.parent = s_Panel.transform;
                go.transform.localPosition = new Vector3(i % 10 * 90, 500 + i / 10 * 24, 0);
                go.transform.localScale = new Vector3(20, 20, 1);
                UiLabel label = go.AddComponent<UiLabel>();
                label.font = font;
                label.text = "Level " + (i + 10) + " label";
                label.depth = kSprites + i;
                s_Widgets.Add(label);
            }
            s_Panel.Refresh();
            // Sliced 56 x 36 over 8-pixel borders: nine quads a sprite; a glyph quad a character.
            int expected = kSprites * 9 + kLabels * s_Widgets[kSprites].GetComponent<UiLabel>().processedText.Length;
            if (s_Panel.drawCalls.Count != 2 || QuadCount() != expected)
                System.Console.Error.WriteLine("the bench panel makes " + s_Panel.drawCalls.Count + " draw calls of " +
                    QuadCount() + " quads, not 2 of " + expected + " (atlas page " + atlas.material.mainTexture + ")");

            int calls = s_Panel.drawCalls.Count;
            s_LoopMeshes = new Mesh[calls];
            s_LoopVertices = new Vector3[calls][];
            s_LoopUvs = new Vector2[calls][];
            s_LoopColors = new Color32[calls][];
            for (int c = 0; c < calls; ++c)
            {
                int quads = s_Panel.drawCalls[c].quadCount;
                s_LoopVertices[c] = new Vector3[quads * 4];
                s_LoopUvs[c] = new Vector2[quads * 4];
                s_LoopColors[c] = new Color32[quads * 4];
                Mesh mesh = Keep(new Mesh());
                mesh.MarkDynamic();
                mesh.vertices = s_LoopVertices[c];
                mesh.triangles = s_Panel.drawCalls[c].mesh.triangles;
                s_LoopMeshes[c] = mesh;
            }
        }

        // Every widget changed, then the panel's frame.
        public static void RebuildFrame()
        {
            for (int i = 0; i < s_Widgets.Count; ++i)
                s_Widgets[i].MarkAsChanged();
            s_Panel.Refresh();
        }

        // Nothing changed: the panel's frame.
        public static void UnchangedFrame()
        {
            s_Panel.Refresh();
        }

        // The floor: each quad's corners, texture coordinates and colours written, then the arrays
        // set on the meshes as the panel's draw calls set theirs.
        public static void QuadLoop()
        {
            float shift = ++s_Frame & 1;
            var white = new Color32(255, 255, 255, 255);
            for (int c = 0; c < s_LoopMeshes.Length; ++c)
            {
                Vector3[] v = s_LoopVertices[c];
                Vector2[] uv = s_LoopUvs[c];
                Color32[] colors = s_LoopColors[c];
                for (int i = 0; i < v.Length; i += 4)
                {
                    float x = (i >> 2) % 64 * 8 + shift, y = (i >> 2) / 64 * 8;
                    v[i] = new Vector3(x, y, 0);
                    v[i + 1] = new Vector3(x, y + 8, 0);
                    v[i + 2] = new Vector3(x + 8, y + 8, 0);
                    v[i + 3] = new Vector3(x + 8, y, 0);
                    uv[i] = new Vector2(0, 0);
                    uv[i + 1] = new Vector2(0, 0.25f);
                    uv[i + 2] = new Vector2(0.25f, 0.25f);
                    uv[i + 3] = new Vector2(0.25f, 0);
                    colors[i] = colors[i + 1] = colors[i + 2] = colors[i + 3] = white;
                }
                Mesh mesh = s_LoopMeshes[c];
                mesh.vertices = v;
                mesh.uv = uv;
                mesh.colors32 = colors;
                mesh.RecalculateBounds();
            }
        }

        public static int QuadCount()
        {
            int quads = 0;
            foreach (UiDrawCall call in s_Panel.drawCalls)
                quads += call.quadCount;
            return quads;
        }

        public static int UploadCount()
        {
            return s_Panel.uploadCount;
        }
    }
}
