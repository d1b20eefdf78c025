// The component that makes its game object a networked object. Remote calls (Internal_RPC) are
// declared without parameters until they are written; the native table answers them with nothing.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class NetworkView : Behaviour
    {
        public NetworkViewID viewID
        {
            get
            {
                NetworkViewID id;
                Internal_GetViewID(out id);
                return id;
            }
        }

        public bool isMine { get { return viewID.isMine; } }
        public NetworkPlayer owner { get { return viewID.owner; } }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Internal_RPC();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetViewID(out NetworkViewID viewID);
    }
}
