using System.Collections.Generic;
using TarneEngine;
using TarneKits.Widgets;

namespace TarneGame.Benchmarks
{
    // Called by the benchmark: 200 objects with a sprite each, moved, scaled and faded a third
    // each, by the kit's running tweens or by one managed loop interpolating the same values.
    public static class WidgetTweenBench
    {
        static readonly List<GameObject> s_Made = new List<GameObject>();
        static Transform[] s_Transforms;
        static UiSprite[] s_Sprites;
        static float s_Elapsed;

        // Long and looping, so that every one runs in every measured frame.
        const float Duration = 1000f;

        static void MakeObjects(int count)
        {
            s_Transforms = new Transform[count];
            s_Sprites = new UiSprite[count];
            for (int i = 0; i < count; ++i)
            {
                var go = new GameObject("tweened");
                s_Transforms[i] = go.transform;
                s_Sprites[i] = go.AddComponent<UiSprite>();
                s_Made.Add(go);
            }
        }

        public static void MakeTweens(int count)
        {
            MakeObjects(count);
            for (int i = 0; i < count; ++i)
            {
                GameObject go = s_Made[i];
                UiTween tween;
                switch (i % 3)
                {
                    case 0: tween = UiTweenPosition.Begin(go, Duration, new Vector3(100, 50, 0)); break;
                    case 1: tween = UiTweenScale.Begin(go, Duration, new Vector3(2, 2, 1)); break;
                    default: tween = UiTweenAlpha.Begin(go, Duration, 0f); break;
                }
                tween.style = UiTween.Style.Loop;
            }
        }

        public static void MakeLoop(int count)
        {
            MakeObjects(count);
            s_Elapsed = 0f;
        }

        // The baseline's frame: the same values by plain interpolation, on the real clock's step.
        public static void LerpFrame()
        {
            s_Elapsed += 1f / 60f;
            float f = s_Elapsed / Duration;
            f -= Mathf.Floor(f);
            Vector3 to = new Vector3(100, 50, 0), big = new Vector3(2, 2, 1);
            for (int i = 0; i < s_Transforms.Length; ++i)
            {
                switch (i % 3)
                {
                    case 0: s_Transforms[i].localPosition = to * f; break;
                    case 1: s_Transforms[i].localScale = Vector3.one * (1f - f) + big * f; break;
                    default: s_Sprites[i].alpha = 1f - f; break;
                }
            }
        }

        public static void DestroyAll()
        {
            foreach (GameObject go in s_Made)
                Object.DestroyImmediate(go);
            s_Made.Clear();
        }
    }
}
