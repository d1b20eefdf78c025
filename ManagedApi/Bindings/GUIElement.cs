// Base of the retained screen-space GUI elements, placed by their transform in viewport units.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class GUIElement : Behaviour
    {
        // Whether the element's screen rectangle for the camera (null: the whole window) holds
        // the position's x and y.
        public bool HitTest(Vector3 screenPosition, Camera camera)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, camera);
        }

        public bool HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition, null);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_HitTest(GUIElement self, ref Vector3 screenPosition, Camera camera);

        // In screen pixels for the camera (null: the whole window).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Rect GetScreenRect(Camera camera);

        public Rect GetScreenRect()
        {
            return GetScreenRect(null);
        }
    }
}
