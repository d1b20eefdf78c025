// A retained image element.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class GUITexture : GUIElement
    {
        public Color color
        {
            get { Color value; INTERNAL_get_color(out value); return value; }
            set { INTERNAL_set_color(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_color(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_color(ref Color value);

        public extern Texture texture { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public Rect pixelInset
        {
            get { Rect value; INTERNAL_get_pixelInset(out value); return value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_pixelInset(out Rect value);
    }
}
