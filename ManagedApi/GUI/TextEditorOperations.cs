// The editor's operation codes and the key bindings that reach them, pointer selection, and drawing
// the edited text with its selection, scrolled so that the cursor stays in view.
using System.Collections.Generic;

namespace TarneEngine
{
    public partial class TextEditor
    {
        public enum TextEditOp
        {
            MoveLeft = 0,
            MoveRight = 1,
            MoveUp = 2,
            MoveDown = 3,
            MoveLineStart = 4,
            MoveLineEnd = 5,
            MoveTextStart = 6,
            MoveTextEnd = 7,
            MovePageUp = 8,
            MovePageDown = 9,
            MoveVisualLineStart = 10,
            MoveVisualLineEnd = 11,
            MoveWordLeft = 12,
            MoveWordRight = 13,
            MoveParagraphForward = 14,
            MoveParagraphBackward = 15,
            MoveToNextRunStart = 16,
            MoveToPreviousRunStart = 17,
            SelectLeft = 18,
            SelectRight = 19,
            SelectUp = 20,
            SelectDown = 21,
            SelectTextStart = 22,
            SelectTextEnd = 23,
            SelectPageUp = 24,
            SelectPageDown = 25,
            ExpandSelectVisualLineStart = 26,
            ExpandSelectVisualLineEnd = 27,
            SelectVisualLineStart = 28,
            SelectVisualLineEnd = 29,
            SelectWordLeft = 30,
            SelectWordRight = 31,
            SelectToPreviousRunStart = 32,
            SelectToNextRunStart = 33,
            SelectParagraphBackward = 34,
            SelectParagraphForward = 35,
            Delete = 36,
            Backspace = 37,
            DeleteWordBack = 38,
            DeleteWordForward = 39,
            DeleteLineBack = 40,
            Cut = 41,
            Copy = 42,
            Paste = 43,
            SelectAll = 44,
            SelectNone = 45,
        }

        static Dictionary<Event, TextEditOp> s_Keyactions;

        public bool PerformOperation(TextEditOp operation)
        {
            switch (operation)
            {
                case TextEditOp.MoveLeft: MoveLeft(); break;
                case TextEditOp.MoveRight: MoveRight(); break;
                case TextEditOp.MoveUp: MoveUp(); break;
                case TextEditOp.MoveDown: MoveDown(); break;
                case TextEditOp.MoveLineStart: MoveLineStart(); break;
                case TextEditOp.MoveLineEnd: MoveLineEnd(); break;
                case TextEditOp.MoveTextStart: MoveTextStart(); break;
                case TextEditOp.MoveTextEnd: MoveTextEnd(); break;
                case TextEditOp.MoveVisualLineStart: MoveVisualLineStart(); break;
                case TextEditOp.MoveVisualLineEnd: MoveVisualLineEnd(); break;
                case TextEditOp.MoveWordLeft: MoveWordLeft(); break;
                case TextEditOp.MoveWordRight: MoveWordRight(); break;
                case TextEditOp.MoveParagraphForward: MoveParagraphForward(); break;
                case TextEditOp.MoveParagraphBackward: MoveParagraphBackward(); break;
                case TextEditOp.MoveToNextRunStart: MoveToNextRunStart(); break;
                case TextEditOp.MoveToPreviousRunStart: MoveToPreviousRunStart(); break;
                case TextEditOp.SelectLeft: SelectLeft(); break;
                case TextEditOp.SelectRight: SelectRight(); break;
                case TextEditOp.SelectUp: SelectUp(); break;
                case TextEditOp.SelectDown: SelectDown(); break;
                case TextEditOp.SelectTextStart: SelectTextStart(); break;
                case TextEditOp.SelectTextEnd: SelectTextEnd(); break;
                case TextEditOp.ExpandSelectVisualLineStart: ExpandSelectVisualLineStart(); break;
                case TextEditOp.ExpandSelectVisualLineEnd: ExpandSelectVisualLineEnd(); break;
                case TextEditOp.SelectVisualLineStart: SelectVisualLineStart(); break;
                case TextEditOp.SelectVisualLineEnd: SelectVisualLineEnd(); break;
                case TextEditOp.SelectWordLeft: SelectWordLeft(); break;
                case TextEditOp.SelectWordRight: SelectWordRight(); break;
                case TextEditOp.SelectToPreviousRunStart: SelectToPreviousRunStart(); break;
                case TextEditOp.SelectToNextRunStart: SelectToNextRunStart(); break;
                case TextEditOp.SelectParagraphBackward: SelectParagraphBackward(); break;
                case TextEditOp.SelectParagraphForward: SelectParagraphForward(); break;
                case TextEditOp.Delete: return Delete();
                case TextEditOp.Backspace: return Backspace();
                case TextEditOp.DeleteWordBack: return DeleteWordBack();
                case TextEditOp.DeleteWordForward: return DeleteWordForward();
                case TextEditOp.DeleteLineBack: return DeleteLineBack();
                case TextEditOp.Cut: return Cut();
                case TextEditOp.Copy: Copy(); break;
                case TextEditOp.Paste: return Paste();
                case TextEditOp.SelectAll: SelectAll(); break;
                case TextEditOp.SelectNone: SelectNone(); break;
                default:
                    Debug.Log("Unimplemented: " + operation);
                    break;
            }
            return false;
        }

        public bool HandleKeyEvent(Event e)
        {
            if (s_Keyactions == null)
                InitKeyActions();
            EventModifiers modifiers = e.modifiers;
            e.modifiers &= ~EventModifiers.CapsLock;
            TextEditOp operation;
            bool bound = s_Keyactions.TryGetValue(e, out operation);
            if (bound)
                PerformOperation(operation);
            e.modifiers = modifiers;
            return bound;
        }

        static void MapKey(string key, TextEditOp operation) { s_Keyactions[Event.KeyboardEvent(key)] = operation; }

        static void InitKeyActions() { InitKeyActions(Application.platform); }

        // The platform decides between the two binding sets; tests build either.
        internal static void InitKeyActions(RuntimePlatform platform)
        {
            s_Keyactions = new Dictionary<Event, TextEditOp>();
            MapKey("left", TextEditOp.MoveLeft);
            MapKey("right", TextEditOp.MoveRight);
            MapKey("up", TextEditOp.MoveUp);
            MapKey("down", TextEditOp.MoveDown);
            MapKey("#left", TextEditOp.SelectLeft);
            MapKey("#right", TextEditOp.SelectRight);
            MapKey("#up", TextEditOp.SelectUp);
            MapKey("#down", TextEditOp.SelectDown);
            MapKey("delete", TextEditOp.Delete);
            MapKey("backspace", TextEditOp.Backspace);
            MapKey("#backspace", TextEditOp.Backspace);
            int code = (int)platform;
            if (code == 2 || code == 5 || code == 7)
                MapSetB();
            else
                MapSetA();
        }

        static void MapSetA()
        {
            MapKey("^left", TextEditOp.MoveVisualLineStart);
            MapKey("^right", TextEditOp.MoveVisualLineEnd);
            MapKey("&left", TextEditOp.MoveWordLeft);
            MapKey("&right", TextEditOp.MoveWordRight);
            MapKey("&up", TextEditOp.MoveParagraphBackward);
            MapKey("&down", TextEditOp.MoveParagraphForward);
            MapKey("%left", TextEditOp.MoveVisualLineStart);
            MapKey("%right", TextEditOp.MoveVisualLineEnd);
            MapKey("%up", TextEditOp.MoveTextStart);
            MapKey("%down", TextEditOp.MoveTextEnd);
            MapKey("#home", TextEditOp.SelectTextStart);
            MapKey("#end", TextEditOp.SelectTextEnd);
            MapKey("#^left", TextEditOp.ExpandSelectVisualLineStart);
            MapKey("#^right", TextEditOp.ExpandSelectVisualLineEnd);
            MapKey("#^up", TextEditOp.SelectParagraphBackward);
            MapKey("#^down", TextEditOp.SelectParagraphForward);
            MapKey("#&left", TextEditOp.SelectWordLeft);
            MapKey("#&right", TextEditOp.SelectWordRight);
            MapKey("#&up", TextEditOp.SelectParagraphBackward);
            MapKey("#&down", TextEditOp.SelectParagraphForward);
            MapKey("#%left", TextEditOp.ExpandSelectVisualLineStart);
            MapKey("#%right", TextEditOp.ExpandSelectVisualLineEnd);
            MapKey("#%up", TextEditOp.SelectTextStart);
            MapKey("#%down", TextEditOp.SelectTextEnd);
            MapKey("%a", TextEditOp.SelectAll);
            MapKey("%x", TextEditOp.Cut);
            MapKey("%c", TextEditOp.Copy);
            MapKey("%v", TextEditOp.Paste);
            MapKey("^d", TextEditOp.Delete);
            MapKey("^h", TextEditOp.Backspace);
            MapKey("^b", TextEditOp.MoveLeft);
            MapKey("^f", TextEditOp.MoveRight);
            MapKey("^a", TextEditOp.MoveLineStart);
            MapKey("^e", TextEditOp.MoveLineEnd);
            MapKey("&delete", TextEditOp.DeleteWordForward);
            MapKey("&backspace", TextEditOp.DeleteWordBack);
            MapKey("%backspace", TextEditOp.DeleteLineBack);
        }

        static void MapSetB()
        {
            MapKey("home", TextEditOp.MoveVisualLineStart);
            MapKey("end", TextEditOp.MoveVisualLineEnd);
            MapKey("%left", TextEditOp.MoveWordLeft);
            MapKey("%right", TextEditOp.MoveWordRight);
            MapKey("%up", TextEditOp.MoveParagraphBackward);
            MapKey("%down", TextEditOp.MoveParagraphForward);
            MapKey("^left", TextEditOp.MoveToPreviousRunStart);
            MapKey("^right", TextEditOp.MoveToNextRunStart);
            MapKey("^up", TextEditOp.MoveParagraphBackward);
            MapKey("^down", TextEditOp.MoveParagraphForward);
            MapKey("#^left", TextEditOp.SelectToPreviousRunStart);
            MapKey("#^right", TextEditOp.SelectToNextRunStart);
            MapKey("#^up", TextEditOp.SelectParagraphBackward);
            MapKey("#^down", TextEditOp.SelectParagraphForward);
            MapKey("#home", TextEditOp.SelectVisualLineStart);
            MapKey("#end", TextEditOp.SelectVisualLineEnd);
            MapKey("^delete", TextEditOp.DeleteWordForward);
            MapKey("^backspace", TextEditOp.DeleteWordBack);
            MapKey("%backspace", TextEditOp.DeleteLineBack);
            MapKey("^a", TextEditOp.SelectAll);
            MapKey("^x", TextEditOp.Cut);
            MapKey("^c", TextEditOp.Copy);
            MapKey("^v", TextEditOp.Paste);
            MapKey("#delete", TextEditOp.Cut);
            MapKey("^insert", TextEditOp.Copy);
            MapKey("#insert", TextEditOp.Paste);
        }

        // Pointer selection

        int IndexAt(Vector2 position) { return style.GetCursorStringIndex(rect, content, position + scroll); }

        public void MoveCursorToPosition(Vector2 cursorPosition)
        {
            selectIndex = IndexAt(cursorPosition);
            Event e = Event.current;
            if (e == null || !e.shift)
                cursorIndex = selectIndex;
            ClampPos();
        }

        public void MoveAltCursorToPosition(Vector2 cursorPosition)
        {
            altCursorIndex = IndexAt(cursorPosition);
            ClampPos();
        }

        public bool IsOverSelection(Vector2 cursorPosition)
        {
            int index = IndexAt(cursorPosition);
            return index > System.Math.Min(cursorIndex, selectIndex) && index < System.Math.Max(cursorIndex, selectIndex);
        }

        public void MouseDragSelectsWholeWords(bool on)
        {
            dragByWords = on;
            dragOrigin = cursorIndex;
        }

        public void DblClickSnap(ClickSnapping snapping) { snapMode = snapping; }

        public void SelectToPosition(Vector2 cursorPosition)
        {
            int q = IndexAt(cursorPosition);
            if (!dragByWords)
            {
                cursorIndex = q;
                return;
            }
            int n = text.Length;
            q = Clamp(q);
            int origin = Clamp(dragOrigin);
            if (snapMode == ClickSnapping.Words)
            {
                if (q < origin)
                {
                    cursorIndex = ClassEnd(q, -1);
                    selectIndex = ClassEnd(origin, 1);
                }
                else
                {
                    if (q >= n)
                        q = n - 1;
                    cursorIndex = ClassEnd(q, 1);
                    selectIndex = ClassEnd(origin - 1, -1);
                }
                return;
            }
            if (q >= origin)
            {
                int newline = q >= n ? -1 : FirstNewlineFrom(q + 1);
                cursorIndex = newline < 0 ? n : newline + 1;
                selectIndex = PreviousParagraphStart(origin);
            }
            else
            {
                cursorIndex = q > 0 ? PreviousParagraphStart(q) : 0;
                // The start of the line holding the origin, so the anchor is always inside the text.
                selectIndex = LineStart(origin);
            }
        }

        // Drawing

        public void DrawCursor(string newText)
        {
            string realText = content.text;
            string composition = Input.compositionString;
            bool composing = !string.IsNullOrEmpty(composition);
            if (composing)
            {
                string t = newText ?? "";
                int before = cursorIndex < 0 ? 0 : cursorIndex > t.Length ? t.Length : cursorIndex;
                int after = selectIndex < 0 ? 0 : selectIndex > t.Length ? t.Length : selectIndex;
                content.text = t.Substring(0, before) + composition + t.Substring(after);
            }
            else
                content.text = newText;

            GUIStyle s = style;
            cursorPixel = s.GetCursorPixelPosition(new Rect(0f, 0f, rect.width, rect.height), content, cursorIndex);
            float lineHeight = s.lineHeight;
            Input.compositionCursorPos = cursorPixel + new Vector2(rect.x, rect.y + lineHeight);

            RectOffset padding = s.padding;
            int paddingLeft = padding.left, paddingTop = padding.top, paddingBottom = padding.bottom;
            Rect r = padding.Remove(rect);
            Vector2 size = new Vector2(s.CalcSize(content).x, s.CalcHeight(content, rect.width));

            if (size.x < rect.width)
                scroll.x = 0f;
            else
            {
                if (cursorPixel.x + 1f > scroll.x + r.width)
                    scroll.x = cursorPixel.x - r.width;
                if (cursorPixel.x < scroll.x + paddingLeft)
                    scroll.x = cursorPixel.x - paddingLeft;
            }

            if (size.y < r.height)
                scroll.y = 0f;
            else
            {
                if (cursorPixel.y + lineHeight > scroll.y + r.height + paddingTop)
                    scroll.y = cursorPixel.y - r.height - paddingTop + lineHeight;
                if (cursorPixel.y < scroll.y + paddingTop)
                    scroll.y = cursorPixel.y - paddingTop;
            }
            if (scroll.y > 0f && size.y - scroll.y < r.height)
                scroll.y = size.y - r.height - paddingTop - paddingBottom;
            if (scroll.y < 0f)
                scroll.y = 0f;

            Vector2 oldOffset = s.contentOffset;
            s.contentOffset = oldOffset - scroll;
            s.Internal_clipOffset = scroll;
            try
            {
                if (composing)
                    s.DrawWithTextSelection(rect, content, controlId, cursorIndex, cursorIndex + composition.Length, true);
                else
                    s.DrawWithTextSelection(rect, content, controlId, cursorIndex, selectIndex);
                if (altCursorIndex != -1)
                    s.DrawCursor(rect, content, controlId, altCursorIndex);
            }
            finally
            {
                s.contentOffset = oldOffset;
                s.Internal_clipOffset = Vector2.zero;
                content.text = realText;
            }
        }
    }
}
