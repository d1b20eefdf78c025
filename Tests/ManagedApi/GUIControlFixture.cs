using System;
using GameScripts;
using TarneEngine;

namespace TarneEngine.TestSupport
{
    // A GUI script for control tests and the shared state such a test must not leave behind.
    public static class GUIControlFixture
    {
        public static void With(Action<GUIRunner> test)
        {
            GUIRunner runner = new GameObject("controls").AddComponent<GUIRunner>();
            try
            {
                test(runner);
            }
            finally
            {
                Object.DestroyImmediate(runner.gameObject);
                GUIUtility.hotControl = 0;
                GUI.repeatingScrollerID = 0;
                GUI.pageStepSide = 0;
            }
        }

        // A 2 x 2 image of one colour, for style backgrounds.
        public static Texture2D Solid(Color colour)
        {
            Texture2D image = new Texture2D(2, 2);
            image.SetPixels(new[] { colour, colour, colour, colour });
            image.Apply();
            return image;
        }
    }
}
