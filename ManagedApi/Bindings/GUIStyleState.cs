// One interaction state of a style: its background and text colour. A free-standing state owns its
// native record; one taken from a style views the style's and keeps the style alive.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public partial class GUIStyleState
    {
        internal IntPtr m_Ptr;
        private readonly GUIStyle m_SourceStyle;

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_textColor(ref Color value);

        public GUIStyleState() { Init(); }

        internal GUIStyleState(GUIStyle sourceStyle, IntPtr source)
        {
            m_SourceStyle = sourceStyle;
            m_Ptr = source;
        }

        ~GUIStyleState()
        {
            if (m_SourceStyle == null)
                Cleanup();
        }

        public extern Texture2D background { [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public Color textColor { set { INTERNAL_set_textColor(ref value); } }
    }
}
