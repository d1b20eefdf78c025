// A rendering camera: projection, viewport rectangles, culling masks and the conversions between
// world, viewport and screen coordinates. Every member is an internal call of the engine's camera;
// the structures of the conversions cross by reference.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Camera : Behaviour
    {
        // Vertical field of view in degrees.
        public extern float fieldOfView
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // The same property under a second name.
        public float fieldOfViewAlias
        {
            get { return fieldOfView; }
            set { fieldOfView = value; }
        }

        public extern float nearClipPlane
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float farClipPlane { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Half the vertical size of an orthographic view.
        public extern float orthographicSize
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool orthographic
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public bool orthographicAlias
        {
            get { return orthographic; }
        }

        // Cameras render in ascending depth.
        public extern float depth { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int cullingMask
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int eventMask
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Color backgroundColor
        {
            set { INTERNAL_set_backgroundColor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_backgroundColor(ref Color value);

        // The viewport in 0..1 of the target.
        public Rect rect
        {
            get { Rect value; INTERNAL_get_rect(out value); return value; }
            set { INTERNAL_set_rect(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_rect(out Rect value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_rect(ref Rect value);

        // The viewport in pixels of the target, origin relative to the target.
        public Rect pixelRect
        {
            get { Rect value; INTERNAL_get_pixelRect(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_pixelRect(out Rect value);

        public extern RenderTexture targetTexture { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float pixelWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float pixelHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // 1 skybox, 2 solid colour, 3 depth only, 4 nothing.
        public extern int clearFlags { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public Vector3 WorldToScreenPoint(Vector3 position)
        {
            return INTERNAL_CALL_WorldToScreenPoint(this, ref position);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_WorldToScreenPoint(Camera self, ref Vector3 position);

        public Vector3 WorldToViewportPoint(Vector3 position)
        {
            return INTERNAL_CALL_WorldToViewportPoint(this, ref position);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_WorldToViewportPoint(Camera self, ref Vector3 position);

        public Vector3 ViewportToWorldPoint(Vector3 position)
        {
            return INTERNAL_CALL_ViewportToWorldPoint(this, ref position);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_ViewportToWorldPoint(Camera self, ref Vector3 position);

        public Vector3 ScreenToWorldPoint(Vector3 position)
        {
            return INTERNAL_CALL_ScreenToWorldPoint(this, ref position);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_ScreenToWorldPoint(Camera self, ref Vector3 position);

        public Vector3 ScreenToViewportPoint(Vector3 position)
        {
            return INTERNAL_CALL_ScreenToViewportPoint(this, ref position);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Vector3 INTERNAL_CALL_ScreenToViewportPoint(Camera self, ref Vector3 position);

        // Only x and y of the position count.
        public Ray ScreenPointToRay(Vector3 position)
        {
            return INTERNAL_CALL_ScreenPointToRay(this, ref position);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Ray INTERNAL_CALL_ScreenPointToRay(Camera self, ref Vector3 position);

        // The first enabled camera of the objects tagged "MainCamera"; null when there is none.
        public static extern Camera main { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static Camera mainAlias
        {
            get { return main; }
        }

        // The screen cameras, then the cameras that render into a texture, each in depth order.
        public static extern Camera[] allCameras { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern bool useOcclusionCulling { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // Exactly 32 distances, one per layer; 0 culls at the far plane.
        public extern float[] layerCullDistances { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
