// Internal calls of Camera whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Camera : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_fieldOfView();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_fieldOfView();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_nearClipPlane();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_nearClipPlane();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_farClipPlane();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_orthographicSize();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_orthographicSize();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_orthographic();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_orthographic();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_depth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_cullingMask();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_cullingMask();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_eventMask();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_eventMask();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_backgroundColor();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_rect();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_set_rect();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_get_pixelRect();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_targetTexture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_pixelWidth();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_pixelHeight();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void get_clearFlags();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_WorldToScreenPoint();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_WorldToViewportPoint();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_ViewportToWorldPoint();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_ScreenToWorldPoint();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_ScreenToViewportPoint();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void INTERNAL_CALL_ScreenPointToRay();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_main();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void get_allCameras();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_useOcclusionCulling();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_layerCullDistances();
    }
}
