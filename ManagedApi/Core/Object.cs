using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TarneEngine
{
    // Base of every managed wrapper of an engine object. The native side binds the two fields; a
    // wrapper whose native object is gone keeps its id, loses its pointer and counts as null.
    [StructLayout(LayoutKind.Sequential)]
    public partial class Object
    {
        private int m_InstanceID;
        private IntPtr m_CachedPtr;

        public Object() { }

        public override bool Equals(object other)
        {
            return CompareBaseObjects(this, other as Object);
        }

        public override int GetHashCode()
        {
            return m_InstanceID;
        }

        public int GetInstanceID()
        {
            return m_InstanceID;
        }

        // Settled here where the wrappers tell (the engine clears a wrapper's pointer when its
        // object goes): one wrapper is itself; bound wrappers are live and equal by id; a bound one
        // is not null. A wrapper without a pointer may name an object the engine still finds by id.
        private static bool CompareBaseObjects(Object lhs, Object rhs)
        {
            if ((object)lhs == (object)rhs)
                return true;
            bool lhsBound = (object)lhs != null && lhs.m_CachedPtr != IntPtr.Zero;
            bool rhsBound = (object)rhs != null && rhs.m_CachedPtr != IntPtr.Zero;
            if (lhsBound && rhsBound)
                return lhs.m_InstanceID == rhs.m_InstanceID;
            if ((lhsBound && (object)rhs == null) || (rhsBound && (object)lhs == null))
                return false;
            return CompareBaseObjectsInternal(lhs, rhs);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CompareBaseObjectsInternal(Object lhs, Object rhs);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object Internal_CloneSingle(Object data);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Object INTERNAL_CALL_Internal_InstantiateSingle(Object data, ref Vector3 pos, ref Quaternion rot);

        private static Object Internal_InstantiateSingle(Object data, Vector3 pos, Quaternion rot)
        {
            return INTERNAL_CALL_Internal_InstantiateSingle(data, ref pos, ref rot);
        }

        public static Object Instantiate(Object original, Vector3 position, Quaternion rotation)
        {
            CheckNullArgument(original, "The thing you want to instantiate is null.");
            return Internal_InstantiateSingle(original, position, rotation);
        }

        public static Object Instantiate(Object original)
        {
            CheckNullArgument(original, "The thing you want to instantiate is null.");
            return Internal_CloneSingle(original);
        }

        private static void CheckNullArgument(object arg, string message)
        {
            // A reference test only: a destroyed object passes and the native side decides.
            if (ReferenceEquals(arg, null))
                throw new ArgumentException(message);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Destroy(Object obj, float t);

        public static void Destroy(Object obj)
        {
            Destroy(obj, 0.0f);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(Object obj, bool allowDestroyingAssets);

        public static void DestroyImmediate(Object obj)
        {
            DestroyImmediate(obj, false);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyObject(Object obj, float t);

        public static void DestroyObject(Object obj)
        {
            DestroyObject(obj, 0.0f);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfType(Type type);

        public static Object FindObjectOfType(Type type)
        {
            Object[] objects = FindObjectsOfType(type);
            return objects.Length > 0 ? objects[0] : null;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindSceneObjectsOfType(Type type);

        public extern string name
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int hideFlags
        {
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DontDestroyOnLoad(Object target);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public override extern string ToString();

        // One wrapper is itself and a bound wrapper is live: the common tests settle here, inlined
        // where they are written, without the full comparison.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static implicit operator bool(Object exists)
        {
            if ((object)exists != null && IsBound(exists))
                return true;
            return !CompareBaseObjects(exists, null);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator ==(Object x, Object y)
        {
            if ((object)x == (object)y)
                return true;
            if ((object)y == null && (object)x != null && IsBound(x))
                return false;
            return CompareBaseObjects(x, y);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator !=(Object x, Object y)
        {
            if ((object)x == (object)y)
                return false;
            if ((object)y == null && (object)x != null && IsBound(x))
                return true;
            return !CompareBaseObjects(x, y);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static unsafe bool IsBound(Object wrapper)
        {
            return (void*)wrapper.m_CachedPtr != null;
        }
    }
}
