using System;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // The skin's style map: built once, case-insensitive, the first of a repeated name kept.
    public static class GUISkinTests
    {
        public static void StyleMapIsCaseInsensitiveAndKeepsTheFirstOfARepeatedName()
        {
            GUISkin skin = ScriptableObject.CreateInstance<GUISkin>();
            GUIStyle custom = new GUIStyle();
            custom.name = "Badge";
            GUIStyle clash = new GUIStyle();
            clash.name = "Button";
            skin.m_CustomStyles = new[] { null, custom, clash };
            var log = EngineHost.CaptureLog(() => skin.FindStyle("x"));
            Assert.True(skin.label != null, "a missing label style is made");
            Assert.True(ReferenceEquals(skin.label, skin.FindStyle("LABEL")), "names compare without case");
            Assert.True(ReferenceEquals(custom, skin.FindStyle("badge")), "custom styles by their own names");
            Assert.True(ReferenceEquals(skin.button, skin.FindStyle("button")), "the built-in style keeps its name");
            Assert.Equal(1, log.Count, "one warning for the repeated name");
            Assert.Equal(LogType.Warning, log[0].Key, "a warning");
            Assert.True(log[0].Value.Contains("\"Button\""), "naming the skipped style: " + log[0].Value);
            Assert.True(skin.FindStyle("nothing") == null, "an unknown name finds nothing");
            GUIStyle error = null;
            EngineHost.CaptureLog(() => error = skin.GetStyle("nothing"));
            Assert.True(ReferenceEquals(error, skin.GetStyle("still nothing")), "one shared error style");
            Assert.True(error.stretchHeight, "the error style stretches");

            Object.DestroyImmediate(skin);
            GUIStyle found = null;
            var destroyed = EngineHost.CaptureLog(() => found = skin.FindStyle("box"));
            Assert.True(found == null, "a destroyed skin finds nothing");
            Assert.Equal(1, destroyed.Count, "and says so once");
            Assert.Equal(LogType.Error, destroyed[0].Key, "as an error");
        }
    }
}
