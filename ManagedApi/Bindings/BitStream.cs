// The stream a script's OnSerializeNetworkView writes its state to or reads it from: each
// Serialize writes the value when the stream is writing and replaces it when reading. The engine
// hands the stream out for one call only; used later it raises NullReferenceException.
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class BitStream
    {
        internal System.IntPtr m_Ptr;

        // The single-precision value nearest 0.00001.
        const float kDefaultMaxDelta = 0.00001F;

        public void Serialize(ref bool value)
        {
            int word = value ? 1 : 0;
            Serializeb(ref word);
            value = word != 0;
        }

        public void Serialize(ref char value) { Serializec(ref value); }
        public void Serialize(ref int value) { Serializei(ref value); }
        public void Serialize(ref float value) { Serialize(ref value, kDefaultMaxDelta); }
        public void Serialize(ref float value, float maxDelta) { Serializef(ref value, maxDelta); }
        public void Serialize(ref Quaternion value) { Serialize(ref value, kDefaultMaxDelta); }
        public void Serialize(ref Quaternion value, float maxDelta) { Serializeq(ref value, maxDelta); }
        public void Serialize(ref Vector3 value) { Serialize(ref value, kDefaultMaxDelta); }
        public void Serialize(ref Vector3 value, float maxDelta) { Serializev(ref value, maxDelta); }

        void Serializeq(ref Quaternion value, float maxDelta) { INTERNAL_CALL_Serializeq(this, ref value, maxDelta); }
        void Serializev(ref Vector3 value, float maxDelta) { INTERNAL_CALL_Serializev(this, ref value, maxDelta); }

        public extern bool isWriting
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Serializeb(ref int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Serializec(ref char value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Serializei(ref int value);
        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void Serializef(ref float value, float maxDelta);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Serializeq(BitStream self, ref Quaternion value, float maxDelta);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Serializev(BitStream self, ref Vector3 value, float maxDelta);
    }
}
