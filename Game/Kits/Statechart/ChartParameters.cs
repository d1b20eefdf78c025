using TarneEngine;

namespace TarneKits
{
    // The parameter kinds an action's fields may have beside plain int, float, bool and string.
    // Each is set from the chart text by ChartParser's rules for its kind.

    // An event name; unset when the text leaves the field out.
    public sealed class ChartEvent
    {
        public readonly string Name;
        public ChartEvent(string name) { Name = name; }
        public bool IsSet { get { return !string.IsNullOrEmpty(Name); } }
    }

    // "@name" of a string variable.
    public sealed class StringVariableRef
    {
        public readonly StringVariable Variable;
        public StringVariableRef(StringVariable variable) { Variable = variable; }

        public string Value
        {
            get { return Variable != null ? Variable.Value : null; }
            set { if (Variable != null) Variable.Value = value; }
        }
    }

    // An object path or "@name" of an object variable; unset when neither was given.
    public sealed class GameObjectValue
    {
        readonly ChartObjectPath m_Path;
        readonly ObjectVariable m_Variable;

        public GameObjectValue(string path) { m_Path = new ChartObjectPath(path); }
        public GameObjectValue(ObjectVariable variable) { m_Variable = variable; }

        public bool IsSet { get { return m_Variable != null || (m_Path != null && !string.IsNullOrEmpty(m_Path.Path)); } }
        public GameObject Value { get { return m_Variable != null ? m_Variable.Value : m_Path.Resolve(); } }
    }

    // A literal or "@name" of a variable of the same kind.
    public abstract class ChartValue<T>
    {
        readonly T m_Literal;
        readonly ChartVariable<T> m_Variable;

        protected ChartValue(T literal) { m_Literal = literal; }
        protected ChartValue(ChartVariable<T> variable) { m_Variable = variable; }
        public T Value { get { return m_Variable != null ? m_Variable.Value : m_Literal; } }

        // Into the variable when the value names one; a literal stays as the text set it.
        public void Store(T value)
        {
            if (m_Variable != null)
                m_Variable.Value = value;
        }
    }

    public sealed class IntValue : ChartValue<int>
    {
        public IntValue(int literal) : base(literal) { }
        public IntValue(IntVariable variable) : base(variable) { }
    }

    public sealed class FloatValue : ChartValue<float>
    {
        public FloatValue(float literal) : base(literal) { }
        public FloatValue(FloatVariable variable) : base(variable) { }
    }

    public sealed class BoolValue : ChartValue<bool>
    {
        public BoolValue(bool literal) : base(literal) { }
        public BoolValue(BoolVariable variable) : base(variable) { }
    }
}
