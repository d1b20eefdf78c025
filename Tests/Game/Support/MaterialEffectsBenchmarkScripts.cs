using System.Collections.Generic;
using TarneEngine;

namespace TarneGame.Tests
{
    // The managed halves of Benchmarks/Game/MaterialEffectsBenchmark.cpp: 200 renderers with their
    // own material each, animated by the game's texture scroller, flipbook animator and pulse, or by
    // one plain script apiece writing the same three material values every frame.
    public static class MaterialEffectsBenchmarkScripts
    {
        static readonly List<GameObject> s_Made = new List<GameObject>();

        static GameObject Shown(int i)
        {
            var made = new GameObject("effect" + i);
            var shown = (Renderer)made.AddComponent("MeshRenderer");
            var material = new Material(Shader.Find(GameLiterals.LevelKinds.Shader));
            material.SetColor(GameLiterals.SceneEffects.ColorProperty, new Color(0.5f, 0.25f, 0.75f, 1f));
            shown.sharedMaterials = new[] { material };
            s_Made.Add(made);
            return made;
        }

        public static void MakeGame(int count)
        {
            for (int i = 0; i < count; ++i)
            {
                GameObject made = Shown(i);
                made.AddComponent<TextureScroller>().scrollSpeed = 0.5f;
                var flipbook = made.AddComponent<FlipbookAnimator>();
                flipbook.columns = 4;
                flipbook.rows = 4;
                flipbook.framesPerSecond = 10f;
                var pulse = made.AddComponent<MaterialPulse>();
                pulse.pulseBrightness = true;
                pulse.minBrightness = 0.2f;
            }
        }

        public static void MakeDirect(int count)
        {
            for (int i = 0; i < count; ++i)
                Shown(i).AddComponent<DirectMaterialWriter>();
        }

        public static void MakeSameCalls(int count)
        {
            for (int i = 0; i < count; ++i)
                Shown(i).AddComponent<SameCallsMaterialWriter>();
        }

        public static void DestroyAll()
        {
            foreach (GameObject made in s_Made)
                Object.DestroyImmediate(made);
            s_Made.Clear();
        }
    }

    // The baseline's script: the scroll offset, a 4 x 4 sheet's cell and a brightness that goes up
    // and down, written straight to the renderer's material taken once.
    public class DirectMaterialWriter : MonoBehaviour
    {
        const string kTexture = GameLiterals.SceneEffects.TextureProperty;
        const string kColor = GameLiterals.SceneEffects.ColorProperty;

        Material mMaterial;
        float mBrightness = 0.2f;
        bool mRising = true;

        void Start()
        {
            mMaterial = renderer.material;
        }

        void Update()
        {
            float o = (Time.time * 0.5f) % 1f;
            mMaterial.SetTextureOffset(kTexture, new Vector2(o, o));
            int frame = (int)(Time.time * 10f) % 16;
            mMaterial.SetTextureOffset(kTexture, new Vector2(frame % 4 * 0.25f, 1f - 0.25f * (frame / 4 + 1)));
            mBrightness += mRising ? 0.05f : -0.05f;
            if (mBrightness >= 1f || mBrightness <= 0.2f)
                mRising = !mRising;
            mMaterial.SetColor(kColor, new Color(mBrightness, mBrightness, mBrightness, 1f));
        }
    }

    // The fair baseline: one plain script making the engine calls the three effects make between
    // them, in their pattern: the scroller's renderer and material asked each frame, the two
    // offsets with their clock reads, and every other frame (the pulse's 0.02 s step at 60 frames a
    // second) the colour read and written back. What the game adds over it is two more script
    // updates per object and the effects' own logic.
    public class SameCallsMaterialWriter : MonoBehaviour
    {
        const string kTexture = GameLiterals.SceneEffects.TextureProperty;
        const string kColor = GameLiterals.SceneEffects.ColorProperty;

        Renderer mShown;
        Material mSheet;
        float mElapsed;
        bool mRising = true;

        void Start()
        {
            mSheet = renderer.material;
        }

        void Update()
        {
            Renderer shown = mShown;
            if ((object)shown == null || !shown)
                shown = mShown = renderer;
            float o = (Time.time * 0.5f) % 1f;
            shown.material.SetTextureOffset(kTexture, new Vector2(o, o));
            int frame = (int)(Time.time * 10f) % 16;
            mSheet.SetTextureOffset(kTexture, new Vector2(frame % 4 * 0.25f, 1f - 0.25f * (frame / 4 + 1)));
            mElapsed += Time.deltaTime;
            if (mElapsed < MaterialPulse.kStep)
                return;
            mElapsed = 0f;
            Color c = mSheet.GetColor(kColor);
            float step = mRising ? 0.05f : -0.05f;
            c.r += step;
            c.g += step;
            c.b += step;
            if (c.r >= 1f || c.r <= 0.2f)
                mRising = !mRising;
            mSheet.SetColor(kColor, c);
        }
    }
}
