// A shader asset, found by the name its text declares.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Shader : Object
    {
        // The shader registered under the name, or under the current name of an old one; null
        // when there is none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Shader Find(string name);

        // Subshaders above this level of detail are not used.
        public static extern int globalMaximumLOD { [MethodImpl(MethodImplOptions.InternalCall)] set; }

        public extern int renderQueue { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
