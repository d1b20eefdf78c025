using System;
using System.Collections.Generic;

namespace TarneEngine
{
    // State kept per control id between GUI events; entries live for the whole run.
    internal static class GUIControlStateCache
    {
        static readonly Dictionary<int, object> s_StateCache = new Dictionary<int, object>();

        internal static object GetStateObject(Type t, int controlID)
        {
            object instance;
            // Exact type: a control id reused by a control of another kind gets fresh state.
            if (!s_StateCache.TryGetValue(controlID, out instance) || instance.GetType() != t)
            {
                instance = Activator.CreateInstance(t);
                s_StateCache[controlID] = instance;
            }
            return instance;
        }

        internal static object QueryStateObject(Type t, int controlID)
        {
            object instance = s_StateCache[controlID];
            return t.IsInstanceOfType(instance) ? instance : null;
        }
    }
}
