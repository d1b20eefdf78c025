using System;
using TarneEngine;

namespace TarneGame
{
    // The arithmetic the screen tweens share, in single precision like the values they write.
    static class WidgetTweenMath
    {
        public const float Pi = 3.1415927f;

        public static float Lerp(float a, float b, float t)
        {
            return a * (1f - t) + b * t;
        }

        public static Vector3 Lerp(Vector3 a, Vector3 b, float t)
        {
            float k = 1f - t;
            return new Vector3(a.x * k + b.x * t, a.y * k + b.y * t, a.z * k + b.z * t);
        }

        public static Vector4 Lerp(Vector4 a, Vector4 b, float t)
        {
            float k = 1f - t;
            return new Vector4(a.x * k + b.x * t, a.y * k + b.y * t, a.z * k + b.z * t, a.w * k + b.w * t);
        }

        // The hop's height at factor f: 0 at both ends, the full amplitude at the middle.
        public static Vector3 Hop(Vector3 amplitude, float f)
        {
            return amplitude * (float)Math.Sin(f * Pi);
        }

        // Every widget of the object, then every widget of the object and its descendants again:
        // the object's own are listed twice and get the same alpha twice.
        public static void CollectWidgets(GameObject go, System.Collections.Generic.List<TarneKits.Widgets.UiWidget> into)
        {
            into.Clear();
            into.AddRange(go.GetComponents<TarneKits.Widgets.UiWidget>());
            into.AddRange(go.GetComponentsInChildren<TarneKits.Widgets.UiWidget>());
        }

        public static void ApplyAlpha(System.Collections.Generic.List<TarneKits.Widgets.UiWidget> widgets, float a)
        {
            for (int i = 0; i < widgets.Count; ++i)
            {
                TarneKits.Widgets.UiWidget w = widgets[i];
                if (w == null)
                    continue;
                Color c = w.color;
                w.color = new Color(c.r, c.g, c.b, a);
            }
        }
    }
}
