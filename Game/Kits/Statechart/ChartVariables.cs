using TarneEngine;

namespace TarneKits
{
    public enum ChartVariableKind
    {
        String,
        Int,
        Float,
        Bool,
        Object,
    }

    // A machine's named variable; one instance per machine, shared by every action that names it.
    public abstract class ChartVariable
    {
        public readonly string Name;

        protected ChartVariable(string name)
        {
            Name = name;
        }

        public abstract ChartVariableKind Kind { get; }
    }

    public abstract class ChartVariable<T> : ChartVariable
    {
        public T Value;

        protected ChartVariable(string name, T value) : base(name)
        {
            Value = value;
        }
    }

    public sealed class StringVariable : ChartVariable<string>
    {
        public StringVariable(string name, string value) : base(name, value) { }
        public override ChartVariableKind Kind { get { return ChartVariableKind.String; } }
    }

    public sealed class IntVariable : ChartVariable<int>
    {
        public IntVariable(string name, int value) : base(name, value) { }
        public override ChartVariableKind Kind { get { return ChartVariableKind.Int; } }
    }

    public sealed class FloatVariable : ChartVariable<float>
    {
        public FloatVariable(string name, float value) : base(name, value) { }
        public override ChartVariableKind Kind { get { return ChartVariableKind.Float; } }
    }

    public sealed class BoolVariable : ChartVariable<bool>
    {
        public BoolVariable(string name, bool value) : base(name, value) { }
        public override ChartVariableKind Kind { get { return ChartVariableKind.Bool; } }
    }

    // Holds an object path until the object is first asked for; Value set by code replaces it.
    public sealed class ObjectVariable : ChartVariable
    {
        readonly ChartObjectPath m_Path;

        public ObjectVariable(string name, string path) : base(name) { m_Path = new ChartObjectPath(path); }
        public override ChartVariableKind Kind { get { return ChartVariableKind.Object; } }

        public GameObject Value
        {
            get { return m_Path.Resolve(); }
            set { m_Path.Set(value); }
        }
    }

    // "/Root/Child/Leaf": the active root by name, then the children below it, which may be
    // inactive (an object the machine is to activate). Resolved once found.
    public sealed class ChartObjectPath
    {
        readonly string m_Path;
        GameObject m_Object;
        bool m_Assigned;

        public ChartObjectPath(string path)
        {
            m_Path = path;
        }

        public string Path { get { return m_Path; } }

        public void Set(GameObject value)
        {
            m_Object = value;
            m_Assigned = true;
        }

        public GameObject Resolve()
        {
            if (m_Assigned || string.IsNullOrEmpty(m_Path) || m_Object != null)
                return m_Object;
            int slash = m_Path.IndexOf('/', 1);
            GameObject root = GameObject.Find(slash < 0 ? m_Path : m_Path.Substring(0, slash));
            if (root == null || slash < 0)
                return m_Object = root;
            Transform child = root.transform.Find(m_Path.Substring(slash + 1));
            m_Object = child != null ? child.gameObject : null;
            return m_Object;
        }
    }
}
