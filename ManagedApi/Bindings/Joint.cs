// A joint between its body and a connected one.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class Joint : Component
    {
        public extern Rigidbody connectedBody { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
