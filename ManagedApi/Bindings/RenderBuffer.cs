using System;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // A colour or depth buffer: the render texture it belongs to (0 for a screen) and the
    // graphics device's buffer handle.
    [StructLayout(LayoutKind.Sequential)]
    public struct RenderBuffer
    {
        internal int m_RenderTextureInstanceID;
        internal IntPtr m_BufferPtr;
    }
}
