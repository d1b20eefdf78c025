// The ear of the scene's sound; its static volume is the volume of the whole game mix.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public sealed class AudioListener : Behaviour
    {
        public static extern float volume { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
