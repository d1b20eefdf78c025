using System;
using System.Collections.Generic;
using GameScripts;
using TarneEngine;

namespace TarneEngine.Tests
{
    using TarneEngine.TestSupport;
    using Op = TextEditor.TextEditOp;

    // The text editor's moves, edits, clipboard, key bindings, pointer selection and drawing.
    public static class TextEditorTests
    {
        // An id no control has, so that the focus sync leaves the editor alone.
        const int kEditorId = 987654;

        static TextEditor Editor(string text, int cursor, int select)
        {
            TextEditor editor = new TextEditor();
            editor.content.text = text;
            editor.controlId = kEditorId;
            editor.cursorIndex = cursor;
            editor.selectIndex = select;
            editor.rect = new Rect(0f, 0f, 400f, 200f);
            return editor;
        }

        static string Indexes(TextEditor editor) { return editor.cursorIndex + "," + editor.selectIndex; }

        struct MoveCase
        {
            public string text;
            public int cursor, select;
            public Op op;
            public string expected; // cursor,select
            public MoveCase(string text, int cursor, int select, Op op, string expected)
            {
                this.text = text; this.cursor = cursor; this.select = select; this.op = op; this.expected = expected;
            }
        }

        static void RunMoves(MoveCase[] cases)
        {
            foreach (MoveCase c in cases)
            {
                TextEditor editor = Editor(c.text, c.cursor, c.select);
                editor.altCursorIndex = 1;
                Assert.True(!editor.PerformOperation(c.op), c.op + " changes no text");
                Assert.Equal(c.expected, Indexes(editor), c.op + " on \"" + c.text + "\" from " + c.cursor + "," + c.select);
                Assert.Equal(c.text, editor.content.text, c.op + " keeps the text");
            }
        }

        public static void CursorMovesCollapseOrStep()
        {
            const string lines = "ab\ncd\nef";
            RunMoves(new[] {
                new MoveCase("hello world", 5, 2, Op.MoveLeft, "2,2"),
                new MoveCase("hello world", 5, 2, Op.MoveRight, "5,5"),
                new MoveCase("hello world", 2, 5, Op.MoveRight, "5,5"),
                new MoveCase("abc", 0, 0, Op.MoveLeft, "0,0"),
                new MoveCase("abc", 3, 3, Op.MoveRight, "3,3"),
                new MoveCase(lines, 4, 4, Op.MoveLineStart, "3,3"),
                new MoveCase(lines, 5, 1, Op.MoveLineStart, "0,0"),
                new MoveCase(lines, 4, 4, Op.MoveLineEnd, "5,5"),
                new MoveCase(lines, 1, 7, Op.MoveLineEnd, "8,8"),
                new MoveCase(lines, 4, 2, Op.MoveTextStart, "0,0"),
                new MoveCase(lines, 4, 2, Op.MoveTextEnd, "8,8"),
                new MoveCase("one two", 5, 5, Op.MoveWordLeft, "4,4"),
                new MoveCase("  ab", 2, 2, Op.MoveWordLeft, "1,1"),
                new MoveCase("one two", 0, 0, Op.MoveWordRight, "3,3"),
                new MoveCase("one, two", 3, 3, Op.MoveWordRight, "8,8"),
                new MoveCase("ab  cd", 0, 0, Op.MoveToNextRunStart, "4,4"),
                new MoveCase("ab  cd", 4, 4, Op.MoveToPreviousRunStart, "0,0"),
                new MoveCase("ab  cd", 1, 3, Op.MoveToNextRunStart, "3,3"),
                new MoveCase("a\tb", 1, 1, Op.MoveToNextRunStart, "2,2"),
                new MoveCase(lines, 1, 1, Op.MoveParagraphForward, "2,2"),
                new MoveCase(lines, 2, 2, Op.MoveParagraphForward, "5,5"),
                new MoveCase(lines, 7, 7, Op.MoveParagraphForward, "8,8"),
                new MoveCase(lines, 8, 2, Op.MoveParagraphForward, "8,2"),
                new MoveCase(lines, 7, 7, Op.MoveParagraphBackward, "6,6"),
                new MoveCase(lines, 6, 6, Op.MoveParagraphBackward, "3,3"),
                new MoveCase(lines, 1, 1, Op.MoveParagraphBackward, "0,0"),
            });
        }

        public static void SelectionMovesKeepTheAnchor()
        {
            const string lines = "ab\ncd\nef";
            RunMoves(new[] {
                new MoveCase("abc", 2, 2, Op.SelectLeft, "1,2"),
                new MoveCase("abc", 0, 2, Op.SelectLeft, "0,2"),
                new MoveCase("abc", 2, 0, Op.SelectRight, "3,0"),
                new MoveCase("abc", 3, 0, Op.SelectRight, "3,0"),
                new MoveCase("abc", 1, 2, Op.SelectTextStart, "0,2"),
                new MoveCase("abc", 1, 2, Op.SelectTextEnd, "3,2"),
                new MoveCase("one two", 0, 2, Op.SelectWordRight, "2,2"),
                new MoveCase("one two", 4, 2, Op.SelectWordRight, "7,2"),
                new MoveCase("one two", 7, 5, Op.SelectWordLeft, "5,5"),
                new MoveCase("one two", 3, 5, Op.SelectWordLeft, "0,5"),
                new MoveCase("ab  cd", 0, 6, Op.SelectToNextRunStart, "4,6"),
                new MoveCase("ab  cd", 6, 0, Op.SelectToPreviousRunStart, "4,0"),
                new MoveCase(lines, 0, 1, Op.SelectParagraphForward, "1,1"),
                new MoveCase(lines, 3, 0, Op.SelectParagraphForward, "5,0"),
                new MoveCase(lines, 8, 8, Op.SelectParagraphForward, "8,8"),
                new MoveCase(lines, 7, 4, Op.SelectParagraphBackward, "6,4"),
                new MoveCase(lines, 7, 7, Op.SelectParagraphBackward, "6,7"),
                new MoveCase(lines, 7, 6, Op.SelectParagraphBackward, "6,6"),
                new MoveCase(lines, 1, 5, Op.SelectParagraphBackward, "0,0"),
                new MoveCase(lines, 4, 1, Op.SelectAll, "0,8"),
                new MoveCase(lines, 4, 1, Op.SelectNone, "4,4"),
            });
        }

        public static void WholeWordAndParagraphSelections()
        {
            WholeCase[] cases = {
                new WholeCase("one two", 5, false, "7,4"),
                new WholeCase("one two", 7, false, "7,4"),
                new WholeCase("a, b", 1, false, "2,1"),
                new WholeCase("ab  cd", 2, false, "4,2"),
                new WholeCase("ab\ncd\nef", 4, true, "6,3"),
                new WholeCase("ab\ncd\nef", 1, true, "3,0"),
                new WholeCase("ab\ncd\nef", 7, true, "8,6"),
            };
            foreach (WholeCase c in cases)
            {
                TextEditor editor = Editor(c.text, c.at, c.at);
                if (c.paragraph)
                    editor.SelectCurrentParagraph();
                else
                    editor.SelectCurrentWord();
                Assert.Equal(c.expected, Indexes(editor), (c.paragraph ? "paragraph" : "word") + " at " + c.at + " of \"" + c.text + "\"");
            }

            TextEditor empty = Editor("", 0, 0);
            empty.SelectCurrentWord();
            Assert.Equal("0,0", Indexes(empty), "no word in an empty text");
            Assert.True(!empty.wordJustSelected, "nothing was selected");

            // After a whole word, a selection move first turns the selection round.
            TextEditor word = Editor("one two", 5, 5);
            word.SelectCurrentWord();
            Assert.True(word.wordJustSelected, "flagged");
            word.SelectLeft();
            Assert.Equal("3,7", Indexes(word), "the cursor went to the word's start, then one left");
            Assert.True(!word.wordJustSelected, "cleared");
        }

        struct WholeCase
        {
            public string text;
            public int at;
            public bool paragraph;
            public string expected;
            public WholeCase(string text, int at, bool paragraph, string expected)
            {
                this.text = text; this.at = at; this.paragraph = paragraph; this.expected = expected;
            }
        }

        public static void EditsAnswerWhetherTheTextChanged()
        {
            var cases = new[] {
                new { text = "abc", cursor = 0, select = 0, op = Op.Backspace, changed = false, after = "abc", at = "0,0" },
                new { text = "abc", cursor = 3, select = 3, op = Op.Delete, changed = false, after = "abc", at = "3,3" },
                new { text = "abc", cursor = 2, select = 2, op = Op.Backspace, changed = true, after = "ac", at = "1,1" },
                new { text = "abc", cursor = 1, select = 1, op = Op.Delete, changed = true, after = "ac", at = "1,1" },
                new { text = "hello", cursor = 4, select = 1, op = Op.Backspace, changed = true, after = "ho", at = "1,1" },
                new { text = "hello", cursor = 1, select = 4, op = Op.Delete, changed = true, after = "ho", at = "1,1" },
                new { text = "ab\ncdef", cursor = 5, select = 5, op = Op.DeleteLineBack, changed = true, after = "ab\nef", at = "3,3" },
                new { text = "ab\ncdef", cursor = 3, select = 3, op = Op.DeleteLineBack, changed = false, after = "ab\ncdef", at = "3,3" },
                new { text = "ab\ncdef", cursor = 2, select = 2, op = Op.DeleteLineBack, changed = true, after = "\ncdef", at = "0,0" },
                new { text = "ab  cd", cursor = 4, select = 4, op = Op.DeleteWordBack, changed = true, after = "cd", at = "0,0" },
                new { text = "ab  cd", cursor = 0, select = 0, op = Op.DeleteWordBack, changed = false, after = "ab  cd", at = "0,0" },
                new { text = "ab  cd", cursor = 0, select = 0, op = Op.DeleteWordForward, changed = true, after = "cd", at = "0,0" },
                new { text = "ab  cd", cursor = 6, select = 6, op = Op.DeleteWordForward, changed = false, after = "ab  cd", at = "6,6" },
                new { text = "ab  cd", cursor = 5, select = 1, op = Op.DeleteWordForward, changed = true, after = "ad", at = "1,1" },
            };
            foreach (var c in cases)
            {
                TextEditor editor = Editor(c.text, c.cursor, c.select);
                string name = c.op + " on \"" + c.text + "\" at " + c.cursor + "," + c.select;
                Assert.Equal(c.changed, editor.PerformOperation(c.op), name + " answers");
                Assert.Equal(c.after, editor.content.text, name + " text");
                Assert.Equal(c.at, Indexes(editor), name + " indexes");
            }

            TextEditor insert = Editor("hello", 4, 1);
            insert.Insert('X');
            Assert.Equal("hXo", insert.content.text, "the selection is replaced");
            Assert.Equal("2,2", Indexes(insert), "after the inserted character");
            insert.ReplaceSelection("yz");
            Assert.Equal("hXyzo", insert.content.text, "inserted at the cursor");
            Assert.Equal("4,4", Indexes(insert), "after the inserted text");

            // Out-of-range indexes are clamped, not read past the text.
            TextEditor stale = Editor("ab", 9, 9);
            Assert.True(stale.Backspace(), "backspace from a stale index");
            Assert.Equal("a", stale.content.text, "the last character went");
        }

        public static void UndoAndClampPos()
        {
            TextEditor editor = Editor("hello", 2, 4);
            editor.SaveBackup();
            editor.Delete();
            editor.cursorIndex = 0;
            editor.Undo();
            Assert.Equal("hello", editor.content.text, "text back");
            Assert.Equal("2,4", Indexes(editor), "indexes back");

            TextEditor shortened = Editor("hello", 5, 4);
            shortened.altCursorIndex = 5;
            shortened.content.text = "hi";
            shortened.ClampPos();
            Assert.Equal("2,2", Indexes(shortened), "both at the new length");
            Assert.Equal(2, shortened.altCursorIndex, "the second cursor too");
            shortened.cursorIndex = -3;
            shortened.ClampPos();
            Assert.Equal(0, shortened.cursorIndex, "raised to 0");
        }

        public static void ClampPosFollowsTheKeyboardControl()
        {
            int before = GUIUtility.keyboardControl;
            try
            {
                TextEditor single = Editor("hello", 2, 2);
                TextEditor multi = Editor("hello", 2, 3);
                multi.multiline = true;
                GUIUtility.keyboardControl = kEditorId;
                single.ClampPos();
                multi.ClampPos();
                Assert.True(single.focused && multi.focused, "both take focus");
                Assert.Equal("0,5", Indexes(single), "a single-line field selects everything");
                Assert.Equal("0,0", Indexes(multi), "a multi-line field starts at the top");

                single.scroll = new Vector2(4f, 5f);
                GUIUtility.keyboardControl = kEditorId + 1;
                single.ClampPos();
                Assert.True(!single.focused, "focus lost");
                Assert.Equal(Vector2.zero, single.scroll, "scroll reset");
            }
            finally
            {
                GUIUtility.keyboardControl = before;
            }
        }

        public static void ClipboardHonoursPasswordFields()
        {
            string before = GUIUtility.systemCopyBuffer;
            try
            {
                GUIUtility.systemCopyBuffer = "kept";
                TextEditor password = Editor("secret", 0, 6);
                password.passwordField = true;
                password.Copy();
                Assert.Equal("kept", GUIUtility.systemCopyBuffer, "a password is not copied");
                Assert.True(!password.Cut(), "nor cut");
                Assert.Equal("secret", password.content.text, "and stays");

                TextEditor editor = Editor("hello world", 6, 11);
                Assert.True(!editor.PerformOperation(Op.Copy), "copy changes no text");
                Assert.Equal("world", GUIUtility.systemCopyBuffer, "copied");
                Assert.True(editor.PerformOperation(Op.Cut), "cut");
                Assert.Equal("hello ", editor.content.text, "cut out");

                editor.selectIndex = 0;
                Assert.True(editor.CanPaste(), "something to paste");
                Assert.True(editor.Paste(), "pasted over the selection");
                Assert.Equal("world", editor.content.text, "replaced");

                GUIUtility.systemCopyBuffer = "";
                editor.cursorIndex = 1;
                editor.selectIndex = 3;
                Assert.True(!editor.CanPaste(), "nothing to paste");
                Assert.True(!editor.Paste(), "an empty clipboard");
                Assert.Equal("1,3", Indexes(editor), "the selection stays");
                Assert.Equal("world", editor.content.text, "the text too");
            }
            finally
            {
                GUIUtility.systemCopyBuffer = before;
            }
        }

        public static void TheSelectionMovesToTheSecondCursor()
        {
            TextEditor after = Editor("abcdef", 1, 3);
            after.altCursorIndex = 5;
            after.MoveSelectionToAltCursor();
            Assert.Equal("adebcf", after.content.text, "moved right");
            Assert.Equal("5,5", Indexes(after), "both on the second cursor");
            Assert.Equal(-1, after.altCursorIndex, "which is gone");

            TextEditor before = Editor("abcdef", 5, 3);
            before.altCursorIndex = 1;
            before.MoveSelectionToAltCursor();
            Assert.Equal("adebcf", before.content.text, "moved left");
            Assert.Equal("1,1", Indexes(before), "both on the second cursor");

            TextEditor none = Editor("abcdef", 1, 3);
            none.MoveSelectionToAltCursor();
            Assert.Equal("abcdef", none.content.text, "no second cursor, no move");
        }

        public static void KeyEventsRunTheirBoundOperation()
        {
            TextEditor editor = Editor("abc", 2, 2);
            Event left = Event.KeyboardEvent("left");
            left.modifiers |= EventModifiers.CapsLock;
            Assert.True(editor.HandleKeyEvent(left), "bound despite caps lock");
            Assert.Equal("1,1", Indexes(editor), "moved left");
            Assert.True((left.modifiers & EventModifiers.CapsLock) != 0, "the modifiers are restored");

            editor.cursorIndex = editor.selectIndex = 0;
            Assert.True(editor.HandleKeyEvent(Event.KeyboardEvent("backspace")), "bound even when nothing changes");
            Assert.True(!editor.HandleKeyEvent(Event.KeyboardEvent("^q")), "an unbound key");
            Assert.True(editor.HandleKeyEvent(Event.KeyboardEvent("%a")), "select all is bound");
            Assert.Equal("0,3", Indexes(editor), "all selected");
            Assert.True(editor.HandleKeyEvent(Event.KeyboardEvent("#backspace")), "shift backspace");
            Assert.Equal("", editor.content.text, "deletes the selection");
        }

        public static void OperationsWithoutBehaviourLogTheirName()
        {
            TextEditor editor = Editor("abc", 1, 1);
            var log = EngineHost.CaptureLog(() => {
                Assert.True(!editor.PerformOperation((Op)8), "nothing done");
                Assert.True(!editor.PerformOperation((Op)46), "past the last value");
            });
            Assert.Equal(2, log.Count, "one notice each");
            Assert.True(log[0].Value.Contains("MovePageUp"), "named: " + log[0].Value);
            Assert.True(log[1].Value.Contains("46"), "numbered: " + log[1].Value);
            Assert.Equal("1,1", Indexes(editor), "nothing moved");
        }

        public static void ThePlatformPicksTheBindingSet()
        {
            try
            {
                foreach (int platform in new[] { 2, 5, 7, 8, 1 })
                {
                    TextEditor.InitKeyActions((RuntimePlatform)platform);
                    TextEditor editor = Editor("ab cd ef", 8, 8);
                    editor.style = new GUIStyle();
                    Assert.True(editor.HandleKeyEvent(Event.KeyboardEvent("^left")), "bound on " + platform);
                    bool desktop = platform == 2 || platform == 5 || platform == 7;
                    Assert.Equal(desktop ? 6 : 0, editor.cursorIndex, desktop ? "previous run on " + platform : "line start on " + platform);
                }
            }
            finally
            {
                TextEditor.InitKeyActions(Application.platform);
            }
        }

        public static void KeyDescriptionsBecomeKeyDownEvents()
        {
            Event modified = Event.KeyboardEvent("^#a");
            Assert.Equal(EventType.KeyDown, modified.type, "a key down");
            Assert.Equal(EventModifiers.Control | EventModifiers.Shift, modified.modifiers, "control and shift");
            Assert.Equal(KeyCode.A, modified.keyCode, "the key a");
            Assert.Equal('\0', modified.character, "a modifier clears the character");

            Event plain = Event.KeyboardEvent("a");
            Assert.Equal('a', plain.character, "the character");
            Assert.Equal(EventModifiers.None, plain.modifiers, "no modifiers");
            Assert.Equal(EventModifiers.FunctionKey, Event.KeyboardEvent("left").modifiers, "arrows are function keys");
            Assert.Equal(KeyCode.Return, Event.KeyboardEvent("return").keyCode, "return");
            Assert.Equal(KeyCode.F3, Event.KeyboardEvent("F3").keyCode, "names ignore case");
            Assert.Equal(KeyCode.Escape, Event.KeyboardEvent("escape").keyCode, "a key code name");
            Event bare = Event.KeyboardEvent("");
            Assert.True(bare.type == EventType.KeyDown && bare.keyCode == KeyCode.None, "a bare key down");
            var log = EngineHost.CaptureLog(() => Event.KeyboardEvent("nosuchkey"));
            Assert.True(log.Count == 1 && log[0].Key == LogType.Error, "an unknown name is logged");

            Assert.True(Event.KeyboardEvent("#x").Equals(Event.KeyboardEvent("#X")), "equal key events");
            Assert.Equal(Event.KeyboardEvent("#x").GetHashCode(), Event.KeyboardEvent("#X").GetHashCode(), "equal hashes");
            Assert.True(!Event.KeyboardEvent("#x").Equals(Event.KeyboardEvent("x")), "modifiers differ");
            Event repaint = new Event();
            repaint.type = EventType.Repaint;
            Event other = new Event();
            other.type = EventType.Repaint;
            Assert.True(!repaint.Equals(other) && repaint.Equals(repaint), "repaints equal only themselves");
        }

        // The editor of a field over a one-line or multi-line text in the default font.
        static TextEditor Measured(string text)
        {
            TextEditor editor = Editor(text, 0, 0);
            editor.style = new GUIStyle();
            editor.multiline = true;
            return editor;
        }

        // A point inside the line holding index, just right of its cursor position.
        static Vector2 PointAt(TextEditor editor, int index)
        {
            Vector2 p = editor.style.GetCursorPixelPosition(editor.rect, editor.content, index);
            return p + new Vector2(0.5f, editor.style.lineHeight * 0.5f);
        }

        public static void PointerSelectionPlacesAndExtends() { InRepaint(PointerSelection); }

        static void PointerSelection()
        {
            TextEditor editor = Measured("hello world");
            editor.MoveCursorToPosition(PointAt(editor, 3));
            Assert.Equal("3,3", Indexes(editor), "a click places both");

            Event shifted = new Event();
            shifted.type = EventType.MouseDown;
            shifted.modifiers = EventModifiers.Shift;
            Event current = Event.current;
            Event.current = shifted;
            try
            {
                editor.MoveCursorToPosition(PointAt(editor, 8));
            }
            finally
            {
                Event.current = current;
            }
            Assert.Equal("3,8", Indexes(editor), "a shift click moves only the anchor");

            editor.SelectToPosition(PointAt(editor, 10));
            Assert.Equal("10,8", Indexes(editor), "a plain drag moves the cursor");
            Assert.True(editor.IsOverSelection(PointAt(editor, 9)), "inside the selection");
            Assert.True(!editor.IsOverSelection(PointAt(editor, 8)), "not on its end");

            editor.MoveAltCursorToPosition(PointAt(editor, 2));
            Assert.Equal(2, editor.altCursorIndex, "the second cursor");

            // Up and down leave from the later and the earlier end of a selection.
            TextEditor lines = Measured("ab\ncd\nef");
            lines.cursorIndex = 1;
            lines.selectIndex = 7;
            lines.MoveUp();
            Assert.Equal("4,4", Indexes(lines), "up from the later end");
            lines.cursorIndex = 7;
            lines.selectIndex = 1;
            lines.MoveDown();
            Assert.Equal("4,4", Indexes(lines), "down from the earlier end");
            lines.cursorIndex = lines.selectIndex = 7;
            lines.SelectUp();
            Assert.Equal("4,7", Indexes(lines), "a selection up keeps the anchor");
            lines.SelectDown();
            Assert.Equal("7,7", Indexes(lines), "and down again");

            // By words: from inside "hello" to inside "world", and back before the origin.
            TextEditor words = Measured("hello big world");
            words.cursorIndex = words.selectIndex = 2;
            words.SelectCurrentWord();
            words.MouseDragSelectsWholeWords(true);
            words.DblClickSnap(TextEditor.ClickSnapping.Words);
            Assert.Equal(5, words.dragOrigin, "the drag starts at the word's end");
            words.SelectToPosition(PointAt(words, 12));
            Assert.Equal("15,0", Indexes(words), "forward to the end of the word under the pointer");
            words.dragOrigin = 9;
            words.SelectToPosition(PointAt(words, 1));
            Assert.Equal("0,10", Indexes(words), "back to the start of the word under the pointer");
        }

        public static void ParagraphDragsStayInsideTheText() { InRepaint(ParagraphDrags); }

        static void ParagraphDrags()
        {
            const string text = "ab\ncd\nef";
            var cases = new[] {
                new { origin = 3, to = 7, expected = "8,0", what = "down from the second line" },
                new { origin = 6, to = 4, expected = "3,6", what = "up from the third line's start" },
                new { origin = 4, to = 1, expected = "0,3", what = "up from inside the second line" },
                new { origin = 8, to = 4, expected = "3,6", what = "up from the text end" },
                new { origin = 0, to = 4, expected = "6,0", what = "down from the text start" },
                new { origin = 1, to = 1, expected = "3,0", what = "from index 1" },
                new { origin = 8, to = 8, expected = "8,6", what = "at the text end" },
            };
            foreach (var c in cases)
            {
                TextEditor editor = Measured(text);
                editor.cursorIndex = editor.selectIndex = c.origin;
                editor.MouseDragSelectsWholeWords(true);
                editor.DblClickSnap(TextEditor.ClickSnapping.Paragraphs);
                editor.SelectToPosition(PointAt(editor, c.to));
                Assert.Equal(c.expected, Indexes(editor), c.what);
            }
        }

        public static void DrawingScrollsTheCursorIntoView()
        {
            const string text = "a rather long line of text";
            InRepaint(() => {
                GUIStyle style = new GUIStyle();
                style.contentOffset = new Vector2(1f, 2f);
                foreach (int width in new[] { 400, 30 })
                {
                    TextEditor editor = Editor(text, 0, 0);
                    editor.style = style;
                    editor.rect = new Rect(0f, 0f, width, 20f);
                    foreach (int at in new[] { 0, text.Length })
                    {
                        editor.cursorIndex = editor.selectIndex = at;
                        editor.altCursorIndex = 2;
                        editor.DrawCursor(text);
                        if (width == 400 || at == 0)
                            Assert.Exactly(0f, editor.scroll.x, "no scroll at " + at + " in " + width);
                        else
                            Assert.True(editor.scroll.x > 0f && editor.cursorPixel.x - editor.scroll.x <= width,
                                        "the end scrolls into view: " + editor.scroll.x + " for " + editor.cursorPixel.x);
                        Assert.Equal(text, editor.content.text, "text restored");
                        Assert.Equal(new Vector2(1f, 2f), style.contentOffset, "offset restored");
                    }
                }
            });
        }

        public static void ACompositionIsDrawnInPlaceOfTheSelection()
        {
            InRepaint(() => {
                TextEditor editor = Editor("abcdef", 5, 1);
                editor.style = new GUIStyle();
                editor.rect = new Rect(10f, 30f, 400f, 20f);
                HostInputFixture.Compose("xyz");
                try
                {
                    editor.DrawCursor("abcdef");
                }
                finally
                {
                    HostInputFixture.Compose("");
                }
                Assert.Equal("abcdef", editor.content.text, "the text is restored");
                Vector2 cursor = editor.cursorPixel + new Vector2(10f, 30f + editor.style.lineHeight);
                Assert.Equal((int)cursor.x * 65536 + (int)cursor.y, HostInputFixture.CompositionCursor(),
                             "the input method's cursor sits below the text cursor");
            });
        }

        // Runs body in the repaint of a script's OnGUI; a failure inside is raised here.
        internal static void InRepaint(Action body)
        {
            Exception failure = null;
            bool ran = false;
            GUIRunner runner = new GameObject("repaints").AddComponent<GUIRunner>();
            runner.body = () => {
                if (Event.current.type != EventType.Repaint)
                    return;
                ran = true;
                try
                {
                    body();
                }
                catch (Exception e)
                {
                    failure = e;
                }
            };
            try
            {
                GUIFixture.Send(7, 0f, 0f);
            }
            finally
            {
                Object.DestroyImmediate(runner.gameObject);
            }
            if (failure != null)
                throw new Exception("inside OnGUI", failure);
            Assert.True(ran, "the repaint reached OnGUI");
        }
    }
}
