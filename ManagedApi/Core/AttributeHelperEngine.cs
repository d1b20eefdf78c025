using System;
using System.Collections.Generic;

namespace TarneEngine
{
    // Names up to three component types a script needs on its game object; a field is null when
    // fewer are named.
    [AttributeUsage(AttributeTargets.Class, AllowMultiple = true)]
    public sealed class RequiredComponentsAttribute : Attribute
    {
        public Type m_Type0;
        public Type m_Type1;
        public Type m_Type2;

        public RequiredComponentsAttribute(Type requiredComponent)
        {
            m_Type0 = requiredComponent;
        }

        public RequiredComponentsAttribute(Type requiredComponent, Type requiredComponent2)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
        }

        public RequiredComponentsAttribute(Type requiredComponent, Type requiredComponent2, Type requiredComponent3)
        {
            m_Type0 = requiredComponent;
            m_Type1 = requiredComponent2;
            m_Type2 = requiredComponent3;
        }
    }

    // On a script class or one of its bases: the script runs in edit mode.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class RunInEditModeAttribute : Attribute
    {
        public RunInEditModeAttribute() { }
    }

    // Reads script class attributes for the native side, which calls these by name.
    public static class AttributeHelperEngine
    {
        public static Type[] GetRequiredComponents(Type klass)
        {
            List<Type> required = null;
            while (klass != null && klass != typeof(MonoBehaviour))
            {
                object[] attributes = klass.GetCustomAttributes(typeof(RequiredComponentsAttribute), false);
                foreach (RequiredComponentsAttribute attribute in attributes)
                {
                    if (required == null && attributes.Length == 1 && klass.BaseType == typeof(MonoBehaviour))
                        return new Type[] { attribute.m_Type0, attribute.m_Type1, attribute.m_Type2 };
                    if (required == null)
                        required = new List<Type>();
                    if (attribute.m_Type0 != null)
                        required.Add(attribute.m_Type0);
                    if (attribute.m_Type1 != null)
                        required.Add(attribute.m_Type1);
                    if (attribute.m_Type2 != null)
                        required.Add(attribute.m_Type2);
                }
                klass = klass.BaseType;
            }
            return required != null ? required.ToArray() : null;
        }

        public static bool CheckIsEditorScript(Type klass)
        {
            while (klass != null && klass != typeof(MonoBehaviour))
            {
                if (klass.GetCustomAttributes(typeof(RunInEditModeAttribute), false).Length > 0)
                    return true;
                klass = klass.BaseType;
            }
            return false;
        }
    }
}
