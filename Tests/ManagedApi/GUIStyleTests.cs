using System;
using System.Reflection;
using TarneEngine.TestSupport;

namespace TarneEngine.Tests
{
    // Styles, their states and offsets as scripts see them.
    public static class GUIStyleTests
    {
        static object Call(object target, string method, params object[] arguments)
        {
            Type type = target as Type ?? target.GetType();
            // Overloads differ in their number of parameters.
            MethodInfo info = Array.Find(type.GetMethods(BindingFlags.NonPublic | BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static),
                                         m => m.Name == method && m.GetParameters().Length == arguments.Length);
            try
            {
                return info.Invoke(target is Type ? null : target, arguments);
            }
            catch (TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        static IntPtr Pointer(object handle)
        {
            return (IntPtr)handle.GetType().GetField("m_Ptr", BindingFlags.NonPublic | BindingFlags.Instance).GetValue(handle);
        }

        public static void SharedEmptiesTemporariesAndTheWidthDependentHeight()
        {
            Assert.True(ReferenceEquals(GUIStyle.none, GUIStyle.none), "one shared empty style");
            GUIContent a = GUIContent.Temp("a");
            a.tooltip = "kept";
            GUIContent b = GUIContent.Temp("b");
            Assert.True(ReferenceEquals(a, b), "the same temporary twice");
            Assert.Equal("b", b.text, "with the latest text");
            Assert.Equal("kept", b.tooltip, "and whatever else a caller left in it");
            Assert.True(!ReferenceEquals(GUIContent.Temp("t"), GUIContent.Temp("t", (Texture)null)), "text and text-image temporaries differ");
            GUIContent[] many = GUIContent.Temp(new[] { "x", "y" });
            Assert.True(many.Length == 2 && many[1].text == "y" && !ReferenceEquals(many[0], a), "an array gets new contents");

            GUIStyle style = new GUIStyle();
            Assert.True(!style.isHeightDependantOnWidth, "no word wrap");
            style.wordWrap = true;
            Assert.True(style.isHeightDependantOnWidth, "wrapping with a free height");
            style.fixedHeight = 12f;
            Assert.True(!style.isHeightDependantOnWidth, "a fixed height");
        }

        public static void ANewStyleHasTheRecordsDefaultsAndKeepsWhatIsSet()
        {
            GUIStyle style = new GUIStyle();
            Assert.Equal("", style.name, "name");
            Assert.Equal(ImagePosition.ImageLeft, style.imagePosition, "image position");
            Assert.Equal(false, style.wordWrap, "word wrap");
            Assert.Equal(true, style.stretchWidth, "stretch width");
            Assert.Equal(false, style.stretchHeight, "stretch height");
            Assert.Equal(0f, style.fixedWidth, "fixed width");

            style.name = "Banner";
            style.wordWrap = true;
            style.stretchWidth = false;
            style.stretchHeight = true;
            style.fixedHeight = 12.5f;
            style.contentOffset = new Vector2(3f, -4f);
            Assert.Equal("Banner", style.name, "name");
            Assert.Equal(true, style.wordWrap, "word wrap");
            Assert.Equal(false, style.stretchWidth, "stretch width");
            Assert.Equal(true, style.stretchHeight, "stretch height");
            Assert.Equal(12.5f, style.fixedHeight, "fixed height");
            Assert.Equal(new Vector2(3f, -4f), style.contentOffset, "content offset");
            style.name = null;
            Assert.Equal("", style.name, "a null name stores none");
        }

        public static void OffsetsViewTheStylesRecordAndAssignCopiesIn()
        {
            GUIStyle style = new GUIStyle();
            style.padding.left = 5;
            style.padding.bottom = 7;
            Assert.Equal(5, style.padding.left, "written through the view");
            Assert.Equal(7, style.padding.vertical, "vertical");
            style.border = new RectOffset(1, 2, 3, 4);
            Assert.Equal(3, style.border.horizontal, "copied in");
            Assert.Equal(0, style.margin.left, "other offsets untouched");
            Assert.Throws<NullReferenceException>(() => style.overflow = null, "assigning null");
            Assert.Equal(0, style.overflow.left, "left as it was");
        }

        public static void IndexesOutsideTheRecordRaiseAndChangeNothing()
        {
            GUIStyle style = new GUIStyle();
            foreach (int index in new[] { -1, 8 })
                Assert.Throws<IndexOutOfRangeException>(() => Call(style, "GetStyleStatePtr", index), "state " + index);
            foreach (int index in new[] { -1, 4 })
            {
                Assert.Throws<IndexOutOfRangeException>(() => Call(style, "GetRectOffsetPtr", index), "offset " + index);
                Assert.Throws<IndexOutOfRangeException>(() => Call(style, "AssignRectOffset", index, Pointer(new RectOffset(9, 9, 9, 9))), "assign " + index);
            }
            Assert.Equal(0, style.padding.left + style.border.left + style.margin.left + style.overflow.left, "nothing written");
            Assert.True(Call(style, "GetStyleStatePtr", 7) != null, "the last state");
        }

        public static void ANullStylePointerRaisesNullReference()
        {
            Assert.Throws<NullReferenceException>(() => Call(typeof(GUIStyle), "Internal_GetLineHeight", IntPtr.Zero), "line height");
            Assert.Throws<NullReferenceException>(() => Call(typeof(GUIStyle), "Internal_Draw", IntPtr.Zero, new Rect(0, 0, 10, 10), GUIContent.none, true, false, false, false), "draw with flags");
            GUIStyle style = new GUIStyle();
            Call(style, "Cleanup");
            Assert.Throws<NullReferenceException>(() => Call(style, "Internal_DrawWithTextSelection", new Rect(0, 0, 10, 10), GUIContent.none, 0, 1,
                                                               Color.white, Color.white, false, false, true, false), "draw a selection");
        }

        public static void CleanupClearsTheHandleSoASecondRunFreesNothing()
        {
            object[] handles = { new GUIStyle(), new GUIStyleState(), new RectOffset() };
            foreach (object handle in handles)
            {
                Assert.True(Pointer(handle) != IntPtr.Zero, handle.GetType().Name + " has a record");
                Call(handle, "Cleanup");
                Assert.Equal(IntPtr.Zero, Pointer(handle), handle.GetType().Name + " let go");
                Call(handle, "Cleanup");
            }
            Assert.Throws<NullReferenceException>(() => { string unused = ((GUIStyle)handles[0]).name; }, "a style without a record");
        }

        // A script's own content class, with a field after the inherited ones.
        class TaggedContent : GUIContent
        {
            public string tag = "tagged";
            public TaggedContent(string text) : base(text, "tip") { }
        }

        public static void ContentOfADerivedClassReachesTheEngineLikeAPlainOne()
        {
            GUIStyle style = new GUIStyle();
            float longer = style.CalcSize(new GUIContent("abcdef")).x;
            float shorter = style.CalcSize(new GUIContent("ab")).x;
            Assert.True(longer > shorter, "the text is measured: " + longer + " against " + shorter);
            Assert.Equal(longer, style.CalcSize(new TaggedContent("abcdef")).x, "a derived content's text");
            Assert.Equal(shorter, style.CalcSize(new GUIContent("ab")).x, "a plain content after it");
            Assert.Equal(shorter, style.CalcSize(new TaggedContent("ab")).x, "and a derived one again");
        }

        public static void MeasuringAddsPaddingAndEmptyContentIsOneLine()
        {
            GUIStyle style = new GUIStyle();
            style.padding = new RectOffset(3, 5, 2, 4);
            Vector2 size = style.CalcSize(GUIContent.none);
            Assert.Equal(8f, size.x, "padding wide");
            Assert.Equal(style.lineHeight + 6f, Mathf.Round(size.y), "one line high");
            Assert.Equal(size, style.CalcSize(null), "null content is none");
            style.fixedHeight = 7f;
            Assert.Equal(7f, style.CalcSize(new GUIContent("abc")).y, "fixed height");
            Assert.Equal(7f, style.CalcHeight(new GUIContent("abc"), 100f), "fixed height for a width");
            Assert.Throws<NullReferenceException>(() => Call(typeof(GUIStyle), "Internal_CalcHeight", IntPtr.Zero, GUIContent.none, 10f), "null style");
        }
    }
}
