// How one kind of immediate-mode control looks: the handle of a native style record. The calls
// still declared without parameters and result are answered with a zero value until the controls
// that use them are written.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    public enum ImagePosition
    {
        ImageLeft = 0,
        ImageAbove = 1,
        ImageOnly = 2,
        TextOnly = 3,
    }

    public enum TextAnchor
    {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8,
    }

    // The records of the flag-driven draws; the native side mirrors this order.
    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawArguments
    {
        public IntPtr target;
        public Rect position;
        public int isHover;
        public int isActive;
        public int on;
        public int hasKeyboardFocus;
    }

    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawWithTextSelectionArguments
    {
        public IntPtr target;
        public Rect position;
        public int firstPos;
        public int lastPos;
        public Color cursorColor;
        public Color selectionColor;
        public int isHover;
        public int isActive;
        public int on;
        public int hasKeyboardFocus;
        public int drawSelectionAsComposition;
    }

    [StructLayout(LayoutKind.Sequential)]
    public partial class GUIStyle
    {
        internal IntPtr m_Ptr;

        // The shared empty style; the layout code compares it by reference.
        private static GUIStyle s_None;
        public static GUIStyle none { get { if (s_None == null) s_None = new GUIStyle(); return s_None; } }

        public GUIStyle() { Init(); }

        ~GUIStyle() { Cleanup(); }

        public extern string name { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public GUIStyleState normal { get { return State(0); } }
        public GUIStyleState hover { get { return State(1); } }
        public GUIStyleState active { get { return State(2); } }
        public GUIStyleState focused { get { return State(3); } }
        public GUIStyleState onNormal { get { return State(4); } }
        public GUIStyleState onHover { get { return State(5); } }
        public GUIStyleState onActive { get { return State(6); } }
        public GUIStyleState onFocused { get { return State(7); } }

        public RectOffset border { get { return Offset(0); } set { AssignOffset(0, value); } }
        public RectOffset margin { get { return Offset(1); } set { AssignOffset(1, value); } }
        public RectOffset padding { get { return Offset(2); } set { AssignOffset(2, value); } }
        public RectOffset overflow { get { return Offset(3); } set { AssignOffset(3, value); } }

        public extern ImagePosition imagePosition { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern TextAnchor alignment { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool wordWrap { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public Vector2 contentOffset
        {
            get { Vector2 v; INTERNAL_get_contentOffset(out v); return v; }
            set { INTERNAL_set_contentOffset(ref value); }
        }
        internal Vector2 Internal_clipOffset { set { INTERNAL_set_Internal_clipOffset(ref value); } }
        public extern float fixedWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float fixedHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool stretchWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern bool stretchHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int fontSize { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern FontStyle fontStyle { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public bool isHeightDependantOnWidth { get { return fixedHeight == 0f && wordWrap && imagePosition != ImagePosition.ImageOnly; } }
        public float lineHeight { get { return Mathf.Round(Internal_GetLineHeight(m_Ptr)); } }

        static int Flag(bool value) { return value ? 1 : 0; }
        internal static void Internal_Draw(IntPtr target, Rect position, GUIContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            Internal_DrawArguments arguments = new Internal_DrawArguments { target = target, position = position, isHover = Flag(isHover),
                                                                            isActive = Flag(isActive), on = Flag(on), hasKeyboardFocus = Flag(hasKeyboardFocus) };
            Internal_Draw(content, ref arguments);
        }
        public void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) { Internal_Draw(m_Ptr, position, GUIContent.none, isHover, isActive, on, hasKeyboardFocus); }
        public void Draw(Rect position, GUIContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus) { Internal_Draw(m_Ptr, position, content, isHover, isActive, on, hasKeyboardFocus); }
        // The state flags and colours as the text controls work them out.
        internal void Internal_DrawWithTextSelection(Rect position, GUIContent content, int first, int last, Color cursorColor, Color selectionColor,
                                                     bool isHover, bool isActive, bool hasKeyboardFocus, bool composition)
        {
            Internal_DrawWithTextSelectionArguments arguments = new Internal_DrawWithTextSelectionArguments {
                target = m_Ptr, position = position, firstPos = first, lastPos = last, cursorColor = cursorColor, selectionColor = selectionColor,
                isHover = Flag(isHover), isActive = Flag(isActive), hasKeyboardFocus = Flag(hasKeyboardFocus), drawSelectionAsComposition = Flag(composition) };
            Internal_DrawWithTextSelection(content, ref arguments);
        }
        public void Draw(Rect position, GUIContent content, int controlID, bool on) { INTERNAL_CALL_Internal_Draw2(m_Ptr, ref position, content, controlID, on); }
        public void DrawCursor(Rect position, GUIContent content, int controlID, int character)
        {
            if (Event.current.type != EventType.Repaint)
                return;
            Color cursor = CursorColor();
            INTERNAL_CALL_Internal_DrawCursor(m_Ptr, ref position, content, character, ref cursor);
        }
        public void DrawWithTextSelection(Rect position, GUIContent content, int controlID, int firstSelectedCharacter, int lastSelectedCharacter)
        {
            DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
        }
        public void DrawWithTextSelection(Rect position, GUIContent content, int controlID, int firstSelectedCharacter, int lastSelectedCharacter,
                                          bool drawSelectionAsComposition)
        {
            Event e = Event.current;
            GUISettings settings = GUI.skin.settings;
            Internal_DrawWithTextSelection(position, content, firstSelectedCharacter, lastSelectedCharacter, CursorColor(), settings.selectionColor,
                                           position.Contains(e.mousePosition), controlID == GUIUtility.hotControl,
                                           controlID == GUIUtility.keyboardControl, drawSelectionAsComposition);
        }
        // The skin's cursor colour in the first half of each flash period, transparent in the second.
        static Color CursorColor()
        {
            GUISettings settings = GUI.skin.settings;
            float flash = settings.cursorFlashSpeed;
            if (flash != 0f && ((Time.realtimeSinceStartup - Internal_GetCursorFlashOffset()) % flash) / flash >= 0.5f)
                return new Color(0f, 0f, 0f, 0f);
            return settings.cursorColor;
        }
        public Vector2 GetCursorPixelPosition(Rect position, GUIContent content, int cursorStringIndex)
        {
            Vector2 v;
            INTERNAL_CALL_Internal_GetCursorPixelPosition(m_Ptr, ref position, content, cursorStringIndex, out v);
            return v;
        }
        public int GetCursorStringIndex(Rect position, GUIContent content, Vector2 cursorPixelPosition)
        {
            return INTERNAL_CALL_Internal_GetCursorStringIndex(m_Ptr, ref position, content, ref cursorPixelPosition);
        }
        public Vector2 CalcSize(GUIContent content) { Vector2 v; Internal_CalcSize(m_Ptr, content, out v); return v; }
        public float CalcHeight(GUIContent content, float width) { return Internal_CalcHeight(m_Ptr, content, width); }
        public void CalcMinMaxWidth(GUIContent content, out float minWidth, out float maxWidth) { Internal_CalcMinMaxWidth(m_Ptr, content, out minWidth, out maxWidth); }

        GUIStyleState State(int index) { return new GUIStyleState(this, GetStyleStatePtr(index)); }
        RectOffset Offset(int index) { return new RectOffset(this, GetRectOffsetPtr(index)); }
        void AssignOffset(int index, RectOffset value) { AssignRectOffset(index, value != null ? value.m_Ptr : IntPtr.Zero); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern IntPtr GetStyleStatePtr(int idx);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern IntPtr GetRectOffsetPtr(int idx);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void AssignRectOffset(int idx, IntPtr srcRectOffset);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_contentOffset(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_contentOffset(ref Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_Internal_clipOffset(ref Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetLineHeight(IntPtr target);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Draw(GUIContent content, ref Internal_DrawArguments arguments);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_Draw2(IntPtr style, ref Rect position, GUIContent content, int controlID, bool on);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern float Internal_GetCursorFlashOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_DrawCursor(IntPtr target, ref Rect position, GUIContent content, int pos, ref Color cursorColor);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_DrawWithTextSelection(GUIContent content, ref Internal_DrawWithTextSelectionArguments arguments);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDefaultFont(Font font);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_GetCursorPixelPosition(IntPtr target, ref Rect position, GUIContent content, int cursorStringIndex, out Vector2 ret);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Internal_GetCursorStringIndex(IntPtr target, ref Rect position, GUIContent content, ref Vector2 cursorPixelPosition);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcSize(IntPtr target, GUIContent content, out Vector2 ret);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_CalcHeight(IntPtr target, GUIContent content, float width);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcMinMaxWidth(IntPtr target, GUIContent content, out float minWidth, out float maxWidth);
    }
}
