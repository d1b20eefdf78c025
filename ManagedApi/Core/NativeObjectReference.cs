using System;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Base of the light handles that point straight at native data; compared by pointer only.
    [StructLayout(LayoutKind.Sequential)]
    public class NativeObjectReference
    {
        internal IntPtr m_Ptr;

        public NativeObjectReference() { }

        public override bool Equals(object other)
        {
            return (other as NativeObjectReference) == this;
        }

        public override int GetHashCode()
        {
            return m_Ptr.ToInt32();
        }

        public static bool operator ==(NativeObjectReference x, NativeObjectReference y)
        {
            bool xNull = ReferenceEquals(x, null);
            bool yNull = ReferenceEquals(y, null);
            if (xNull && yNull)
                return true;
            if (yNull)
                return x.m_Ptr == IntPtr.Zero;
            if (xNull)
                return y.m_Ptr == IntPtr.Zero;
            return x.m_Ptr == y.m_Ptr;
        }

        public static bool operator !=(NativeObjectReference x, NativeObjectReference y)
        {
            return !(x == y);
        }

        public static implicit operator bool(NativeObjectReference exists)
        {
            return exists != null;
        }
    }
}
