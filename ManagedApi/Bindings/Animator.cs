using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Animator : Behaviour
    {
        // The 32-bit hash the animator uses for state and tag names.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int StringToHash(string name);
    }
}
