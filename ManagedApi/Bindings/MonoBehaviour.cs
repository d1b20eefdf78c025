// Internal calls of MonoBehaviour whose engine side is not written yet. Each is declared without
// parameters and result until its class is written; the native table answers every one
// with a zero value (after the receiver check for instance calls).
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public partial class MonoBehaviour : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern MonoBehaviour();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void Invoke();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void InvokeRepeating();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void CancelInvoke();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void StartCoroutine_Auto();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void StartCoroutine();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void StopCoroutine();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern void set_useGUILayout();
    }
}
