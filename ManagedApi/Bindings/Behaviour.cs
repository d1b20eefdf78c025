using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // A component that can be enabled and disabled.
    public partial class Behaviour : Component
    {
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
