using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Handle of a native record of four ints (left, right, top, bottom). It owns the record unless
    // it views one that a style owns; only an owned record is freed with the handle.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class RectOffset
    {
        internal IntPtr m_Ptr;
        private readonly GUIStyle m_OwnerStyle;

        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Init();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void Cleanup();
        [MethodImpl(MethodImplOptions.InternalCall)] private extern Rect INTERNAL_CALL_Add(ref Rect rect);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern Rect INTERNAL_CALL_Remove(ref Rect rect);

        public RectOffset() { Init(); }

        internal RectOffset(GUIStyle ownerStyle, IntPtr source)
        {
            m_OwnerStyle = ownerStyle;
            m_Ptr = source;
        }

        public RectOffset(int left, int right, int top, int bottom)
        {
            Init();
            this.left = left;
            this.right = right;
            this.top = top;
            this.bottom = bottom;
        }

        ~RectOffset()
        {
            if (m_OwnerStyle == null)
                Cleanup();
        }

        public extern int left { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int right { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int top { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int bottom { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
        public extern int horizontal { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int vertical { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Grown by the offsets.
        public Rect Add(Rect rect) { return INTERNAL_CALL_Add(ref rect); }
        // Shrunk by the offsets.
        public Rect Remove(Rect rect) { return INTERNAL_CALL_Remove(ref rect); }

        public override string ToString()
        {
            return TarneString.Format("RectOffset (l:{0} r:{1} t:{2} b:{3})", left, right, top, bottom);
        }
    }
}
