using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    // The base of data-only script objects: engine objects without a game object.
    public partial class ScriptableObject : Object
    {
        public ScriptableObject()
        {
            Internal_CreateScriptableObject(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CreateScriptableObject(ScriptableObject self);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern ScriptableObject CreateInstanceFromType(Type type);

        public static ScriptableObject CreateInstance(Type type)
        {
            return CreateInstanceFromType(type);
        }

        public static T CreateInstance<T>() where T : ScriptableObject
        {
            return (T)CreateInstance(typeof(T));
        }
    }
}
