// The mesh a game object shows. Reading mesh gives the filter its own copy of the shared mesh
// (made once, then returned again), so that edits through it change this object only.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class MeshFilter : Component
    {
        public extern Mesh mesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
