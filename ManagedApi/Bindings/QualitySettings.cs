// The player's quality levels, as the quality manager holds them.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public static partial class QualitySettings
    {
        // Index of the current level among the project's quality levels.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetQualityLevel();
    }
}
