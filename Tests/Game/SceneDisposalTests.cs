using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;
using TarneKits.Widgets;
using Object = TarneEngine.Object;

namespace TarneGame.Tests
{
    // What closing a screen unloads, recorded in place of the engine's unloads: this host makes its
    // materials at run time, and the engine unloads only assets of files.
    public static class SceneDisposalTests
    {
        static List<string> Recording(Action action)
        {
            var unloaded = new List<string>();
            Action<Object> previous = SceneUtil.unloader;
            SceneUtil.unloader = asset => unloaded.Add(asset.GetType().Name + " " + asset.name);
            try
            {
                action();
            }
            finally
            {
                SceneUtil.unloader = previous;
            }
            return unloaded;
        }

        public static void ClosingAScreenKeepsTheKitsSharedMaterials()
        {
            HostClock.WarmUp();
            using (var scene = new KitScene())
            {
                UiAtlas kit = scene.MakeAtlas("GameAtlas");
                UiFont font = scene.MakeFont("GameFont");
                UiAtlas own = scene.MakeAtlas("ScreenAtlas");
                UiAtlas hidden = scene.MakeAtlas("HiddenAtlas");
                own.material.mainTexture.name = "ScreenPage";
                hidden.material.mainTexture.name = "HiddenPage";
                var screen = scene.Keep(new GameObject("Screen"));
                screen.transform.parent = scene.panel.transform;
                UiSprite[] parts =
                {
                    scene.Sprite("a", own, "square", 0, Vector3.zero, Vector3.one),
                    scene.Sprite("b", own, "dot", 1, Vector3.zero, Vector3.one),
                    scene.Sprite("kit", kit, "square", 2, Vector3.zero, Vector3.one),
                    scene.Sprite("hidden", hidden, "square", 3, Vector3.zero, Vector3.one),
                };
                foreach (UiSprite part in parts)
                    part.transform.parent = screen.transform;
                UiLabel caption = scene.Label("caption", font, "Close", 4, Vector3.zero);
                caption.transform.parent = screen.transform;
                parts[3].gameObject.SetActive(false);

                UiSprite staying = scene.Sprite("staying", kit, "square", 0, Vector3.zero, Vector3.one);
                UiLabel stayingText = scene.Label("stayingText", font, "Stay", 1, Vector3.zero);

                List<string> unloaded = Recording(() => SceneUtil.DestroyTree(screen));
                Assert.Equal("Texture2D ScreenPage|Material ScreenAtlas|Texture2D HiddenPage|Material HiddenAtlas", string.Join("|", unloaded.ToArray()),
                    "a shared material once, an inactive child's too, never the kit's atlas or font");
                EngineHost.RunFrame(0.1f);
                Assert.True(screen == null, "the screen is gone");
                Assert.True(staying.material == kit.material && kit.material.mainTexture != null, "another panel still draws its sprites");
                Assert.True(stayingText.font.material != null && stayingText.font.material.mainTexture != null, "and its text");
            }
        }

        public static void ClipsAndTexturesByTheDisposalKind()
        {
            HostClock.WarmUp();
            var made = new List<Object>();
            try
            {
                var figure = new GameObject("figure");
                made.Add(figure);
                var clips = figure.AddComponent<Animation>();
                var clip = new AnimationClip { name = "wave" };
                made.Add(clip);
                clips.AddClip(clip, "wave");
                var shown = (Renderer)figure.AddComponent("MeshRenderer");
                var painted = new Material(Shader.Find("UiColored")) { name = "Painted" };
                painted.mainTexture = new Texture2D(4, 4) { name = "Paint" };
                made.Add(painted);
                shown.sharedMaterials = new Material[] { null, painted };

                Assert.Equal(0, Recording(() => SceneUtil.UnloadWidgetMaterials(figure)).Count, "no widgets, nothing");
                Assert.Equal("Texture2D Paint", string.Join("|", Recording(() => SceneUtil.UnloadRendererTextures(figure)).ToArray()),
                    "an empty material slot skipped, the next one's textures unloaded");
                Assert.Equal("AnimationClip wave", string.Join("|", Recording(() => SceneUtil.UnloadAnimationClips(figure)).ToArray()), "the clips");

                var keep = Instantiate(figure, made);
                Assert.Equal(0, Recording(() => SceneUtil.DestroyObject(keep, false)).Count, "without unloadClips the clips stay");
                var drop = Instantiate(figure, made);
                Assert.Equal("AnimationClip wave", string.Join("|", Recording(() => SceneUtil.DestroyTree(drop)).ToArray()), "a tree takes its clips");
            }
            finally
            {
                foreach (Object each in made)
                    if (each != null)
                        Object.DestroyImmediate(each);
            }
        }

        static GameObject Instantiate(GameObject original, List<Object> made)
        {
            var copy = (GameObject)Object.Instantiate(original);
            made.Add(copy);
            return copy;
        }
    }
}
