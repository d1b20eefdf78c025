using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using GameScripts;
using TarneEngine;

namespace TarneEngine.TestSupport
{
    // The host's text input as the player routes it: to the on-screen keyboard while it is shown.
    public static class HostInputFixture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Text(string text);
        // A host key down (13 Enter, 27 Escape).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Key(int key);
        // 1 multi-line, 2 secure, 4 on screen, 8 done.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int KeyboardFlags();
        // The input method's pending composition.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Compose(string text);
        // Where the GUI put the composition's cursor: x * 65536 + y, whole points.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int CompositionCursor();
    }
}

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;

    // Text, area and password fields driven through the GUI manager, edited through the keyboard.
    public static class GUITextFieldTests
    {
        const int kMouseDown = 0, kMouseUp = 1, kRepaint = 7, kLayout = 8;
        const int kMultiline = 1, kSecure = 2, kShown = 4, kDone = 8;
        const int kEnter = 13, kEscape = 27;
        static readonly Rect s_First = new Rect(0f, 0f, 100f, 20f);
        static readonly Rect s_Second = new Rect(0f, 30f, 100f, 20f);

        // Runs test with a script whose OnGUI runs body; afterwards no keyboard, hot or focused control is
        // left, and no field holds a keyboard.
        static void With(Action body, Action test)
        {
            GUIRunner runner = new GameObject("fields").AddComponent<GUIRunner>();
            runner.body = body;
            try
            {
                test();
            }
            finally
            {
                // A last repaint lets the fields drop the keyboard the escape finished.
                if ((HostInputFixture.KeyboardFlags() & kShown) != 0)
                    HostInputFixture.Key(kEscape);
                GUIFixture.Send(kRepaint, 0f, 0f);
                Object.DestroyImmediate(runner.gameObject);
                GUIUtility.hotControl = 0;
                GUIUtility.keyboardControl = 0;
                GUI.activeTextFieldID = -1;
            }
        }

        static TextEditor EditorOf(int id) { return (TextEditor)GUIUtility.QueryStateObject(typeof(TextEditor), id); }

        public static void AFieldKeepsAtMostItsMaximumLength()
        {
            var seen = new List<string>();
            With(() => {
                if (Event.current.type != EventType.Layout)
                    seen.Add(GUI.TextField(s_First, "abcdef", 3) + " " + GUI.TextArea(s_Second, "abcdef", 3));
            }, () => {
                GUIFixture.Send(kRepaint, 500f, 500f);
                GUIFixture.Send(kMouseUp, 500f, 500f);
                Assert.Equal("abc abc|abc abc", string.Join("|", seen.ToArray()), "cut without a keyboard, in any event");
                Assert.Equal(0, HostInputFixture.KeyboardFlags() & kShown, "no keyboard opened");
            });
        }

        public static void TypedTextReachesTheFieldUntilTheKeyboardIsDone()
        {
            string name = "";
            var repaints = new List<string>();
            int focused = 0;
            With(() => {
                GUI.changed = false;
                bool repaint = Event.current.type == EventType.Repaint;
                name = GUI.TextField(s_First, name, 16);
                if (repaint)
                    repaints.Add(name + ":" + GUI.changed);
                focused = GUIUtility.keyboardControl;
            }, () => {
                Assert.True(GUIFixture.Send(kMouseDown, 10f, 10f), "the press is used");
                int flags = HostInputFixture.KeyboardFlags();
                Assert.Equal(kShown, flags & (kShown | kMultiline | kSecure | kDone), "a single-line keyboard is shown");
                Assert.True(GUI.activeTextFieldID > 0 && focused == GUI.activeTextFieldID, "the field has the keyboard and the focus");
                Assert.Equal(GUI.activeTextFieldID, GUIUtility.hotControl, "and is the hot control");

                HostInputFixture.Text("Tarne");
                GUIFixture.Send(kRepaint, 0f, 0f);
                HostInputFixture.Text(" of the northern hills");
                GUIFixture.Send(kRepaint, 0f, 0f);
                HostInputFixture.Key(kEnter);
                Assert.Equal(kDone, HostInputFixture.KeyboardFlags() & (kDone | kShown), "Enter is done");
                GUIFixture.Send(kRepaint, 0f, 0f);
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("Tarne:False|Tarne of the nor:False|Tarne of the nor:True|Tarne of the nor:False",
                             string.Join("|", repaints.ToArray()), "each repaint shows the keyboard's text; changed once, when done");
                Assert.True(EditorOf(GUI.activeTextFieldID).keyboard == null, "the done keyboard is dropped");
                Assert.Equal(GUI.activeTextFieldID, GUIUtility.hotControl, "the field never lets go of the hot control");
            });
        }

        public static void APressOnAnotherFieldTakesTheKeyboardOver()
        {
            string first = "first", second = "second";
            With(() => {
                first = GUI.TextField(s_First, first);
                second = GUI.TextField(s_Second, second);
            }, () => {
                GUIFixture.Send(kMouseDown, 10f, 10f);
                int firstId = GUI.activeTextFieldID;
                HostInputFixture.Text("!");
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("first!", first, "the first field follows its keyboard");

                GUIFixture.Send(kMouseDown, 10f, 40f);
                int secondId = GUI.activeTextFieldID;
                Assert.True(secondId != firstId && secondId > 0, "the second field has the keyboard");
                Assert.Equal(secondId, GUIUtility.keyboardControl, "and the focus");
                Assert.True(EditorOf(firstId).keyboard == null, "the first field let go");
                Assert.Equal("second", EditorOf(secondId).keyboard.text, "the keyboard opened with the second field's text");

                HostInputFixture.Text("?");
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("first!", first, "the first field follows no keyboard");
                Assert.Equal("second?", second, "the second field does");
            });
        }

        public static void TextFieldsAreSingleLineAndTextAreasMultiLine()
        {
            Func<string>[] calls = null;
            int current = 0;
            With(() => {
                if (calls == null)
                {
                    GUIStyle field = GUI.skin.textField, area = GUI.skin.textArea;
                    calls = new Func<string>[] {
                        () => GUI.TextField(s_First, "t"),
                        () => GUI.TextField(s_First, "t", 5),
                        () => GUI.TextField(s_First, "t", field),
                        () => GUI.TextField(s_First, "t", 5, field),
                        () => GUI.TextArea(s_First, "t"),
                        () => GUI.TextArea(s_First, "t", 5),
                        () => GUI.TextArea(s_First, "t", area),
                        () => GUI.TextArea(s_First, "t", 5, area),
                        () => GUI.TextArea(s_First, new GUIContent("t"), 5, area),
                        () => GUI.PasswordField(s_First, "t", '*'),
                        () => GUI.PasswordField(s_First, "t", '*', 5),
                        () => GUI.PasswordField(s_First, "t", '*', field),
                        () => GUI.PasswordField(s_First, "t", '*', 5, field),
                    };
                }
                calls[current]();
            }, () => {
                GUIFixture.Send(kLayout, 0f, 0f);
                int[] expected = { 0, 0, 0, 0, kMultiline, kMultiline, kMultiline, kMultiline, kMultiline, kSecure, kSecure, kSecure, kSecure };
                Assert.Equal(expected.Length, calls.Length, "every overload");
                for (current = 0; current < calls.Length; ++current)
                {
                    Assert.True(GUIFixture.Send(kMouseDown, 10f, 10f), "overload " + current + " takes the press");
                    Assert.Equal(expected[current] | kShown, HostInputFixture.KeyboardFlags() & (kMultiline | kSecure | kShown),
                                 "the keyboard of overload " + current);
                    HostInputFixture.Key(kEscape);
                }
            });
        }

        public static void APasswordFieldMasksAndReportsOnlyWhenDone()
        {
            string password = "abc";
            var repaints = new List<string>();
            var masks = new List<string>();
            bool changedBefore = false;
            With(() => {
                masks.Add(Event.current.type + " " + GUI.MaskedPasswordText("abc", '#'));
                bool repaint = Event.current.type == EventType.Repaint;
                GUI.changed = changedBefore;
                password = GUI.PasswordField(s_First, password, '*', 8);
                if (repaint)
                    repaints.Add(password + ":" + GUI.changed);
            }, () => {
                GUIFixture.Send(kMouseDown, 10f, 10f);
                Assert.Equal("Layout abc|MouseDown ###", string.Join("|", masks.ToArray()), "masked in a press, not in the layout pass");
                int id = GUI.activeTextFieldID;
                Assert.Equal(kShown | kSecure, HostInputFixture.KeyboardFlags() & (kShown | kSecure | kMultiline), "a secure single-line keyboard");
                Assert.Equal("abc", EditorOf(id).keyboard.text, "opened with the real password");

                HostInputFixture.Text("de");
                masks.Clear();
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("Layout abc|Repaint ###", string.Join("|", masks.ToArray()), "masked in a repaint");
                Assert.Equal("***", EditorOf(id).content.text, "the field is given the mask while the keyboard is open");
                HostInputFixture.Key(kEnter);
                GUIFixture.Send(kRepaint, 0f, 0f);
                changedBefore = true;
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("abc:False|abcde:True|abcde:True", string.Join("|", repaints.ToArray()),
                             "the old password while editing, the new one when done; an earlier change is kept");
            });
        }

        public static void FieldsRaiseOutsideOnGUIAndOnANullText()
        {
            Assert.Throws<ArgumentException>(() => GUI.TextField(s_First, "a"), "the skin's style outside OnGUI");
            Assert.Throws<ArgumentException>(() => GUI.TextArea(s_First, "a", GUIStyle.none), "a given style outside OnGUI");
            Assert.Throws<ArgumentException>(() => GUI.PasswordField(s_First, "a", '*', GUIStyle.none), "a password outside OnGUI");

            var raised = new List<string>();
            With(() => {
                if (Event.current.type != EventType.Repaint)
                    return;
                foreach (Func<string> call in new Func<string>[] {
                    () => GUI.TextField(s_First, null), () => GUI.TextArea(s_First, null, 4), () => GUI.PasswordField(s_First, null, '*') })
                {
                    try
                    {
                        call();
                        raised.Add("none");
                    }
                    catch (NullReferenceException)
                    {
                        raised.Add("null");
                    }
                }
            }, () => {
                GUIFixture.Send(kRepaint, 0f, 0f);
                Assert.Equal("null null null", string.Join(" ", raised.ToArray()), "a null text raises");
            });
        }
    }
}
