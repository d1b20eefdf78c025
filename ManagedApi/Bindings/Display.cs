using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // One screen the player can draw to, known to the scripts by the shell's opaque handle.
    public class Display
    {
        internal IntPtr nativeDisplay;

        // Until the shell hands over its list: one display, and a separate main one, both for no screen.
        public static Display[] displays = new Display[] { new Display(IntPtr.Zero) };
        private static Display _mainDisplay = new Display(IntPtr.Zero);

        internal Display(IntPtr nativeDisplay) { this.nativeDisplay = nativeDisplay; }

        public static Display main { get { return _mainDisplay; } }

        public RenderBuffer colorBuffer { get { RenderBuffer c, d; GetRenderingBuffersImpl(nativeDisplay, out c, out d); return c; } }
        public RenderBuffer depthBuffer { get { RenderBuffer c, d; GetRenderingBuffersImpl(nativeDisplay, out c, out d); return d; } }

        // Called by the shell with its screens' handles, main screen first, whenever they change.
        private static void RecreateDisplays(IntPtr[] nativeDisplays)
        {
            displays = new Display[nativeDisplays.Length];
            for (int i = 0; i < nativeDisplays.Length; i++)
                displays[i] = new Display(nativeDisplays[i]);
            _mainDisplay = displays[0];
        }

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
