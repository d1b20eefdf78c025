using System.Collections;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // The base of every script component. The engine creates script components and calls their
    // Awake, OnEnable, Start, Update and the other script methods by name; scheduling of invokes
    // and coroutines is the engine's.
    public partial class MonoBehaviour : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern MonoBehaviour();

        // Calls the named method of this script after time seconds.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Invoke(string methodName, float time);

        // First call after time seconds, then every repeatRate seconds.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void InvokeRepeating(string methodName, float time, float repeatRate);

        // Cancels the pending invokes of that method on this script.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void CancelInvoke(string methodName);

        public Coroutine StartCoroutine(IEnumerator routine)
        {
            return StartCoroutine_Auto(routine);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Coroutine StartCoroutine_Auto(IEnumerator routine);

        // Starts the named method of this script as a coroutine with the optional value as its argument.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Coroutine StartCoroutine(string methodName, object value);

        public Coroutine StartCoroutine(string methodName)
        {
            return StartCoroutine(methodName, null);
        }

        // Stops the coroutines started by that method name on this script.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void StopCoroutine(string methodName);

        public extern bool useGUILayout { [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
