using System;
using System.Reflection;

namespace TarneEngine
{
    // Calls a script method by name with at most one argument; the native side reaches these by
    // name. Reflection errors (missing method, wrong argument) reach the caller unchanged.
    public static class SetupCoroutine
    {
        private const BindingFlags kInstanceMembers =
            BindingFlags.InvokeMethod | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance;
        private const BindingFlags kStaticMembers =
            BindingFlags.InvokeMethod | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Static;

        public static object InvokeMember(object behaviour, string name, object variable)
        {
            object[] args = variable != null ? new object[] { variable } : null;
            return behaviour.GetType().InvokeMember(name, kInstanceMembers, null, behaviour, args, null, null, null);
        }

        public static object InvokeStatic(Type klass, string name, object variable)
        {
            object[] args = variable != null ? new object[] { variable } : null;
            return klass.InvokeMember(name, kStaticMembers, null, null, args, null, null, null);
        }
    }
}
