// The id of a networked object in the engine's layout: level prefix, id, type (1 = scene id).
// All zero is the unassigned id.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial struct NetworkViewID
    {
        // Written only by the engine, through the internal calls.
#pragma warning disable 649
        int a; // level prefix
        int b; // id
        int c; // type
#pragma warning restore 649

        public static extern NetworkViewID unassigned
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public bool isMine { get { return INTERNAL_CALL_Internal_IsMine(ref this); } }

        public NetworkPlayer owner
        {
            get
            {
                NetworkPlayer player;
                INTERNAL_CALL_Internal_GetOwner(ref this, out player);
                return player;
            }
        }

        public static bool operator ==(NetworkViewID lhs, NetworkViewID rhs) { return INTERNAL_CALL_Internal_Compare(ref lhs, ref rhs); }
        public static bool operator !=(NetworkViewID lhs, NetworkViewID rhs) { return !INTERNAL_CALL_Internal_Compare(ref lhs, ref rhs); }

        public override bool Equals(object other)
        {
            if (!(other is NetworkViewID))
                return false;
            NetworkViewID rhs = (NetworkViewID)other;
            return INTERNAL_CALL_Internal_Compare(ref this, ref rhs);
        }

        public override int GetHashCode() { return a ^ b ^ c; }
        public override string ToString() { return INTERNAL_CALL_Internal_GetString(ref this); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Internal_IsMine(ref NetworkViewID value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_GetOwner(ref NetworkViewID value, out NetworkPlayer player);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string INTERNAL_CALL_Internal_GetString(ref NetworkViewID value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool INTERNAL_CALL_Internal_Compare(ref NetworkViewID lhs, ref NetworkViewID rhs);
    }
}
