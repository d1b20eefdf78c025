using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // A block of text or raw bytes carried by the engine's text asset.
    public partial class TextAsset : Object
    {
        public extern string text { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A copy of the contents; empty, never null, for an asset without data.
        public extern byte[] bytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public override string ToString()
        {
            return text;
        }
    }
}
