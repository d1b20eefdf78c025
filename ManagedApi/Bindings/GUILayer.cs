// Marks a camera that draws the GUI elements, and finds the element at a screen position.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class GUILayer : Behaviour
    {
        // The topmost element at the position's x and y, or null.
        public GUIElement HitTest(Vector3 screenPosition)
        {
            return INTERNAL_CALL_HitTest(this, ref screenPosition);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern GUIElement INTERNAL_CALL_HitTest(GUILayer self, ref Vector3 screenPosition);
    }
}
