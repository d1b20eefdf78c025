using System;
using System.Collections.Generic;
using TarneEngine;
using TarneEngine.TestSupport;
using TarneEngine.Tests;

namespace TarneGame.Tests
{
    // The material colour effects, the screen fader and the material animations on real renderers,
    // over whole script frames of power-of-two lengths, so the clock's sums are exact.
    public static class MaterialEffectsTests
    {
        const string kColor = GameLiterals.SceneEffects.ColorProperty;
        const float kLong = 0.0625f;
        const float kShort = 0.015625f;

        static GameObject Quad(string name, int materials = 1)
        {
            var made = new GameObject(name);
            var shown = (Renderer)made.AddComponent("MeshRenderer");
            var list = new Material[materials];
            for (int i = 0; i < materials; ++i)
            {
                list[i] = new Material(Shader.Find("LevelColor"));
                list[i].SetColor(kColor, new Color(0.5f, 0.25f, 0.75f, 1f));
            }
            shown.sharedMaterials = list;
            return made;
        }

        static Color ColorOf(GameObject holder, int index = 0)
        {
            return holder.GetComponent<Renderer>().materials[index].GetColor(kColor);
        }

        static void Frames(int count, float seconds)
        {
            HostClock.Frames(count, seconds);
        }

        // The errors logged while the action runs.
        static List<string> Errors(Action action)
        {
            var errors = new List<string>();
            Application.RegisterLogCallback((text, stack, type) =>
            {
                if (type == LogType.Error && text.Contains(": setting "))
                    errors.Add(text);
            });
            try
            {
                action();
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            return errors;
        }

        public static void PulseStepsAtMostFiftyTimesASecond()
        {
            HostClock.WarmUp();
            GameObject holder = Quad("pulse");
            var pulse = holder.AddComponent<MaterialPulse>();
            pulse.pulseAlpha = true;
            Frames(1, kLong);
            // Start put the alpha at its lowest, the frame's step raised it by 0.0625 x 3.
            Assert.Near(0.1875f, ColorOf(holder).a, 1e-5f, "one step of the long frame");
            Color first = ColorOf(holder);
            Assert.True(first.g == 0f && first.r == 0.25f && first.b == 0.5f, "the darkest channel put at the lowest brightness, the hue kept");
            Frames(1, kShort);
            Assert.Near(0.1875f, ColorOf(holder).a, 1e-5f, "a short frame gathers");
            Frames(1, kShort);
            Assert.Near(0.28125f, ColorOf(holder).a, 1e-5f, "the second short frame steps by both");
            Frames(4, kLong);
            Assert.True(ColorOf(holder).a == 1f && !pulse.rising, "rises to its top and turns");
            Frames(1, kLong);
            Assert.Near(0.8125f, ColorOf(holder).a, 1e-5f, "falls");
            Drop(holder);

            GameObject plain = Quad("plain", 2);
            plain.AddComponent<MaterialPulse>();
            Frames(1, kLong);
            Assert.True(Same(Color.white, ColorOf(plain, 0)) && Same(Color.white, ColorOf(plain, 1)), "neither flag: white on every material");
            Drop(plain);
        }

        public static void FlashedPulseEndsAfterOneFall()
        {
            HostClock.WarmUp();
            GameObject holder = Quad("flash");
            var pulse = holder.AddComponent<MaterialPulse>();
            pulse.pulseBrightness = true;
            pulse.onlyWhenFlashed = true;
            pulse.minBrightness = 0.25f;
            pulse.maxBrightness = 1f;
            Frames(1, kLong);
            Color rest = ColorOf(holder);
            Assert.Near(0.25f, rest.g, 1e-5f, "the darkest channel put at the lowest brightness");
            Frames(4, kLong);
            Assert.True(Same(rest, ColorOf(holder)), "nothing before the flash");
            pulse.Flash();
            Frames(1, kLong);
            Assert.Near(rest.g + 0.1875f, ColorOf(holder).g, 1e-5f, "brightens, all channels alike");
            Assert.Near(rest.b - rest.g, ColorOf(holder).b - ColorOf(holder).g, 1e-5f, "the hue stays");
            Frames(1, kLong);
            Assert.True(ColorOf(holder).b == 1f && !pulse.rising, "the brightest channel stops at the top and turns");
            Assert.Near(rest.b - rest.g, ColorOf(holder).b - ColorOf(holder).g, 1e-5f, "all three moved back alike");
            Frames(40, kLong);
            Assert.True(!pulse.flashActive, "the fall back to the lowest brightness ends the flash");
            Color after = ColorOf(holder);
            Assert.Near(0.25f, Mathf.Min(after.r, Mathf.Min(after.g, after.b)), 1e-5f, "ends at the lowest brightness");
            Frames(4, kLong);
            Assert.True(Same(after, ColorOf(holder)), "and stays there");
            Drop(holder);
        }

        public static void FaderFadesOnlyTheAlpha()
        {
            HostClock.WarmUp();
            GameObject holder = Quad(GameLiterals.SceneEffects.FaderName);
            var fader = holder.AddComponent<ScreenFader>();
            Assert.True(ScreenFader.Find() == fader, "found by its object's name");
            fader.FadeToBlack();
            Assert.True(fader.IsClear(), "starts clear");
            Frames(31, kLong);
            Assert.True(!fader.IsOpaque() && fader.Alpha > 0.9f, "not yet opaque at 1.94 s");
            Frames(2, kLong);
            Assert.True(fader.IsOpaque() && !fader.fading, "opaque after about 2 s at speed 0.5");

            fader.BeginTimed(Color.white, new Color(0f, 0f, 0f, 0f), 0f);
            Assert.Exactly(0.5f, fader.speed, "duration 0 keeps the speed");
            Frames(1, kLong);
            Color fromWhite = ColorOf(holder);
            Assert.True(fromWhite.r == 1f && fromWhite.g == 1f && fromWhite.a < 1f, "a fade from white stays white");
            fader.BeginTimed(new Color(0f, 0f, 0f, 0f), Color.white, 0.25f);
            Assert.Exactly(4f, fader.speed, "a duration sets the speed");
            Frames(1, kLong);
            Color toWhite = ColorOf(holder);
            Assert.True(toWhite.r == 1f && Mathf.Abs(toWhite.a - 0.25f) < 1e-5f, "a fade to white is white from its first step");
            Frames(4, kLong);
            Assert.True(fader.IsOpaque(), "and ends opaque");
            Drop(holder);
            Assert.True(ScreenFader.Find() == null, "a scene without a fader finds none");
        }

        // The award presenter's fader clears from black as it starts; its clip runs only once the
        // fader is clear, and holds at its threshold.
        public static void PresenterPlaysItsClipOnceItsFaderIsClear()
        {
            HostClock.WarmUp();
            GameObject model = new GameObject("Model");
            var animation = (Animation)model.AddComponent(typeof(Animation));
            var clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "m_LocalPosition.x", AnimationCurve.Linear(0, 0, 1, 1));
            animation.AddClip(clip, GameLiterals.ScreenTexts.PresenterClip);
            GameObject holder = Quad("PresenterFader");
            var presenter = holder.AddComponent<AnimatedPresenter>();
            presenter.Model = model;
            presenter.Fader = holder.AddComponent<ScreenFader>();
            AnimatedPresenter.SetCurrent(presenter);
            presenter.Play(GameLiterals.ScreenTexts.PresenterClip, WrapMode.ClampForever, 0.5f);
            AnimationState state = animation[GameLiterals.ScreenTexts.PresenterClip];
            state.time = 0.9f;
            state.speed = 1f;
            Frames(1, kLong);
            Assert.True(presenter.Fader.fading && Same(presenter.Fader.fromColor, Color.black), "the start fades from black");
            Assert.Exactly(1f, state.speed, "the clip is not held while the fader is dark");
            Frames(34, kLong);
            Assert.True(presenter.Fader.IsClear(), "clear after about 2 s");
            Frames(1, kLong);
            Assert.Exactly(0f, state.speed, "then the clip holds past its threshold");
            AnimatedPresenter.ClearCurrent();
            Drop(holder);
            Drop(model);
        }

        public static void FadeOutRestsAndFlipbookWraps()
        {
            HostClock.WarmUp();
            GameObject holder = Quad("fadeout");
            var fade = holder.AddComponent<MaterialFadeOut>();
            Frames(1, kLong);
            Assert.Near(1f - 5.5f * kLong, ColorOf(holder).a, 1e-5f, "one step");
            Frames(4, kLong);
            Assert.True(ColorOf(holder).a == 0f && fade.fading, "rests at the lowest alpha");
            fade.Show();
            Assert.True(Same(Color.white, ColorOf(holder)), "shown opaque white");
            Drop(holder);

            GameObject book = Quad("flipbook");
            var flip = book.AddComponent<TextureFlipbook>();
            var frames = new Texture[] { new Texture2D(2, 2), new Texture2D(2, 2), new Texture2D(2, 2) };
            flip.frames = frames;
            Frames(1, kLong);
            Assert.Equal(1, flip.index, "the first switch shows frame 1");
            Frames(2, kLong);
            Assert.Equal(0, flip.index, "frame 0 after the wrap");
            flip.frames = new Texture[] { frames[2] };
            Frames(2, kLong);
            Assert.Equal(0, flip.index, "a single frame shows frame 0 at every switch");
            Drop(book);
        }

        public static void ScrollersFollowTheAbsoluteClock()
        {
            HostClock.WarmUp();
            GameObject water = Quad("water");
            var both = water.AddComponent<TextureScroller>();
            var onlyV = Quad("onlyV").AddComponent<TextureScroller>();
            onlyV.scrollU = false;
            var none = Quad("none").AddComponent<TextureScroller>();
            none.scrollU = none.scrollV = false;
            var wrapped = Quad("wrapped").AddComponent<WrappedTextureScroller>();
            wrapped.wrapLength = 1000f;
            wrapped.scrollSpeed = 100f;
            var dual = Quad("dual", 2).AddComponent<DualTextureScroller>();
            dual.scrollSpeed2 = 0.5f;
            dual.scrollU2 = false;
            Frames(1, kLong);
            float now = Time.time;
            float o = now % 1f;
            Assert.Near(new Vector3(o, o, 0f), (Vector3)both.offset, 1e-5f, "both axes by the game time");
            Assert.Near(new Vector3(0f, o, 0f), (Vector3)onlyV.offset, 1e-5f, "only v");
            Assert.True(none.offset == Vector2.zero, "neither sets nothing");
            Assert.True(wrapped.offset.x > 1f && Mathf.Abs(now * 100f % 1000f - wrapped.offset.x) < 1e-2f, "wrapped at its length, not at 1");
            Assert.Near(new Vector3(o, o, 0f), (Vector3)dual.offset1, 1e-5f, "first material");
            Assert.Near(new Vector3(0f, now * 0.5f % 1f, 0f), (Vector3)dual.offset2, 1e-5f, "second material with its own settings");

            // The renderer gone, nothing scrolls; one added in its place scrolls from then on.
            TarneEngine.Object.DestroyImmediate(water.GetComponent<Renderer>());
            Vector2 kept = both.offset;
            Frames(1, kLong);
            Assert.True(both.offset == kept, "without a renderer the offset stays");
            var replaced = (Renderer)water.AddComponent("MeshRenderer");
            replaced.sharedMaterials = new[] { new Material(Shader.Find("LevelColor")) };
            Frames(1, kLong);
            o = Time.time % 1f;
            Assert.Near(new Vector3(o, o, 0f), (Vector3)both.offset, 1e-5f, "the new renderer scrolls");
            foreach (string name in new[] { "water", "onlyV", "none", "wrapped", "dual" })
                Drop(GameObject.Find(name));
        }

        public static void SheetsPickTheirFrames()
        {
            HostClock.WarmUp();
            var sheet = Quad("sheet").AddComponent<SpriteSheetAnimator>();
            sheet.frameCount = 8;
            sheet.framesPerRow = 4;
            sheet.tileSize = new Vector2(0.25f, 0.5f);
            Frames(21, 0.25f);
            Assert.Equal(5, sheet.currentFrame, "frame 5 after 5 s at 1 frame per second");
            Assert.Near(new Vector3(0.25f, 0.5f, 0f), (Vector3)sheet.offset, 1e-6f, "column 1 of row 1");
            Drop(sheet.gameObject);

            var book = Quad("book", 2).AddComponent<FlipbookAnimator>();
            book.materialIndex = 1;
            book.framesPerSecond = 64f;
            Frames(1, kShort);
            // At 64 frames a second the frame is the clock's 64ths modulo 9.
            int frame = (int)(Time.time * 64f) % 9;
            Assert.Near(new Vector3(frame % 3 / 3f, 1f - (frame / 3 + 1) / 3f, 0f), (Vector3)book.offset, 1e-5f, "column and row of the frame, top row first");
            book.loop = false;
            int guard = 0;
            while (!book.finished && guard++ < 20)
                Frames(1, kShort);
            Assert.True(book.finished, "a sheet without loop finishes");
            Assert.Near(new Vector3(2f / 3f, 0f, 0f), (Vector3)book.offset, 1e-5f, "on frame 8, the last");
            Frames(5, kShort);
            Assert.Near(new Vector3(2f / 3f, 0f, 0f), (Vector3)book.offset, 1e-5f, "and never changes again");
            Drop(book.gameObject);

            var fader = Quad("fader").AddComponent<MaterialFader>();
            Frames(1, kLong);
            fader.Show(2f);
            Assert.True(fader.shown && fader.value == 1f, "shown at value 1");
            Frames(31, kLong);
            Assert.True(fader.shown && fader.value > 0f, "still shown before 2 s");
            Frames(2, kLong);
            Assert.True(!fader.shown && fader.value <= 0f, "hidden after about 2 s");
            Drop(fader.gameObject);
        }

        public static void SettingsThatDivideByZeroAreRefused()
        {
            HostClock.WarmUp();
            var made = new List<MonoBehaviour>();
            List<string> errors = Errors(() =>
            {
                var sheet = Quad("sheet0").AddComponent<SpriteSheetAnimator>();
                made.Add(sheet);
                var rows = Quad("rows0").AddComponent<FlipbookAnimator>();
                rows.rows = 0;
                made.Add(rows);
                var columns = Quad("columns0").AddComponent<FlipbookAnimator>();
                columns.columns = 0;
                made.Add(columns);
                var index = Quad("index2", 2).AddComponent<FlipbookAnimator>();
                index.materialIndex = 2;
                made.Add(index);
                var wrap = Quad("wrap0").AddComponent<WrappedTextureScroller>();
                made.Add(wrap);
                var wide = Quad("wide").AddComponent<SpriteSheetAnimator>();
                wide.frameCount = 2;
                wide.framesPerRow = 2;
                wide.tileSize = new Vector2(2f, 1f);
                made.Add(wide);
                Frames(3, kLong);
            });
            Assert.Equal("SpriteSheetAnimator: setting frameCount must be positive|FlipbookAnimator: setting rows must be positive|"
                + "FlipbookAnimator: setting columns must be positive|"
                + "FlipbookAnimator: setting materialIndex 2 must name one of the renderer's 2 materials|"
                + "WrappedTextureScroller: setting wrapLength must be positive|SpriteSheetAnimator: setting tileSize.x must be at most 1",
                string.Join("|", errors.ToArray()), "one error each, at start");
            foreach (MonoBehaviour each in made)
            {
                Assert.True(!each.enabled, each.gameObject.name + " disabled");
                Drop(each.gameObject);
            }
            Assert.True(((WrappedTextureScroller)made[4]).offset == Vector2.zero, "no offset set");
        }

        static void Drop(GameObject target)
        {
            if (target != null)
                TarneEngine.Object.DestroyImmediate(target, false);
        }

        static bool Same(Color a, Color b)
        {
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        }

        // Every shared material of the active renderers below it moves to its shader's queue plus
        // the offset, the same however often it is applied; an inactive child's keep theirs.
        public static void QueueOffsetMovesTheActiveRenderersSharedMaterials()
        {
            GameObject holder = Quad("queued", 2);
            GameObject active = Quad("active child");
            GameObject asleep = Quad("inactive child");
            active.transform.parent = holder.transform;
            asleep.transform.parent = holder.transform;
            asleep.SetActive(false);
            try
            {
                var offset = holder.AddComponent<RenderQueueOffset>();
                offset.queueOffset = 7;
                Frames(1, kLong);
                Material[] own = holder.GetComponent<Renderer>().sharedMaterials;
                int queue = own[0].shader.renderQueue + 7;
                string moved = MaterialFixture.RenderQueue(own[0]) + " " + MaterialFixture.RenderQueue(own[1]) + " " +
                               MaterialFixture.RenderQueue(active.GetComponent<Renderer>().sharedMaterial);
                Assert.Equal(queue + " " + queue + " " + queue, moved, "both of its own and its active child's");
                Material sleeping = asleep.GetComponent<Renderer>().sharedMaterial;
                Assert.Equal(sleeping.shader.renderQueue, MaterialFixture.RenderQueue(sleeping), "the inactive child's left alone");
                offset.Apply();
                Assert.Equal(queue, MaterialFixture.RenderQueue(own[1]), "applied again: the same queue");
            }
            finally
            {
                TarneEngine.Object.DestroyImmediate(holder);
            }
        }
    }
}
