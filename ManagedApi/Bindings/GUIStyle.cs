// Internal calls of GUIStyle whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class GUIStyle
    {
        internal System.IntPtr m_Ptr;

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_name();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_name();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetStyleStatePtr();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void GetRectOffsetPtr();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void AssignRectOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_imagePosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_alignment();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_wordWrap();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_wordWrap();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_contentOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_contentOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_Internal_clipOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_fixedWidth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_fixedHeight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_fixedHeight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_stretchWidth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_stretchWidth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_stretchHeight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_stretchHeight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_GetLineHeight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_fontSize();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_fontStyle();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_Draw();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Internal_Draw2();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_GetCursorFlashOffset();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Internal_DrawCursor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_DrawWithTextSelection();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void SetDefaultFont();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Internal_GetCursorPixelPosition();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_Internal_GetCursorStringIndex();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_CalcSize();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_CalcHeight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_CalcMinMaxWidth();
    }
}
