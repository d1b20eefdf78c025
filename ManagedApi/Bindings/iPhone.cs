using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class iPhone
    {
        // The device model's generation number from the shell's device table.
        public static extern int generation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
