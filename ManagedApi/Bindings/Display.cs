using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // One screen the player can draw to, known to the scripts by the shell's opaque handle.
    public class Display
    {
        internal IntPtr nativeDisplay;

        internal Display(IntPtr nativeDisplay) { this.nativeDisplay = nativeDisplay; }

        public int systemWidth { get { int w, h; GetSystemExtImpl(nativeDisplay, out w, out h); return w; } }
        public int systemHeight { get { int w, h; GetSystemExtImpl(nativeDisplay, out w, out h); return h; } }
        public int renderingWidth { get { int w, h; GetRenderingExtImpl(nativeDisplay, out w, out h); return w; } }
        public int renderingHeight { get { int w, h; GetRenderingExtImpl(nativeDisplay, out w, out h); return h; } }

        public void SetRenderingResolution(int w, int h)
        {
            SetRenderingResolutionImpl(nativeDisplay, w, h);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetSystemExtImpl(IntPtr nativeDisplay, out int w, out int h);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetRenderingExtImpl(IntPtr nativeDisplay, out int w, out int h);
        // Each buffer handle lands in the second word of its value.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void GetRenderingBuffersImpl(IntPtr nativeDisplay, out RenderBuffer color, out RenderBuffer depth);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetRenderingResolutionImpl(IntPtr nativeDisplay, int w, int h);
    }
}
