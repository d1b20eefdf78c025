// The component that makes its game object a networked object, and the remote calls of its
// scripts' methods marked with the RPC attribute.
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

        // Calls the method of that name on this object's scripts on the peers the mode names.
        public void RPC(string name, RPCMode mode, params object[] args)
        {
            Internal_RPC(name, mode, args);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_RPC(string name, RPCMode mode, object[] args);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Internal_GetViewID(out NetworkViewID viewID);
    }
}
