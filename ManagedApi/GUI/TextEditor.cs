// The editing state of one text control: text, cursor and selection, geometry, a one-step undo and
// the scroll offset of the drawn text. Positions are indexes into the text.
namespace TarneEngine
{
    public partial class TextEditor
    {
        public enum ClickSnapping : byte
        {
            Words = 0,
            Paragraphs = 1,
        }

        enum CharacterClass
        {
            WordCharacter = 0,
            Symbol = 1,
            WhiteSpace = 3,
        }

        public TouchScreenKeyboard keyboard;
        public GUIContent content = new GUIContent();
        public GUIStyle style = GUIStyle.none;
        public string backupText;
        public int cursorIndex;
        public int selectIndex;
        public int controlId;
        public Rect rect;
        public bool multiline;
        public bool passwordField;
        public bool focused;
        public Vector2 scroll;
        public Vector2 cursorPixel;
        public Vector2 selectPixel;
        public bool dragByWords;
        public int dragOrigin;
        public ClickSnapping snapMode;
        public bool wordJustSelected;
        public int altCursorIndex = -1;
        public int backupCursor;
        public int backupSelect;

        string text
        {
            get { return content.text ?? ""; }
            set { content.text = value; }
        }

        // State and focus

        public void ClearCursorPos() { altCursorIndex = -1; }

        public void OnFocus()
        {
            if (multiline)
                cursorIndex = selectIndex = 0;
            else
                SelectAll();
            focused = true;
        }

        public void OnLostFocus()
        {
            focused = false;
            scroll = Vector2.zero;
        }

        public void ClampPos()
        {
            if (focused && GUIUtility.keyboardControl != controlId)
                OnLostFocus();
            if (!focused && GUIUtility.keyboardControl == controlId)
                OnFocus();
            int length = text.Length;
            cursorIndex = Clamp(cursorIndex);
            selectIndex = Clamp(selectIndex);
            if (altCursorIndex > length)
                altCursorIndex = length;
        }

        public void UpdateCursorPixels()
        {
            cursorPixel = style.GetCursorPixelPosition(rect, content, cursorIndex);
            selectPixel = style.GetCursorPixelPosition(rect, content, selectIndex);
        }

        public bool hasSelection { get { return cursorIndex != selectIndex; } }

        public string SelectedText
        {
            get
            {
                int a = Clamp(cursorIndex), b = Clamp(selectIndex);
                if (a == b)
                    return "";
                return a < b ? text.Substring(a, b - a) : text.Substring(b, a - b);
            }
        }

        public void SaveBackup()
        {
            backupText = text;
            backupCursor = cursorIndex;
            backupSelect = selectIndex;
        }

        public void Undo()
        {
            content.text = backupText;
            cursorIndex = backupCursor;
            selectIndex = backupSelect;
        }

        // Cursor moves

        public void MoveLeft()
        {
            ClearCursorPos();
            if (cursorIndex == selectIndex)
                cursorIndex = selectIndex = System.Math.Max(cursorIndex - 1, 0);
            else
                cursorIndex = selectIndex = System.Math.Min(cursorIndex, selectIndex);
        }

        public void MoveRight()
        {
            ClearCursorPos();
            if (cursorIndex == selectIndex)
            {
                cursorIndex = selectIndex = cursorIndex + 1;
                ClampPos();
            }
            else
                cursorIndex = selectIndex = System.Math.Max(cursorIndex, selectIndex);
        }

        public void MoveUp()
        {
            cursorIndex = selectIndex = System.Math.Max(cursorIndex, selectIndex);
            UpdateCursorPixels();
            cursorPixel.y -= 1f;
            cursorIndex = selectIndex = style.GetCursorStringIndex(rect, content, cursorPixel);
            if (cursorIndex <= 0)
                ClearCursorPos();
        }

        public void MoveDown()
        {
            cursorIndex = selectIndex = System.Math.Min(cursorIndex, selectIndex);
            UpdateCursorPixels();
            cursorPixel.y += style.lineHeight + 5f;
            cursorIndex = selectIndex = style.GetCursorStringIndex(rect, content, cursorPixel);
            if (cursorIndex == text.Length)
                ClearCursorPos();
        }

        public void MoveLineStart()
        {
            cursorIndex = selectIndex = LineStart(System.Math.Min(cursorIndex, selectIndex));
        }

        public void MoveLineEnd()
        {
            int newline = FirstNewlineFrom(System.Math.Max(cursorIndex, selectIndex));
            cursorIndex = selectIndex = newline < 0 ? text.Length : newline;
        }

        public void MoveVisualLineStart() { cursorIndex = selectIndex = VisualLineStart(System.Math.Min(cursorIndex, selectIndex)); }
        public void MoveVisualLineEnd() { cursorIndex = selectIndex = VisualLineEnd(System.Math.Max(cursorIndex, selectIndex)); }
        public void MoveTextStart() { cursorIndex = selectIndex = 0; }
        public void MoveTextEnd() { cursorIndex = selectIndex = text.Length; }
        public void MoveWordLeft() { cursorIndex = selectIndex = PrevWordStart(System.Math.Min(cursorIndex, selectIndex)); }

        public void MoveWordRight()
        {
            cursorIndex = selectIndex = NextWordEnd(System.Math.Max(cursorIndex, selectIndex));
            ClearCursorPos();
        }

        public void MoveToNextRunStart()
        {
            ClearCursorPos();
            if (hasSelection)
                MoveRight();
            else
                cursorIndex = selectIndex = NextRunStart(cursorIndex);
        }

        public void MoveToPreviousRunStart()
        {
            ClearCursorPos();
            if (hasSelection)
                MoveLeft();
            else
                cursorIndex = selectIndex = PrevRunStart(cursorIndex);
        }

        public void MoveParagraphForward()
        {
            cursorIndex = System.Math.Max(cursorIndex, selectIndex);
            if (cursorIndex < text.Length)
                cursorIndex = selectIndex = NextParagraphBreak(cursorIndex);
        }

        public void MoveParagraphBackward()
        {
            cursorIndex = System.Math.Min(cursorIndex, selectIndex);
            cursorIndex = selectIndex = cursorIndex >= 2 ? PreviousParagraphStart(cursorIndex) : 0;
        }

        // Selection moves: the anchor stays unless noted.

        public void SelectLeft()
        {
            if (wordJustSelected && cursorIndex > selectIndex)
                SwapEnds();
            wordJustSelected = false;
            cursorIndex = System.Math.Max(cursorIndex - 1, 0);
        }

        public void SelectRight()
        {
            if (wordJustSelected && cursorIndex < selectIndex)
                SwapEnds();
            wordJustSelected = false;
            cursorIndex = System.Math.Min(cursorIndex + 1, text.Length);
        }

        public void SelectUp()
        {
            UpdateCursorPixels();
            cursorPixel.y -= 1f;
            cursorIndex = style.GetCursorStringIndex(rect, content, cursorPixel);
        }

        public void SelectDown()
        {
            UpdateCursorPixels();
            cursorPixel.y += style.lineHeight + 5f;
            cursorIndex = style.GetCursorStringIndex(rect, content, cursorPixel);
        }

        public void SelectTextStart() { cursorIndex = 0; }
        public void SelectTextEnd() { cursorIndex = text.Length; }

        public void SelectVisualLineStart()
        {
            ClearCursorPos();
            cursorIndex = VisualLineStart(cursorIndex);
        }

        public void SelectVisualLineEnd()
        {
            ClearCursorPos();
            cursorIndex = VisualLineEnd(cursorIndex);
        }

        public void ExpandSelectVisualLineStart()
        {
            ClearCursorPos();
            if (cursorIndex < selectIndex)
                cursorIndex = VisualLineStart(cursorIndex);
            else
            {
                int old = cursorIndex;
                cursorIndex = VisualLineStart(selectIndex);
                selectIndex = old;
            }
        }

        public void ExpandSelectVisualLineEnd()
        {
            ClearCursorPos();
            if (selectIndex < cursorIndex)
                cursorIndex = VisualLineEnd(cursorIndex);
            else
            {
                int old = cursorIndex;
                cursorIndex = VisualLineEnd(selectIndex);
                selectIndex = old;
            }
        }

        public void SelectWordRight()
        {
            ClearCursorPos();
            int next = NextWordEnd(cursorIndex);
            if (cursorIndex < selectIndex && next > selectIndex)
                next = selectIndex;
            cursorIndex = next;
        }

        public void SelectWordLeft()
        {
            ClearCursorPos();
            int previous = PrevWordStart(cursorIndex);
            if (cursorIndex > selectIndex && previous < selectIndex)
                previous = selectIndex;
            cursorIndex = previous;
        }

        public void SelectToNextRunStart()
        {
            ClearCursorPos();
            cursorIndex = NextRunStart(cursorIndex);
        }

        public void SelectToPreviousRunStart()
        {
            ClearCursorPos();
            cursorIndex = PrevRunStart(cursorIndex);
        }

        public void SelectParagraphForward()
        {
            ClearCursorPos();
            if (cursorIndex >= text.Length)
                return;
            bool behind = cursorIndex < selectIndex;
            cursorIndex = NextParagraphBreak(cursorIndex);
            if (behind && cursorIndex > selectIndex)
                cursorIndex = selectIndex;
        }

        public void SelectParagraphBackward()
        {
            ClearCursorPos();
            if (cursorIndex < 2)
            {
                cursorIndex = selectIndex = 0;
                return;
            }
            bool ahead = cursorIndex > selectIndex;
            cursorIndex = PreviousParagraphStart(cursorIndex);
            if (ahead && cursorIndex < selectIndex)
                cursorIndex = selectIndex;
        }

        public void SelectAll()
        {
            cursorIndex = 0;
            selectIndex = text.Length;
            ClearCursorPos();
        }

        public void SelectNone()
        {
            selectIndex = cursorIndex;
            ClearCursorPos();
        }

        public void SelectCurrentWord()
        {
            ClearCursorPos();
            int length = text.Length;
            selectIndex = cursorIndex;
            if (length == 0)
                return;
            if (cursorIndex >= length)
                cursorIndex = length - 1;
            if (selectIndex >= length)
                selectIndex = length - 1;
            if (cursorIndex < selectIndex)
            {
                cursorIndex = ClassEnd(cursorIndex, -1);
                selectIndex = ClassEnd(selectIndex, 1);
            }
            else
            {
                cursorIndex = ClassEnd(cursorIndex, 1);
                selectIndex = ClassEnd(selectIndex, -1);
            }
            wordJustSelected = true;
        }

        public void SelectCurrentParagraph()
        {
            ClearCursorPos();
            int length = text.Length;
            if (cursorIndex < length)
            {
                int newline = FirstNewlineFrom(cursorIndex);
                cursorIndex = newline < 0 ? length : newline + 1;
            }
            if (selectIndex != 0)
                selectIndex = LastNewlineAtOrBefore(selectIndex - 1) + 1;
        }

        // Editing: each answers whether the text changed.

        public bool DeleteSelection()
        {
            cursorIndex = Clamp(cursorIndex);
            selectIndex = Clamp(selectIndex);
            if (cursorIndex == selectIndex)
                return false;
            if (cursorIndex < selectIndex)
            {
                text = text.Remove(cursorIndex, selectIndex - cursorIndex);
                selectIndex = cursorIndex;
            }
            else
            {
                text = text.Remove(selectIndex, cursorIndex - selectIndex);
                cursorIndex = selectIndex;
            }
            ClearCursorPos();
            return true;
        }

        public void ReplaceSelection(string replace)
        {
            DeleteSelection();
            text = text.Insert(cursorIndex, replace);
            cursorIndex = selectIndex = cursorIndex + replace.Length;
            ClearCursorPos();
        }

        public void Insert(char c) { ReplaceSelection(c.ToString()); }

        public bool Delete()
        {
            if (hasSelection)
            {
                DeleteSelection();
                return true;
            }
            cursorIndex = selectIndex = Clamp(cursorIndex);
            if (cursorIndex >= text.Length)
                return false;
            text = text.Remove(cursorIndex, 1);
            return true;
        }

        public bool Backspace()
        {
            if (hasSelection)
            {
                DeleteSelection();
                return true;
            }
            cursorIndex = selectIndex = Clamp(cursorIndex);
            if (cursorIndex <= 0)
                return false;
            text = text.Remove(cursorIndex - 1, 1);
            cursorIndex = selectIndex = cursorIndex - 1;
            ClearCursorPos();
            return true;
        }

        public bool DeleteWordBack()
        {
            if (hasSelection)
                return DeleteSelection();
            return RemoveBackTo(PrevRunStart(cursorIndex));
        }

        public bool DeleteWordForward()
        {
            if (hasSelection)
                return DeleteSelection();
            cursorIndex = selectIndex = Clamp(cursorIndex);
            if (cursorIndex >= text.Length)
                return false;
            int end = NextRunStart(cursorIndex);
            if (end <= cursorIndex)
                return false;
            text = text.Remove(cursorIndex, end - cursorIndex);
            return true;
        }

        public bool DeleteLineBack()
        {
            if (hasSelection)
                return DeleteSelection();
            return RemoveBackTo(LineStart(cursorIndex));
        }

        public void Copy()
        {
            if (hasSelection && !passwordField)
                GUIUtility.systemCopyBuffer = SelectedText;
        }

        public bool Cut()
        {
            if (passwordField)
                return false;
            Copy();
            return DeleteSelection();
        }

        public bool Paste()
        {
            string pasted = GUIUtility.systemCopyBuffer;
            if (string.IsNullOrEmpty(pasted))
                return false;
            ReplaceSelection(pasted);
            return true;
        }

        public bool CanPaste() { return !string.IsNullOrEmpty(GUIUtility.systemCopyBuffer); }

        public void MoveSelectionToAltCursor()
        {
            if (altCursorIndex == -1)
                return;
            int target = Clamp(altCursorIndex);
            string moved = SelectedText;
            text = text.Insert(target, moved);
            if (target < cursorIndex)
            {
                cursorIndex += moved.Length;
                selectIndex += moved.Length;
            }
            DeleteSelection();
            cursorIndex = selectIndex = target;
            ClearCursorPos();
        }

        // Word, run and paragraph rules

        static bool IsWordCharacter(char c) { return char.IsLetterOrDigit(c) || c == '\''; }

        static CharacterClass ClassOf(char c)
        {
            if (IsWordCharacter(c))
                return CharacterClass.WordCharacter;
            return char.IsWhiteSpace(c) ? CharacterClass.WhiteSpace : CharacterClass.Symbol;
        }

        int NextWordEnd(int i)
        {
            string t = text;
            i = Clamp(i);
            while (i < t.Length && !IsWordCharacter(t[i]))
                ++i;
            while (i < t.Length && IsWordCharacter(t[i]))
                ++i;
            return i;
        }

        int PrevWordStart(int i)
        {
            string t = text;
            int j = Clamp(i) - 1;
            while (j > 0 && !IsWordCharacter(t[j]))
                --j;
            while (j >= 0 && IsWordCharacter(t[j]))
                --j;
            return j + 1;
        }

        int NextRunStart(int i)
        {
            string t = text;
            int n = t.Length;
            i = Clamp(i);
            if (i == n)
                return n;
            char c = t[i];
            CharacterClass k = ClassOf(c);
            if (k != CharacterClass.WhiteSpace)
            {
                ++i;
                while (i < n && ClassOf(t[i]) == k)
                    ++i;
            }
            else if (c == '\t' || c == '\n')
                return i + 1;
            if (i < n && t[i] == ' ')
            {
                while (i < n && char.IsWhiteSpace(t[i]))
                    ++i;
            }
            return i;
        }

        int PrevRunStart(int i)
        {
            string t = text;
            i = Clamp(i);
            if (i == 0)
                return 0;
            int j = i - 1;
            while (j > 0 && t[j] == ' ')
                --j;
            CharacterClass k = ClassOf(t[j]);
            if (k != CharacterClass.WhiteSpace)
            {
                while (j > 0 && ClassOf(t[j - 1]) == k)
                    --j;
            }
            return j;
        }

        int ClassEnd(int i, int direction)
        {
            string t = text;
            int n = t.Length;
            if (i < 0 || i >= n)
                return i;
            CharacterClass k = ClassOf(t[i]);
            while (true)
            {
                i += direction;
                if (i < 0)
                    return 0;
                if (i >= n)
                    return n;
                if (ClassOf(t[i]) != k)
                    break;
            }
            return direction == 1 ? i : i + 1;
        }

        int Clamp(int index)
        {
            int length = text.Length;
            return index < 0 ? 0 : index > length ? length : index;
        }

        // Newline searches take their start clamped into the text: -1 when there is none.
        int FirstNewlineFrom(int i)
        {
            string t = text;
            if (i >= t.Length)
                return -1;
            return t.IndexOf('\n', i < 0 ? 0 : i);
        }

        int LastNewlineAtOrBefore(int i)
        {
            string t = text;
            if (i < 0 || t.Length == 0)
                return -1;
            return t.LastIndexOf('\n', i >= t.Length ? t.Length - 1 : i);
        }

        // Just after the previous newline, or 0.
        int LineStart(int i) { return LastNewlineAtOrBefore(Clamp(i) - 1) + 1; }

        // The first newline after i, or the text end.
        int NextParagraphBreak(int i)
        {
            int newline = FirstNewlineFrom(i + 1);
            return newline < 0 ? text.Length : newline;
        }

        int PreviousParagraphStart(int i) { return LastNewlineAtOrBefore(i - 2) + 1; }

        int VisualLineStart(int i)
        {
            Vector2 point = style.GetCursorPixelPosition(rect, content, i);
            point.x = 0f;
            return style.GetCursorStringIndex(rect, content, point);
        }

        int VisualLineEnd(int i)
        {
            Vector2 point = style.GetCursorPixelPosition(rect, content, i);
            point.x += 5000f;
            return style.GetCursorStringIndex(rect, content, point);
        }

        void SwapEnds()
        {
            int t = cursorIndex;
            cursorIndex = selectIndex;
            selectIndex = t;
        }

        // Removes from start up to the cursor, which lands on start.
        bool RemoveBackTo(int start)
        {
            int cursor = Clamp(cursorIndex);
            if (start >= cursor)
                return false;
            text = text.Remove(start, cursor - start);
            cursorIndex = selectIndex = start;
            return true;
        }
    }
}
