// A retained text element.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class GUIText : GUIElement
    {
        public extern string text { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        // The text's own material instance, made on first use.
        public extern Material material { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
